// Where the player's pictures go, and how a picture is put there: whole,
// and never over a file that is there already.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/new_file.hpp"
#include "engine/platform/sdl/user_dirs.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one test or one case, made on construction and removed with all its
// contents on destruction. Files from one case therefore cannot take names in the next, which
// matters where the first free name is what is tested.
struct TempFolder {
    TempFolder() {
        // mkdtemp writes the unique letters over the six X's in place, so it needs a string it can
        // change, and the name has to end in them.
        std::string name = (fs::temp_directory_path() / "choco_places_XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the test");
        path = name;
    }
    ~TempFolder() {
        // The overload with an error code does not report a failed removal by throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

// Reads the bytes as they are. A file that cannot be opened gives an empty string, so a missing
// file shows up as a failed comparison.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(PicturePlaces, ThePicturesFolderIsTheOneTheDesktopsDirsFileNames) {
    struct Case {
        const char* dirs;
        std::optional<fs::path> expected;
    };
    const fs::path home = "/home/kim";
    // The value has to stand in double quotes and begin with $HOME or a slash. Of two assignments
    // the last counts, as Old then New gives New. A backslash before a quote is dropped, and a
    // carriage return at the line's end does no harm. A value that is only the home folder counts
    // as no pictures folder.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kim/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kim/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/kim\"\n", "/srv/photos/kim"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"\r\n", "/home/kim/My \"Best\" Pictures"},
        {"  XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/kim/New"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},  // the desktop has no pictures folder
        {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/Else\"\n", std::nullopt},
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::pictures_dir_in(c.dirs, home), c.expected) << c.dirs;
}

TEST(PicturePlaces, TheEnvironmentComesFirstThenTheDirsFileThenThePicturesFolderAtHome) {
    TempFolder t;
    fs::create_directories(t.path / "config");
    // The sources name different folders (Fotos here, Photos in ~/.config, Pictures when there is
    // no dirs file), so the result alone tells which of them was used.
    std::ofstream(t.path / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    fs::create_directories(t.path / "home" / ".config");
    std::ofstream(t.path / "home" / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Photos\"\n";
    const std::string home = (t.path / "home").string(), config = (t.path / "config").string();
    // This folder is not created. The answer for it is still its Pictures folder, so a path can be
    // returned for a folder that does not exist yet.
    const std::string bare_home = (t.path / "bare").string();

    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"named by the environment", {{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", home}}, "/data/pics"},
        {"a relative name is not a folder", {{"XDG_PICTURES_DIR", "pics"}, {"HOME", home}}, t.path / "home" / "Photos"},
        {"the dirs file in ~/.config", {{"HOME", home}}, t.path / "home" / "Photos"},
        {"the dirs file in $XDG_CONFIG_HOME", {{"HOME", home}, {"XDG_CONFIG_HOME", config}}, t.path / "home" / "Fotos"},
        {"no dirs file", {{"HOME", bare_home}}, t.path / "bare" / "Pictures"},
        {"no home", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Has the shape of getenv, with null for a variable that is not set. The pointer stays
        // valid because the strings live in the table of cases, and the process's real environment
        // plays no part.
        const auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::sdl::pictures_dir(lookup), c.expected) << c.what;
    }
}

TEST(PicturePlaces, ANewFileTakesTheFirstFreeNameAndNeverReplacesOne) {
    struct Case {
        std::vector<std::string> there;
        std::string expected;
    };
    // Numbers start at 2, because the plain name counts as the first: with the plain name, (2) and
    // (3) there, the new file becomes (4). A free plain name is taken even when (2) exists.
    const Case cases[] = {
        {{}, "Cake 1.png"},
        {{"Cake 1.png"}, "Cake 1 (2).png"},
        {{"Cake 1.png", "Cake 1 (2).png", "Cake 1 (3).png"}, "Cake 1 (4).png"},
        {{"Cake 1 (2).png"}, "Cake 1.png"},
    };
    for (const Case& c : cases) {
        TempFolder t;
        // Each old file holds its own name, so one that was replaced or swapped would show. The
        // stream is a temporary that closes at the end of the statement, so the text is written
        // before anything is placed.
        for (const std::string& name : c.there) std::ofstream(t.path / name) << "old " << name;
        const fs::path temporary = engine::sdl::temporary_name(t.path, "Cake 1", ".png");
        std::ofstream(temporary) << "new";
        const auto placed = engine::sdl::place_new_file(temporary, t.path, "Cake 1", ".png");
        // The result holds the final path on success and the problem's text on failure. The text
        // is read only if the assertion fails, and std::get would throw otherwise.
        ASSERT_TRUE(std::holds_alternative<fs::path>(placed)) << std::get<std::string>(placed);
        EXPECT_EQ(std::get<fs::path>(placed), t.path / c.expected);
        EXPECT_EQ(contents(t.path / c.expected), "new");
        for (const std::string& name : c.there) EXPECT_EQ(contents(t.path / name), "old " + name) << "left as it was";
        EXPECT_FALSE(fs::exists(temporary)) << "the temporary name is gone";
    }
}

TEST(PicturePlaces, AFileThatCannotBeNamedIsToldAndLeavesNothingBehind) {
    TempFolder t;
    const fs::path temporary = engine::sdl::temporary_name(t.path, "Cake", ".png");
    std::ofstream(temporary) << "new";
    // The folder "gone" was never made, so no name in it can be taken, whatever the number.
    const auto placed = engine::sdl::place_new_file(temporary, t.path / "gone", "Cake", ".png");
    ASSERT_TRUE(std::holds_alternative<std::string>(placed));
    EXPECT_NE(std::get<std::string>(placed).find((t.path / "gone" / "Cake.png").string()), std::string::npos);
    // The temporary file is removed on failure too, so a caller has nothing left to clean up.
    EXPECT_FALSE(fs::exists(temporary));
}
