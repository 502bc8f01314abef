/*
 * Writes small settings files into a folder of the test's own, loads them with
 * engine::load_settings and checks two results: the values now held by a fresh engine::Settings,
 * and the list of messages returned. Loading takes a shipped path and an optional user path, and
 * the tests cover bad input in either, the user's values winning over the shipped ones, and the
 * real asset file. The rule behind the checks is that a bad value costs only itself: its default
 * or shipped value stays, and one message names the file and the trouble. The check for web
 * addresses, which the loader's address settings go by, is tested directly too.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/settings_file.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and removes it afterwards, so no test can read a file left by
// another.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test's name does
        // the same for tests within one run.
        dir_ = fs::temp_directory_path() / ("choco_settings_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writing the same name again replaces the old text, which the loops below rely on when they
    // reuse settings.json. Binary mode keeps the bytes exactly as given, including NUL and line
    // ends. The temporary stream closes at the end of its statement, so the text is on disk before
    // the path is returned.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

// Under node there are no FIFOs to make.
bool make_fifo(const fs::path& path) {
#ifdef __EMSCRIPTEN__
    (void)path;
    // False makes the caller skip its FIFO case instead of failing it.
    return false;
#else
    // mkfifo returns 0 on success. Mode 0600 lets only the owner read and write the pipe.
    return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

// A named constant rather than a literal in each row, and it outlives the tables that keep its
// c_str() pointer.
const std::string default_store = "https://choco-cake.example/store";

// What the file at the settings path is.
enum class Kind { Text, Missing, Folder, Fifo };

struct Case {
    const char* what;
    std::string file;           // its text when Kind::Text
    const char* store_url;      // expected afterwards
    double sound_volume;
    bool interstitials;
    const char* message_part;   // "" when no message is expected
    // The default lets the rows that hold text leave the last field out; only the rows for a
    // missing file, a folder and a FIFO name their kind.
    Kind kind = Kind::Text;
};

TEST_F(SettingsFile, BadDataIsNamedAndKeepsTheDefaults) {
    // Used whole, it passes the 65536 byte limit. Cut to 60000 characters, it stays below the
    // limit, so that file is parsed and the value itself is refused.
    const std::string long_word(100000, 'x');
    // Rows differ in how far the file gets: it may fail as a path, by size, as text, as JSON, or
    // only in one value. Byte positions in messages count from 1: the text before the NUL is 21
    // bytes long, so the NUL is byte 22. The nested value is about 10000 bytes, well under the
    // size limit, so it is the depth limit of 16 that stops it.
    const Case cases[] = {
        {"missing file", "", default_store.c_str(), 1.0, true, "not found", Kind::Missing},
        {"a folder", "", default_store.c_str(), 1.0, true, "is a folder, not a file", Kind::Folder},
        {"a FIFO, never waited for", "", default_store.c_str(), 1.0, true, "is not a regular file", Kind::Fifo},
        {"not JSON", "{\"store_url\": ", default_store.c_str(), 1.0, true, "not valid JSON (parse error at line 1"},
        {"not an object", "[1, 2]", default_store.c_str(), 1.0, true, "expected a JSON object of settings, got array"},
        {"good file", R"({"store_url": "https://s.example/app", "sound_volume": 0.25, "interstitials": false})",
         "https://s.example/app", 0.25, false, ""},
        {"unknown key next to a good one", R"({"sound_volume": 0.5, "colour": "red"})", default_store.c_str(), 0.5, true,
         "\"colour\" is not a setting"},
        {"wrong type", R"({"sound_volume": "loud"})", default_store.c_str(), 1.0, true,
         "\"sound_volume\" must be a number from 0 to 1, got \"loud\""},
        {"volume out of range", R"({"sound_volume": 1.5})", default_store.c_str(), 1.0, true,
         "\"sound_volume\" must be a number from 0 to 1, got 1.5"},
        {"number too large for a double", R"({"sound_volume": 1e400})", default_store.c_str(), 1.0, true,
         "not valid JSON (number overflow parsing '1e400')"},
        {"not a web address", R"({"store_url": "file:///etc/passwd"})", default_store.c_str(), 1.0, true,
         "\"store_url\" must be an http:// or https:// address"},
        {"address with a space", R"({"store_url": "https://a.example/x --new-window"})", default_store.c_str(), 1.0, true,
         "\"store_url\" must be"},
        {"flag of the wrong type", R"({"interstitials": 0})", default_store.c_str(), 1.0, true, "\"interstitials\" must be true or false"},
        {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), default_store.c_str(), 1.0, true,
         "is not UTF-8 text (bad byte at byte 1)"},
        {"NUL byte in text", std::string("{\"sound_volume\": 0.5}\0", 22), default_store.c_str(), 1.0, true,
         "holds a NUL byte at byte 22"},
        {"huge file", "{\"store_url\": \"" + long_word + "\"}", default_store.c_str(), 1.0, true, "is larger than 65536 bytes"},
        {"long bad value is cut short", "{\"store_url\": \"" + long_word.substr(0, 60000) + "\"}", default_store.c_str(), 1.0,
         true, "\"store_url\" must be an http:// or https:// address, got \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        {"deeply nested value", "{\"sound_volume\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         default_store.c_str(), 1.0, true, "nested more than 16 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New settings for each row, so a value loaded by one case can't pass for the default in
        // the next.
        engine::Settings settings;
        // This path is never created, which is all that Kind::Missing needs. The other kinds
        // replace it below.
        fs::path path = dir_ / "absent.json";
        if (c.kind == Kind::Text) path = write("settings.json", c.file);
        if (c.kind == Kind::Folder) fs::create_directories(path = dir_ / "folder.json");
        // Opening a FIFO for reading normally blocks until a writer comes, and no writer comes
        // here. A loader that opened the path before looking at its type would hang the test
        // rather than fail it.
        if (c.kind == Kind::Fifo && !make_fifo(path = dir_ / "fifo.json")) continue;
        const auto messages = engine::load_settings(settings, path, std::nullopt);
        EXPECT_EQ(settings.text("store_url"), c.store_url);
        // The fallback of -1 lies outside the allowed range of 0 to 1, so a setting with no value
        // at all can't look like a right answer.
        EXPECT_DOUBLE_EQ(settings.number("sound_volume", -1), c.sound_volume);
        // The fallback is the opposite of what is expected, so the check passes only if the
        // setting really holds a value.
        EXPECT_EQ(settings.flag("interstitials", !c.interstitials), c.interstitials);
        // No row sets privacy_url, so it must keep its default whatever else the file holds.
        EXPECT_EQ(settings.text("privacy_url"), "https://choco-cake.example/privacy");
        if (std::string(c.message_part).empty()) {
            // The streamed text is evaluated only when the check fails, and then the list has a
            // first message to show.
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            // ASSERT rather than EXPECT, because the lines below read messages[0].
            ASSERT_EQ(messages.size(), 1u) << "one message per file";
            EXPECT_NE(messages[0].find(path.string()), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find(c.message_part), std::string::npos) << messages[0];
            EXPECT_LT(messages[0].size(), 400u) << "a message stays short whatever the file holds";
        }
    }
}

TEST_F(SettingsFile, RendererIsOneOfItsThreeChoices) {
    // Names are matched by exact case: "GPU" is refused like the value true, and both fall back to
    // "auto".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"renderer": "gpu"})", "gpu"},   {R"({"renderer": "software"})", "software"},
        {R"({"renderer": "auto"})", "auto"}, {R"({"renderer": "GPU"})", "auto"},
        {R"({"renderer": true})", "auto"},
    };
    for (const auto& [file, expected] : cases) {
        engine::Settings settings;
        const auto messages = engine::load_settings(settings, write("settings.json", file), std::nullopt);
        EXPECT_EQ(settings.text("renderer"), expected) << file;
        // Silence is expected when the result isn't "auto", or when the file asked for "auto"
        // itself. For "GPU" the result is "auto" but the file doesn't contain that word, so the
        // right side is false and a message must be there.
        EXPECT_EQ(messages.empty(), std::string(expected) != "auto" || std::string(file).find("auto") != std::string::npos) << file;
    }
}

TEST_F(SettingsFile, AllProblemsOfAFileShareOneMessage) {
    engine::Settings settings;
    // Three different faults in one file: a number below 0, a number where an address belongs, and
    // an unknown key.
    const auto messages = engine::load_settings(
        settings, write("settings.json", R"({"music_volume": -1, "privacy_url": 7, "extra": 1})"), std::nullopt);
    ASSERT_EQ(messages.size(), 1u);
    for (const char* part : {"\"music_volume\"", "\"privacy_url\"", "\"extra\""})
        EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
    // The refused -1 leaves the default of 0.6.
    EXPECT_DOUBLE_EQ(settings.number("music_volume"), 0.6);
}

TEST_F(SettingsFile, UserCopyOverridesTheShippedFile) {
    const fs::path shipped = write("shipped.json", R"({"store_url": "https://shipped.example/", "music_volume": 0.3})");
    {
        engine::Settings settings;
        // Zero is a proper volume. The user's 0 must replace the shipped 0.3 and not be taken for
        // a setting left out.
        const auto messages = engine::load_settings(settings, shipped, write("user.json", R"({"music_volume": 0})"));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(settings.text("store_url"), "https://shipped.example/");
        // With -1 as the fallback, 0.0 can only come from the user's file.
        EXPECT_DOUBLE_EQ(settings.number("music_volume", -1), 0.0);
    }
    {
        // No user copy is the usual case and says nothing.
        engine::Settings settings;
        EXPECT_TRUE(engine::load_settings(settings, shipped, dir_ / "no_user_copy.json").empty());
        EXPECT_DOUBLE_EQ(settings.number("music_volume"), 0.3);
    }
    // The first text is broken JSON. The other two are well formed, but their numbers are too
    // large for a double.
    for (const char* broken : {"{oops", R"({"music_volume": 1e400})", R"({"music_volume": -1e999})"}) {
        // A broken user copy is named and the shipped values stay.
        SCOPED_TRACE(broken);
        engine::Settings settings;
        const fs::path user = write("broken.json", broken);
        const auto messages = engine::load_settings(settings, shipped, user);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(user.string()), std::string::npos);
        EXPECT_EQ(settings.text("store_url"), "https://shipped.example/");
        EXPECT_DOUBLE_EQ(settings.number("music_volume"), 0.3);
    }
}

TEST_F(SettingsFile, ShippedFileIsCleanAndComplete) {
    engine::Settings settings;
    // CHOCO_ASSETS is the assets folder, given by the build. An unknown key or a refused value in
    // the shipped file would return a message and fail here.
    EXPECT_TRUE(engine::load_settings(settings, fs::path(CHOCO_ASSETS) / "settings.json", std::nullopt).empty());
    EXPECT_TRUE(engine::is_web_address(settings.text("store_url")));
    EXPECT_TRUE(engine::is_web_address(settings.text("privacy_url")));
    // The fallback is false, so true must come from the settings themselves.
    EXPECT_TRUE(settings.flag("interstitials", false));
}

TEST(WebAddress, OnlyPlainWebPagesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"https://choco-cake.example/store", true}, {"http://a.example", true},   {"https://", false},
        {"ftp://a.example", false},                 {"javascript:alert(1)", false}, {"-https://a.example", false},
        {"https://a.example/\n", false},            {"https://a b.example", false}, {"", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(engine::is_web_address(address), ok) << address;
}

}  // namespace

TEST_F(SettingsFile, TheGrownUpCheckIsOnUnlessAFileSwitchesItOff) {
    struct Gate {
        const char* file;
        bool expected;
        const char* message_part;
    };
    // An empty object shows that the check is on by default without a message. The text "off" is
    // not a boolean, so it is reported and the check stays on.
    const Gate cases[] = {
        {"{}", true, ""},
        {R"({"parental_gate": false})", false, ""},
        {R"({"parental_gate": "off"})", true, "\"parental_gate\" must be true or false"},
    };
    for (const Gate& c : cases) {
        engine::Settings settings;
        const auto messages = engine::load_settings(settings, write("settings.json", c.file), std::nullopt);
        // Asking with the opposite fallback makes a missing value fail in both directions.
        EXPECT_EQ(settings.flag("parental_gate", !c.expected), c.expected) << c.file;
        EXPECT_EQ(messages.empty(), std::string(c.message_part).empty()) << c.file;
        if (!messages.empty()) {
            EXPECT_NE(messages[0].find(c.message_part), std::string::npos) << messages[0];
        }
    }
    engine::Settings shipped;
    EXPECT_TRUE(engine::load_settings(shipped, fs::path(CHOCO_ASSETS) / "settings.json", std::nullopt).empty());
    EXPECT_TRUE(shipped.flag("parental_gate")) << "the game ships with the check on";
}
