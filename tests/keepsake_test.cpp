// The keepsake of a cake: the final screen's camera button keeps a picture
// of the cake the child made, and the title shows the last one in a frame.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "engine/media/draw_list.hpp"
#include "engine/media/sprite.hpp"
#include "engine/platform/pictures_only_platform.hpp"
#include "engine/platform/sdl/data_paths.hpp"
#include "engine/platform/sdl/kept_pictures.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"
#include "game/flow/scene9.hpp"
#include "game/stages/scene8/scene8.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Lets a unique_ptr own a surface, so that an ASSERT that leaves a test early still frees it.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Null when the file cannot be loaded. The surface is converted to 32 bits a pixel because
// pixel_of reads it that way, whatever layout the PNG was loaded in; the caller owns the converted
// one.
Picture read_png(const fs::path& path) {
    SDL_Surface* read = IMG_Load(path.c_str());
    if (!read) return nullptr;
    Picture rgba(SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(read);
    return rgba;
}

// 0xRRGGBBAA, as OffscreenCanvas::pixel gives it.
std::uint32_t pixel_of(const SDL_Surface& s, int x, int y) {
    // The pitch counts bytes and may include padding after the last pixel, so the row is found in
    // bytes before it is read as 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s.format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

// The largest difference in red, green or blue. The shift starts at 8 to pass over alpha in the
// lowest byte: 0x102030ff against 0x132430ff has gaps of 3, 4 and 0, and gives 4.
int channel_gap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 8; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

// Pixels of a whole picture farther apart than the rounding of blending.
int pixels_apart(const SDL_Surface& picture, const engine::sdl::OffscreenCanvas& canvas) {
    // Looks at every second pixel of every second row, so a 1024 by 1024 picture gives 262144
    // samples, and the limits in the tests count those. The canvas must be at least as large as
    // the picture.
    int apart = 0;
    for (int y = 0; y < picture.h; y += 2)
        for (int x = 0; x < picture.w; x += 2)
            if (channel_gap(pixel_of(picture, x, y), canvas.pixel(x, y)) > 3) ++apart;
    return apart;
}

// The mean colour of a square of pixels.
std::uint32_t average(const SDL_Surface& s, int left, int top, int side) {
    std::uint64_t sum[3] = {};
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += (pixel_of(s, x, y) >> (24 - 8 * c)) & 0xff;
    // The side must be above zero, as it is divided by here, and the square must lie inside the
    // surface. Each mean is rounded down.
    const std::uint64_t n = std::uint64_t(side) * std::uint64_t(side);
    return std::uint32_t((sum[0] / n) << 24 | (sum[1] / n) << 16 | (sum[2] / n) << 8 | 0xff);
}

#ifdef __EMSCRIPTEN__
constexpr bool in_browser_build = true;
#else
constexpr bool in_browser_build = false;
#endif
constexpr const char* browser_build_saves = "a browser build offers the picture as a download: the browser test checks it";

// With the error code, a folder that does not exist gives an empty list instead of an exception,
// so a test can count its files either way.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) out.push_back(entry.path());
    return out;
}

// Counts regular files at any depth and leaves the folders themselves out; a missing folder counts
// as zero.
std::size_t files_under(const fs::path& folder) {
    std::size_t n = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) n += entry.is_regular_file(error);
    return n;
}

// A pictures folder and a preference folder of the test's own, and the
// game's messages about them.
struct Folders {
    // mkdtemp writes the unique ending over the six X's in place, which is why it gets the
    // string's own buffer. Each Folders therefore has a root of its own, and tests do not see each
    // other's pictures.
    Folders() {
        std::string name = (fs::temp_directory_path() / "choco_keepsake_XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the test");
        root = name;
    }
    // Uses error codes throughout, since a destructor must not throw. The folder that one test
    // makes read-only is empty, and removing it needs write permission on its parent, not on
    // itself.
    ~Folders() {
        std::error_code error;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root, error);
    }
    // Only names the two folders and creates neither, so a test can start with them missing,
    // damaged or blocked.
    engine::sdl::PictureFolders folders() const { return {root / "Pictures" / "Choco Cake", root / "keepsake"}; }
    fs::path pictures() const { return *folders().pictures; }
    fs::path keepsake() const { return *folders().keepsake; }

    fs::path root;
};

// A game on the real scene files whose camera keeps pictures in the folders.
struct KeepingGame {
    // The setting is written before any scene is loaded, so the first scene already starts with
    // it.
    explicit KeepingGame(const Folders& f, bool keepsake = true)
        : platform(std::make_unique<engine::sdl::KeptPictures>(CHOCO_ASSETS, engine::sdl::find_font(CHOCO_ASSETS), f.folders(),
                                                               [this](const std::string& m) { told.push_back(m); })),
          game({}, 60, &platform) {
        game.engine.settings().set("keepsake", keepsake);
    }

    // Scene 8 played as a child plays it, up to the final screen with its panel in place.
    void make_a_cake() {
        // This flag is static and outlives a game, so a cake made earlier in the same process
        // would otherwise leave its choice behind.
        game::Scene8::isSelected = false;
        game.load(8);
        ASSERT_TRUE(test::play_autoplay(game, 8));
        ASSERT_EQ(game.engine.scene_index(), 9);
        // The last matching event wins, so the times below count from the latest opening of the
        // final screen and not from the start of the game.
        double opened = 0;
        for (const auto& e : game.engine.events().events())
            if (e.kind == engine::EventKind::Scene && e.number == 9) opened = e.time;
        const auto run_to = [&](double after) { game.driver.run_until([&] { return game.engine.time() >= opened + after; }, 10); };
        run_to(4.9);
        EXPECT_EQ(game.find_or_null("CameraBtn"), nullptr) << "no camera peeks in before the panel";
        run_to(6.1);
    }
    // The short run lets the press take effect but ends while the flash it starts is still strong
    // enough to check.
    void tap(const std::string& name) {
        game.tap(name);
        game.driver.run_for(0.1);
    }
    // Draws a list on a fresh canvas of the given size, through the given viewport or, without
    // one, the canvas's own. Keepsake pictures are compared through a square view, the title as a
    // whole screen.
    std::unique_ptr<engine::sdl::OffscreenCanvas> draw_of(const engine::DrawList& list, int width, int height,
                                                          std::optional<engine::sdl::Viewport> view = {}) {
        auto canvas = std::make_unique<engine::sdl::OffscreenCanvas>(CHOCO_ASSETS, engine::sdl::find_font(CHOCO_ASSETS), width, height);
        if (view) canvas->draw(list, *view);
        else canvas->draw(list);
        return canvas;
    }
    // Rebuilds what the camera should see: the chosen objects under the final screen's photo view,
    // with the veil made transparent so that no flash or fade tints the result. An empty list of
    // roots means the whole scene, not an empty picture.
    engine::DrawList photo_of(const std::vector<const GameObject*>& roots) {
        engine::DrawList list = roots.empty() ? engine::build_draw_list(game.engine) : engine::build_draw_list(game.engine, roots);
        const auto& v = game::Scene9::photo_view;
        list.eye.x = v.centre_x;
        list.eye.y = v.centre_y;
        list.half_height = v.half_side;
        list.veil = {0, 0, 0, 0};
        return list;
    }

    // The order of these three matters. Members are built from the top down and destroyed from the
    // bottom up, so the messages outlast the platform that adds to them, and the platform outlasts
    // the game that holds its address.
    std::vector<std::string> told;
    engine::PicturesOnlyPlatform platform;
    test::Game game;
};

}  // namespace

// Makes a cake, presses the camera and compares the saved file with three drawings of the same
// scene: the cake on its backdrop, everything, and the backdrop alone. A second game on the same
// folders then has to find the picture and show it on the title.
TEST(Keepsake, TheCameraKeepsOnePictureOfTheCakeAloneAndTheNextStartsTitleShowsIt) {
    if (in_browser_build) GTEST_SKIP() << browser_build_saves;
    Folders f;
    fs::path kept_copy;
    {
        // The first game ends with this block, so the second can learn of the picture only from
        // the folders on disk.
        KeepingGame k(f);
        k.make_a_cake();
        const engine::Vec3 camera = k.game.centre_of("CameraBtn");
        // The view is 6 units high, from -3 to 3, and 0.55 is taken as half the button's height.
        EXPECT_LT(camera.y + 0.55f, 3) << "the camera button is on screen";
        EXPECT_GT(camera.y - 0.55f, -3);
        for (const char* other : {"ReplayBtn", "HomeBtn", "RateBtn"}) {
            const engine::Vec3 at = k.game.centre_of(other);
            // Squares of 1.1 units do not overlap once their centres are more than 1.1 apart on
            // either axis, so one axis is enough.
            EXPECT_TRUE(std::abs(at.x - camera.x) > 1.1f || std::abs(at.y - camera.y) > 1.1f) << "covers " << other;
        }

        k.tap("CameraBtn");
        const engine::Color flash = k.game.engine.veil().colour();
        EXPECT_GT(flash.a, 0.5f) << "the screen flashes";
        // With no channel above 1, only white adds up to 3.
        EXPECT_EQ(flash.r + flash.g + flash.b, 3) << "white";
        EXPECT_EQ(k.game.sounds_of("ShutterSound"), 1u);
        k.game.driver.run_for(0.5);
        EXPECT_TRUE(k.game.engine.veil().clear()) << "only for a moment";

        const auto pictures = files_in(f.pictures());
        ASSERT_EQ(pictures.size(), 1u) << "one picture, no file left half written";
        EXPECT_EQ(pictures[0].extension(), ".png");
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // name begins.
        EXPECT_EQ(pictures[0].filename().string().rfind("Cake 20", 0), 0u) << pictures[0] << " is named by the date";
        const Picture picture = read_png(pictures[0]);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->w, 1024);
        EXPECT_EQ(picture->h, 1024);

        // The cake and its backdrop, and nothing of what flies or stands in front.
        const auto alone = k.draw_of(k.photo_of({&k.game.find("Background"), &k.game.find("trey")}), 1024, 1024,
                                     engine::sdl::square_view(1024));
        // Fewer than 50 of the 262144 samples may differ, which leaves room for edges that blend a
        // little differently.
        EXPECT_LT(pixels_apart(*picture, *alone), 50);
        const auto everything = k.draw_of(k.photo_of({}), 1024, 1024, engine::sdl::square_view(1024));
        // The opposite check: if the confetti had got into the picture, or the comparison could
        // not notice them, this count would stay low.
        EXPECT_GT(pixels_apart(*picture, *everything), 500) << "the confetti are in the screen's view";
        const auto backdrop = k.draw_of(k.photo_of({&k.game.find("Background")}), 1024, 1024, engine::sdl::square_view(1024));
        EXPECT_GT(pixels_apart(*picture, *backdrop), 100000) << "the cake is in the picture";

        // The cake has not changed since the first press, so neither a second file nor a second
        // shutter sound may follow, and the message about the folder is not repeated.
        k.tap("CameraBtn");
        k.game.driver.run_for(0.5);
        EXPECT_EQ(files_in(f.pictures()).size(), 1u) << "the same cake twice keeps nothing new";
        EXPECT_EQ(k.game.sounds_of("ShutterSound"), 1u);
        EXPECT_EQ(k.told, std::vector<std::string>{"the cakes' pictures are kept in " + f.pictures().string()});

        const auto copies = files_in(f.keepsake());
        ASSERT_EQ(copies.size(), 1u);
        // Kept outside the block, because the next game's sprite must name exactly this file.
        kept_copy = copies[0];
        EXPECT_EQ(k.game.faults(), std::vector<std::string>{});
    }

    KeepingGame next(f);
    next.game.load(0);
    next.game.driver.run_for(1.2);
    const GameObject* photo = next.game.find_or_null("KeptCake");
    ASSERT_NE(photo, nullptr) << "the frame shows the kept picture";
    EXPECT_EQ(photo->get<engine::Sprite>().image, kept_copy.string());
    // The frame holds either the kept picture or the preview's cake, not both.
    EXPECT_EQ(next.game.find_or_null("PreviewCake"), nullptr);

    // As the player sees it: the frame's window has the kept picture's colours.
    const auto title = next.draw_of(engine::build_draw_list(next.game.engine), 1280, 720);
    const Picture copy = read_png(kept_copy);
    ASSERT_TRUE(copy);
    const engine::Vec2 centre = next.game.driver.to_screen(photo->position());
    // 720 pixels over 6 units make 120 a unit. A photo 2 units wide covers 240 pixels, so half is
    // 72 and the square compared is 144 wide, 60% of it.
    const float half = 0.3f * photo->get<engine::Sprite>().size.x * 120;  // the middle 60%, at 120 pixels a unit
    // The driver's screen heights grow upwards and the surface's rows downwards, hence 720 minus
    // the height.
    const std::uint32_t seen = average(*title->surface(), int(centre.x - half), int(720 - centre.y - half), int(2 * half));
    // The same middle part of the file: it starts 20% in and is 60% wide, so a copy 500 pixels
    // wide is averaged from 100 over 300. Averages are compared because the frame shows the
    // picture at another size.
    const std::uint32_t kept = average(*copy, int(0.2 * copy->w), int(0.2 * copy->h), int(0.6 * copy->w));
    EXPECT_LE(channel_gap(seen, kept), 8) << std::hex << seen << " in the frame, " << kept << " kept";
    EXPECT_EQ(next.game.faults(), std::vector<std::string>{});
}

// Each case prepares the keepsake folder in its own way before the game starts. The title must
// then fall back to the preview's cake without a fault and without a message.
TEST(Keepsake, AMissingOrDamagedKeptPictureLeavesThePreviewsCakeInTheFrame) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& keepsake);
    };
    static const Case cases[] = {
        {"no folder yet", [](const fs::path&) {}},
        {"an empty folder", [](const fs::path& k) { fs::create_directories(k); }},
        {"an empty file", [](const fs::path& k) { fs::create_directories(k), std::ofstream(k / "Cake 2026-01-01 10-00-00.png"); }},
        {"not a picture", [](const fs::path& k) { fs::create_directories(k), std::ofstream(k / "Cake 2026-01-01 10-00-00.png") << "crumbs"; }},
        {"cut short", [](const fs::path& k) {
             // Saves a whole PNG, then keeps only the first half of its bytes, so the file starts
             // like a real picture and fails further in. The whole one is removed, leaving the
             // damaged file alone in the folder.
             fs::create_directories(k);
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
             SDL_FillRect(s, nullptr, 0xff336699);
             IMG_SavePNG(s, (k / "whole.tmp").c_str());
             SDL_FreeSurface(s);
             std::ifstream png(k / "whole.tmp", std::ios::binary);
             std::string data((std::istreambuf_iterator<char>(png)), {});
             fs::remove(k / "whole.tmp");
             std::ofstream(k / "Cake 2026-01-01 10-00-00.png", std::ios::binary) << data.substr(0, data.size() / 2);
         }},
        {"not square", [](const fs::path& k) {
             // A valid picture in every other way, so only its shape can keep it out of the frame.
             fs::create_directories(k);
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
             IMG_SavePNG(s, (k / "Cake 2026-01-01 10-00-00.png").c_str());
             SDL_FreeSurface(s);
         }},
        {"a folder in its place", [](const fs::path& k) { fs::create_directories(k / "Cake 2026-01-01 10-00-00.png"); }},
        {"a file in the folder's place", [](const fs::path& k) { fs::create_directories(k.parent_path()), std::ofstream(k) << "x"; }},
    };
    for (const Case& c : cases) {
        Folders f;
        c.make(f.keepsake());
        KeepingGame k(f);
        k.game.load(0);
        k.game.driver.run_for(1.2);
        EXPECT_NE(k.game.find_or_null("PreviewCake"), nullptr) << c.what;
        EXPECT_EQ(k.game.find_or_null("KeptCake"), nullptr) << c.what;
        // The drawing itself is not looked at; it is made so that the checks below also cover a
        // title that has been drawn.
        k.draw_of(engine::build_draw_list(k.game.engine), 1280, 720);
        EXPECT_EQ(k.game.faults(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(k.told, std::vector<std::string>{}) << c.what;
    }
}

// The frame is a picture only; with the setting off neither it nor the
// camera is there, and the screens are as they were.
TEST(Keepsake, TheFrameTakesNoPressAndTheSettingOffLeavesTheScreensAsTheyWere) {
    // The run with the setting on comes first and fills these in; the run with it off compares the
    // buttons with them and presses the same places, where nothing should be now.
    std::map<std::string, engine::Vec3> buttons_with_frame;
    engine::Vec3 frame_at, camera_at;
    for (bool keepsake : {true, false}) {
        const std::string run = keepsake ? "keepsake on" : "keepsake off";
        Folders f;
        KeepingGame k(f, keepsake);
        k.game.load(0);
        k.game.driver.run_for(1.2);
        EXPECT_EQ(k.game.find_or_null("KeepsakeFrame") != nullptr, keepsake) << run;
        if (keepsake) frame_at = k.game.find("KeepsakeFrame").position();
        for (const char* button : {"btnPlay", "btnRateUs", "btnPrivacy"}) {
            const engine::Vec3 at = k.game.find(button).position();
            if (keepsake) buttons_with_frame[button] = at;
            else EXPECT_EQ(at, buttons_with_frame[button]) << button << " does not move for the frame";
        }
        // Counting from here leaves out the sounds made before the press.
        const std::size_t events = k.game.engine.events().events().size();
        k.game.tap(frame_at);
        k.game.driver.run_for(0.5);
        EXPECT_EQ(k.game.engine.scene_index(), 0) << run;
        for (std::size_t i = events; i < k.game.engine.events().events().size(); ++i)
            EXPECT_NE(k.game.engine.events().events()[i].kind, engine::EventKind::Sound) << run << ": a press on the frame";

        k.make_a_cake();
        EXPECT_EQ(k.game.find_or_null("CameraBtn") != nullptr, keepsake) << run;
        if (keepsake) {
            camera_at = k.game.centre_of("CameraBtn");
            // The camera is only located in this run. Pressing it would keep a picture, and the
            // checks below are for the setting off.
            continue;
        }
        k.game.tap(camera_at);
        k.game.driver.run_for(0.5);
        EXPECT_EQ(k.game.sounds_of("ShutterSound"), 0u) << run;
        // Looks under the root, so a file in either the pictures or the keepsake folder would be
        // found.
        EXPECT_EQ(files_under(f.root), 0u) << run << ": nothing is kept";
        EXPECT_EQ(k.game.faults(), std::vector<std::string>{}) << run;
    }
}

// Drives the keeper directly, without a game, and blocks only the pictures folder. Both attempts
// must report failure, but the player is told once.
TEST(Keepsake, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    if (in_browser_build) GTEST_SKIP() << browser_build_saves;
    struct Case {
        const char* what;
        // Set where the block rests on permission bits, which do not stop the superuser; such a
        // case is passed over when the tests run as root.
        bool needs_permissions;
        void (*block)(const Folders& f);
    };
    static const Case cases[] = {
        {"a file where the folder goes", false,
         [](const Folders& f) { fs::create_directories(f.pictures().parent_path()), std::ofstream(f.pictures()) << "x"; }},
        {"a folder that may not be written", true,
         [](const Folders& f) { fs::create_directories(f.pictures()), fs::permissions(f.pictures(), fs::perms::owner_read | fs::perms::owner_exec); }},
    };
    for (const Case& c : cases) {
        if (c.needs_permissions && geteuid() == 0) continue;  // the superuser writes anywhere
        Folders f;
        c.block(f);
        std::vector<std::string> told;
        engine::sdl::KeptPictures keeper(CHOCO_ASSETS, engine::sdl::find_font(CHOCO_ASSETS), f.folders(),
                                         [&](const std::string& m) { told.push_back(m); });
        // An empty list will do, as the test is about writing the file and not about what it
        // shows.
        engine::DrawList nothing;
        EXPECT_FALSE(keeper.keep(nothing, 64)) << c.what;
        EXPECT_FALSE(keeper.keep(nothing, 64)) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_NE(told[0].find(f.pictures().string()), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("the game goes on"), std::string::npos) << told[0];
        // The keepsake folder lies beside the blocked one under the same root and can still be
        // written, so the title has a picture to show even though keep returned false.
        EXPECT_TRUE(keeper.last_kept().has_value()) << c.what << ": the game's own copy is kept all the same";
    }
}
