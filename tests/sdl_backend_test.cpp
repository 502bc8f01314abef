// The SDL backend without a display: frames drawn by the software renderer
// into memory and checked pixel by pixel, SDL_mixer on the dummy audio
// driver, and input events made up by hand.
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/media/camera.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/platform/sdl/input_feeder.hpp"
#include "engine/platform/sdl/letterbox.hpp"
#include "engine/platform/sdl/mixer_audio.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"
#include "engine/platform/sdl/packed_raster.hpp"
#include "engine/platform/sdl/raster_disk_cache.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/software_gl.hpp"
#include "engine/platform/sdl/window.hpp"
#include "game/register.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec3;

// Pictures and sounds made for the tests, in a folder of their own.
class TestFiles {
public:
    // The folder is made in the initialiser list, so every path below hangs off a directory that
    // already exists. The two subfolders come next because an ofstream does not create missing
    // directories.
    TestFiles() : dir_(new_folder()) {
        fs::create_directories(dir_ / "art");
        fs::create_directories(dir_ / "sounds");
        svg("art/white.svg", R"(<rect width="100" height="100" fill="#ffffff"/>)");
        // Red top half, green bottom half.
        svg("art/halves.svg", R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#00ff00"/>)");
        svg("art/green.svg", R"(<rect width="100" height="100" fill="#00ff00"/>)");
        wav("sounds/beep.wav", 0.5);
        wav("sounds/tune.wav", 2.0);
    }
    // The only instance is the static in files(), so this runs at process exit and also takes away
    // what tests add later, such as kept_rasters, art/edited.svg and sounds/packed.ogg.
    ~TestFiles() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    // Named by mkdtemp: under node every process has the same id.
    static fs::path new_folder() {
        // mkdtemp overwrites the six X characters in place, so the path has to sit in a writable
        // string. That same string then holds the real name and is returned.
        std::string name = (fs::temp_directory_path() / "choco_sdl_XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the test files in " + fs::temp_directory_path().string());
        return name;
    }
    // Wraps the shapes in a 100 by 100 view box, so a body can give its coordinates as percentages
    // of the picture.
    void svg(const char* name, const char* body) {
        std::ofstream(dir_ / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                   << body << "</svg>";
    }
    // 16-bit mono PCM at 22050 Hz: a quiet square wave.
    void wav(const char* name, double seconds) {
        // Two bytes a sample: half a second gives 11025 samples and 22050 bytes, two seconds give
        // 44100 samples and 88200 bytes.
        const std::uint32_t rate = 22050, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
        std::ofstream out(dir_ / name, std::ios::binary);
        // Both helpers copy the value's bytes in host order, which is the order WAV wants on a
        // little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        // The RIFF size counts all that follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the
        // data header, then the samples. For the half-second beep that is 36 + 22050 = 22086.
        u32(36 + bytes);
        out << "WAVEfmt ";
        // In order: chunk length 16, format 1 for PCM, one channel, sample rate, bytes per second,
        // bytes per sample frame, bits per sample. The rate times 2 and the 2 after it must change
        // together if the channels or the sample width do.
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        out << "data";
        u32(bytes);
        // The sign flips every 50 samples, so a full wave takes 100 samples, or 220.5 Hz at this
        // rate.
        for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i / 50) % 2 ? 3000 : -3000));
    }

    fs::path dir_;
};

// Built on the first call and shared by every test in the process. A file that one test writes
// into the folder is seen by the tests after it, so new files need names of their own.
const TestFiles& files() {
    static TestFiles f;
    return f;
}

// A scene with only its camera; objects are added by each test.
struct Scene {
    // The blue background set here is what tests expect, as 0x0000ffff, wherever nothing is drawn.
    // The drivers are set with overwrite on, so a value from the caller's environment does not
    // win.
    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game.load(0);
        game.find("Main Camera").get<engine::Camera>().background = {0, 0, 1, 1};
    }
    // Hands back the component, not the object, so a test can adjust tint, order or size before it
    // draws. The default of 2 by 2 units covers 240 by 240 pixels in a 1280x720 frame, at 120
    // pixels to a unit.
    engine::Sprite& sprite(const char* name, const char* image, Vec3 at, Vec3 turn = {}) {
        engine::GameObject& o = game.engine.create_object(name);
        o.set_position(at);
        o.set_local_rotation(turn);
        auto& s = o.add<engine::Sprite>();
        s.image = image;
        s.size = {2, 2};
        return s;
    }
    // A yellow label of eight upright stems across the middle of the frame.
    engine::Text& yellow_stems() {
        auto& text = game.engine.create_object("label").add<engine::Text>();
        text.text = "IIIIIIII";
        text.font_size = 1;
        text.color = {1, 1, 0, 1};
        return text;
    }
    // Draws into a frame of the given output size, returns the canvas.
    std::unique_ptr<engine::sdl::OffscreenCanvas> draw(int width = 1280, int height = 720) {
        // Each call makes a new canvas, so the texture counts read from it belong to this one
        // drawing. Tests that need textures to last from frame to frame make their own canvas and
        // draw on it repeatedly.
        auto canvas = std::make_unique<engine::sdl::OffscreenCanvas>(files().dir(), CHOCO_FONT, width, height);
        canvas->draw(engine::build_draw_list(game.engine));
        return canvas;
    }

    test::Game game{{{0, test::scene_with("")}}};
};

// Eight digits with leading zeros, red first and alpha last, so opaque black reads 000000ff in a
// failure message.
std::string hex(std::uint32_t rgba) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// Each channel within 3 of the expected one (rounding of blending).
void expect_pixel(const engine::sdl::OffscreenCanvas& canvas, int x, int y, std::uint32_t expected, const char* what) {
    // The loop starts at bit 8 and so leaves out the lowest byte, alpha: only red, green and blue
    // are compared. An expected 0x80 accepts 0x7d to 0x83.
    const std::uint32_t got = canvas.pixel(x, y);
    for (int shift = 8; shift < 32; shift += 8) {
        const int g = int((got >> shift) & 0xff), e = int((expected >> shift) & 0xff);
        EXPECT_LE(std::abs(g - e), 3) << what << " at (" << x << ", " << y << "): expected " << hex(expected) << ", got " << hex(got);
    }
}

// ---------------------------------------------------------------------------
// The 16:9 frame
// ---------------------------------------------------------------------------

TEST(Letterbox, KeepsTheFrameSixteenByNineAndCentred) {
    struct Case {
        int w, h;
        engine::sdl::Viewport expected;
    };
    // When the output is too wide the height decides: 1080 * 16 / 9 = 1920, leaving (2560 - 1920)
    // / 2 = 320 on each side. When it is too tall the width decides: 1000 * 9 / 16 = 562.5, cut to
    // 562, leaving (1000 - 562) / 2 = 219 above.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},  {2560, 1440, {0, 0, 2560, 1440}}, {2560, 1080, {320, 0, 1920, 1080}},
        {1000, 1000, {0, 219, 1000, 562}}, {1280, 800, {0, 40, 1280, 720}},
    };
    for (const Case& c : cases) {
        const auto v = engine::sdl::letterbox(c.w, c.h);
        EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.w << "x" << c.h;
    }
    // Corners of the frame in output pixels to the logical screen (y up).
    const auto v = engine::sdl::letterbox(2560, 1080);
    // Output y grows downwards and logical y upwards, so the bottom left corner of the picture is
    // the logical origin. The right edge is at 320 + 1920 = 2240.
    EXPECT_EQ(engine::sdl::to_logical(v, 320, 1080), (engine::Vec2{0, 0}));
    EXPECT_EQ(engine::sdl::to_logical(v, 2240, 0), (engine::Vec2{1280, 720}));
}

// The game's window, opened on the offscreen video driver for one test.
class SdlWindow : public testing::Test {
protected:
    // A failed ASSERT leaves this method early and the test body is skipped, but TearDown still
    // runs. That is why video_ is set only after the subsystem has started.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        video_ = true;
        auto opened = engine::sdl::Window::open("test");
        // open gives either the window or a text saying why there is none. The text is fetched
        // only when the check fails, so the std::get for it cannot throw on success.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::sdl::Window>>(opened)) << std::get<std::string>(opened);
        window_ = std::move(std::get<std::unique_ptr<engine::sdl::Window>>(opened));
    }
    void TearDown() override {
        window_.reset();  // closed before the video it was opened on
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    engine::sdl::Window& window() { return *window_; }

private:
    // Whether SetUp got as far as starting SDL video, and so whether TearDown has a start to undo.
    bool video_ = false;
    std::unique_ptr<engine::sdl::Window> window_;
};

// Follows a resize from SDL's event queue through the window to a new viewport, and then maps a
// window point back to the logical screen.
TEST_F(SdlWindow, OpensAt1280x720AndLetterboxesWhenResized) {
    auto v = window().screen_map().viewport;
    EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{0, 0, 1280, 720}));

    SDL_SetWindowSize(window().handle(), 1000, 1000);
    SDL_Event event;
    // In the loop below handle comes before the || on purpose: the other way round, once one event
    // had reported a resize, the events after it would be skipped unhandled.
    bool resized = false;
    while (SDL_PollEvent(&event)) resized = window().handle(event) || resized;
    EXPECT_TRUE(resized && window().take_resized());
    v = window().screen_map().viewport;
    EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{0, 219, 1000, 562}));
    // A point in the middle of the window is the middle of the frame.
    const engine::Vec2 middle = window().screen_map().from_window_point(500, 500);
    // Across, 500 * 1280 / 1000 = 640. Down, 500 - 219 = 281 rows into a picture 562 high, which
    // is half of 720. The tolerance of 1 absorbs the half pixel lost when 562.5 was cut to 562.
    EXPECT_NEAR(middle.x, 640, 1);
    EXPECT_NEAR(middle.y, 360, 1);
}

// A 2560x1080 window (21:9) shows the 16:9 picture between two bars 320
// pixels wide. Scene 2 parks its next button at x = 7, under the right-hand
// bar, with its sprite button on, until it slides in to x = 4.
TEST_F(SdlWindow, ATapInABarOfAWideWindowReachesNothingAndOneInThePictureDoes) {
    SDL_SetWindowSize(window().handle(), 2560, 1080);
    // The queue is emptied before the map is read, so that the window has handled its new size by
    // then. The map is a copy and would not follow a later resize.
    for (SDL_Event event; SDL_PollEvent(&event);) window().handle(event);
    const engine::sdl::ScreenMap map = window().screen_map();
    ASSERT_EQ(map.viewport.x, 320);

    test::Game game;
    game.load(2);
    // The feeder writes into the running game's own input, so a made-up event takes the same way
    // to the buttons as a real one.
    engine::sdl::InputFeeder feeder(game.engine.input());
    // Where a world point is in the window, through the letterbox.
    const auto window_point = [&](const Vec3& world) {
        // Logical y points up and window y down, hence the subtraction from the logical height.
        // With a scale of 1920 / 1280 = 1.5, logical (1280, 0) lands on output pixel (320 + 1920,
        // 1080). The last factor turns output pixels into window points, which differ on
        // high-density screens.
        const engine::Vec2 logical = game.driver.to_screen(world);
        const float s = map.viewport.scale();
        return engine::Vec2{(float(map.viewport.x) + logical.x * s) * map.window_width / map.output_width,
                            (float(map.viewport.y) + (float(engine::sdl::logical_height) - logical.y) * s) *
                                map.window_height / map.output_height};
    };
    const auto click = [&](const Vec3& world) {
        // The place is worked out once, so press and release hit the same point even if the button
        // moves in between.
        const engine::Vec2 at = window_point(world);
        SDL_Event e{};
        // The fourth value, the mouse id, is 0 and so not SDL_TOUCH_MOUSEID, whose events the
        // feeder ignores.
        e.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, int(at.x), int(at.y)};
        feeder.handle(e, map);
        // Game time passes between press and release, so the button is held for a tenth of a
        // second. The half second after the release leaves the game time to respond before
        // anything is checked.
        game.driver.run_for(0.1);
        e.button.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        feeder.handle(e, map);
        game.driver.run_for(0.5);
    };
    const auto touch = [&](const Vec3& world) {
        const engine::Vec2 at = window_point(world);
        SDL_Event e{};
        // SDL gives finger positions as fractions of the window, not in pixels, so the point is
        // divided by the window's size. The 1 and 5 are the touch device and the finger, and the
        // same finger must be lifted below.
        e.tfinger = {SDL_FINGERDOWN, 0, 1, 5, at.x / map.window_width, at.y / map.window_height, 0, 0, 1, 0};
        feeder.handle(e, map);
        game.driver.run_for(0.1);
        e.tfinger.type = SDL_FINGERUP;
        feeder.handle(e, map);
        game.driver.run_for(0.5);
    };

    const Vec3 parked = game.centre_of("NxtBtn") - Vec3{0.3f, 0, 0};  // still on the button, inside the bar
    // Proves that the tap really falls in the bar, which runs from 320 + 1920 = 2240 to 2560.
    // Without these two checks a moved button could let the test pass for the wrong reason.
    ASSERT_GT(window_point(parked).x, 2240);
    ASSERT_LT(window_point(parked).x, 2560);
    click(parked);
    touch(parked);
    // Both signs of a press are looked for: the button's sound and a change of scene. The same
    // button loads scene 3 further down, so the silence here is not that of a dead button.
    EXPECT_EQ(game.sounds_of("NxtBtn"), 0u) << "no press reached the button under the bar";
    EXPECT_EQ(game.engine.scene_index(), 2);

    game.driver.run_for(6);  // the next button slides into the picture
    ASSERT_EQ(game.find("NxtBtn").position().x, 4);
    click(game.centre_of("NxtBtn"));
    EXPECT_EQ(game.engine.scene_index(), 3) << "a tap in the picture reaches it";
}

// ---------------------------------------------------------------------------
// GL drawn in software
// ---------------------------------------------------------------------------

TEST(SoftwareGl, RendererNamesOfSoftwareRasterisersAreKnown) {
    // The AMD row carries the word LLVM as well, because its driver compiles shaders with it. A
    // match on LLVM alone would therefore call a real card software.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Apple Software Renderer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(engine::sdl::is_software_gl_renderer(name), software) << name;
}

// Only a desktop Linux has device files to look for a graphics card in.
#if defined(__linux__) && !defined(__ANDROID__)
constexpr bool looks_for_a_card = true;
#else
constexpr bool looks_for_a_card = false;
#endif

TEST(SoftwareGl, ExpectedFromTheEnvironmentOrAMissingGraphicsDevice) {
    const fs::path with_card = files().dir() / "dev_with_card", without = files().dir() / "dev_without";
    fs::create_directories(with_card / "dri");
    // Opening the stream creates an empty file and the temporary closes it at once. Its presence
    // is all that the check needs.
    std::ofstream(with_card / "dri" / "renderD128");
    fs::create_directories(without / "dri");
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path dev;
        bool expected;
    };
    // The row with LIBGL_ALWAYS_SOFTWARE at 0 shows that the value counts, not merely that the
    // variable is set. The rows that force software rendering use the folder with a card, so the
    // device check cannot be what answers true.
    const Case cases[] = {
        {"a card", {}, with_card, false},
        {"no card", {}, without, looks_for_a_card},
        {"asked for by the environment", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, with_card, true},
        {"switched off in the environment", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, with_card, false},
        {"a software gallium driver", {{"GALLIUM_DRIVER", "llvmpipe"}}, with_card, true},
    };
    for (const Case& c : cases) {
        // Answers from the row's own map, with null for a name that is not there, as the C
        // function does. The process environment is thus neither read nor changed, and the
        // pointers stay valid as long as the cases.
        const auto getenv = [&](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(engine::sdl::software_gl_expected(getenv, c.dev.string()).has_value(), c.expected) << c.what;
    }
}

// In a 1000x1000 output the picture covers rows 219 to 780, so rows 100 and 900 are in the bars
// and row 500 is in the picture.
TEST(SdlDrawing, BarsAreBlackAndTheFrameShowsTheCameraBackground) {
    Scene scene;
    auto canvas = scene.draw(1000, 1000);
    expect_pixel(*canvas, 500, 100, 0x000000ff, "top bar");
    expect_pixel(*canvas, 500, 900, 0x000000ff, "bottom bar");
    expect_pixel(*canvas, 500, 500, 0x0000ffff, "frame");
}

TEST(SdlDrawing, TintMultipliesTheSpriteAndItsAlphaFadesIt) {
    Scene scene;
    auto& half = scene.sprite("half", "art/white.svg", {-3, 0, 0});
    // White times the tint is the tint itself. At alpha 0.5 half the red is laid over half of the
    // blue background, which gives about 0x80 in each of the two channels.
    half.tint = {1, 0, 0, 0.5f};
    auto& over = scene.sprite("over", "art/white.svg", {3, 0, 0});
    over.tint = {0, 1, 0, 1.7f};  // progress kept in alpha may pass 1
    auto canvas = scene.draw();
    // Centres at x = 640 -+ 3 * 120 px.
    expect_pixel(*canvas, 280, 360, 0x800080ff, "red at half alpha over blue");
    expect_pixel(*canvas, 1000, 360, 0x00ff00ff, "alpha above 1 drawn as 1");
    // The limit to 1 belongs to the drawing only. Code that keeps its progress in the alpha must
    // get its own value back.
    EXPECT_FLOAT_EQ(over.tint.a, 1.7f) << "the tint reads back as set";
}

TEST(SdlDrawing, RotationIsTurnedInThreeDimensions) {
    struct Case {
        Vec3 turn;
        std::uint32_t top, bottom;
    };
    // The picture spans rows 240 to 480, so the probes at 300 and 420 lie 60 pixels above and
    // below its centre. At 190 degrees the cosine is about -0.98: the card is mirrored but nearly
    // full size, and both probes still hit it.
    const Case cases[] = {
        {{0, 0, 0}, 0xff0000ff, 0x00ff00ff},
        {{190, 0, 0}, 0x00ff00ff, 0xff0000ff},   // flipped over about x, seen from behind
        {{0, 0, 180}, 0x00ff00ff, 0xff0000ff},   // half a turn in the screen plane
        {{0, 190, 0}, 0xff0000ff, 0x00ff00ff},   // about y: mirrored sideways, top stays up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn.x << ", " << c.turn.y << ", " << c.turn.z);
        Scene scene;
        scene.sprite("card", "art/halves.svg", {0, 0, 0}, c.turn);
        auto canvas = scene.draw();
        expect_pixel(*canvas, 640, 300, c.top, "upper half");
        expect_pixel(*canvas, 640, 420, c.bottom, "lower half");
    }
    // A quarter turn in the screen plane: the upper half ends up on one side.
    // Flipped over about x first (seen from behind), the quarter turn still
    // takes the upper half where the turn about z sends it.
    for (const auto& [turn, left, right] : {std::tuple{Vec3{0, 0, 90}, 0xff0000ffu, 0x00ff00ffu},
                                            std::tuple{Vec3{0, 0, -90}, 0x00ff00ffu, 0xff0000ffu},
                                            std::tuple{Vec3{190, 0, 90}, 0xff0000ffu, 0x00ff00ffu},
                                            std::tuple{Vec3{190, 0, -90}, 0x00ff00ffu, 0xff0000ffu}}) {
        SCOPED_TRACE(testing::Message() << "quarter turn " << turn.x << ", " << turn.y << ", " << turn.z);
        Scene scene;
        // The card is 240 by 120 pixels before the turn and 120 by 240 after it, covering x 580 to
        // 700 and y 240 to 480. The probe at y = 260 is 100 pixels above the centre, where a card
        // left lying flat, 60 pixels to its edge, would not reach.
        scene.sprite("card", "art/halves.svg", {0, 0, 0}, turn).size = {2, 1};
        auto canvas = scene.draw();
        expect_pixel(*canvas, 610, 360, left, "left half");
        expect_pixel(*canvas, 670, 360, right, "right half");
        expect_pixel(*canvas, 610, 260, left, "the long card stands upright");
    }
    // A quarter turn about x shows the card edge on: only the background.
    Scene edge_on;
    edge_on.sprite("card", "art/halves.svg", {0, 0, 0}, {90, 0, 0});
    expect_pixel(*edge_on.draw(), 640, 300, 0x0000ffff, "edge on");
}

// Depth is settled before order: a larger z is farther away and is drawn first, whatever the order
// says.
TEST(SdlDrawing, ADraggedObjectAtZeroStaysInFrontOfTheKitchen) {
    Scene scene;
    auto& kitchen = scene.sprite("kitchen", "art/green.svg", {0, 0, 1});
    kitchen.order = 10;  // a high order does not bring a farther sprite forward
    kitchen.size = {4, 4};
    scene.sprite("pan", "art/white.svg", {0, 0, 0}).tint = {1, 0, 0, 1};
    auto& overlay = scene.sprite("arrow", "art/white.svg", {1.5f, 0, -1});
    overlay.tint = {0, 0, 0, 1};
    overlay.size = {0.5f, 0.5f};
    auto canvas = scene.draw();
    // The pan covers x 520 to 760, so 580 is on it. The last probe, at y = 200, is 160 pixels
    // above the centre: past the pan's 120 but within the kitchen's 240.
    expect_pixel(*canvas, 580, 360, 0xff0000ff, "dragged pan over the kitchen");
    expect_pixel(*canvas, 820, 360, 0x000000ff, "overlay over the pan");
    expect_pixel(*canvas, 640, 200, 0x00ff00ff, "kitchen around the pan");
}

// The far sprite comes first. At depth 0 the sprites of order 0 follow in tree order, a child
// right after its parent, and b comes last for its order of 1 although it was created first. The
// inactive sprite and the one behind the camera are left out.
TEST(DrawList, EqualDepthsGoByOrderThenTreeOrder) {
    Scene scene;
    auto& e = scene.game.engine;
    scene.sprite("b", "art/white.svg", {0, 0, 0}).order = 1;
    scene.sprite("a", "art/white.svg", {0, 0, 0});
    engine::GameObject& parent = scene.sprite("parent", "art/white.svg", {0, 0, 0}).game_object();
    engine::GameObject& child = e.create_object("child", &parent);
    child.add<engine::Sprite>().image = "art/white.svg";
    scene.sprite("far", "art/white.svg", {0, 0, 2});
    scene.sprite("behind the camera", "art/white.svg", {0, 0, -11});
    scene.sprite("hidden", "art/white.svg", {0, 0, 0}).game_object().set_active(false);

    std::vector<std::string> names;
    // Every sprite here shows the same picture, so comparing image names would match them all. An
    // item points at its sprite's own image string, and comparing addresses finds the one object
    // it came from.
    for (const auto& item : engine::build_draw_list(e).items)
        for (const auto& o : e.objects())
            if (auto* s = o->try_get<engine::Sprite>(); s && &s->current_image() == std::get<engine::SpriteItem>(item.what).image)
                names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"far", "a", "parent", "child", "b"}));
}

// The memory used by the textures stands in for the raster's size, at 4 bytes a pixel: 240 * 240 *
// 4 = 230400 bytes in the small frame and 480 * 480 * 4 = 921600 in the large one.
TEST(SdlDrawing, SvgIsRasterisedAtTheSizeItIsShown) {
    Scene scene;
    scene.sprite("card", "art/white.svg", {0, 0, 0});
    const auto small = scene.draw(1280, 720);
    const auto large = scene.draw(2560, 1440);
    // A 2-unit sprite is 240 px across at 1280x720 and 480 px at twice that.
    EXPECT_GE(small->drawer().textures().bytes(), 240u * 240u * 4);
    // The upper bound leaves room for some padding but rules out a raster made much larger than it
    // is shown.
    EXPECT_LT(small->drawer().textures().bytes(), 300u * 300u * 4);
    EXPECT_GE(large->drawer().textures().bytes(), 480u * 480u * 4);
    // The left edge is at 1280 - 240 = 1040, so the probes at 1041 and 1038 stand on either side
    // of it.
    expect_pixel(*large, 1280 - 239, 720, 0xffffffff, "inside the left edge");
    expect_pixel(*large, 1280 - 242, 720, 0x0000ffff, "just outside it");
}

TEST(SdlRasters, OnlyWhatIsSeenIsRasterisedAndAPictureDrawnAgainIsUnpacked) {
    Scene scene;
    scene.sprite("seen", "art/white.svg", {0, 0, 0});
    // Half the frame is 640 / 120, about 5.3 units wide. At x = 7 the sprite covers 6 to 8 and is
    // out of view; moved to 3 it covers 2 to 4 and is seen.
    engine::GameObject& later = scene.sprite("beyond the right edge", "art/green.svg", {7, 0, 0}).game_object();
    scene.sprite("transparent", "art/halves.svg", {-3, 0, 0}).tint = {1, 1, 1, 0};
    // One canvas for the whole test, because the counts are about what its texture cache keeps
    // from one frame to the next.
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT);
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    // A reference to the live cache, so each check reads the count as it stands after the latest
    // drawing.
    const auto& textures = canvas.drawer().textures();
    draw();
    EXPECT_EQ(textures.rasterised(), 1u) << "neither the sprite out of view nor the transparent one";

    later.set_position({3, 0, 0});
    draw();
    EXPECT_EQ(textures.rasterised(), 2u);
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "drawn once in view");

    canvas.drawer().drop_rasters();  // every texture goes, as when the window changes size
    draw();
    // The count covers only rasters made from the SVG. It stays at 2 because the dropped textures
    // are rebuilt from their packed copies, and the pixel checks below show that those give the
    // right colours.
    EXPECT_EQ(textures.rasterised(), 2u) << "unpacked, not rasterised again";
    EXPECT_GT(textures.packed_bytes(), 0u);
    EXPECT_LT(textures.packed_bytes(), textures.bytes() / 4) << "flat pictures pack small";
    expect_pixel(canvas, 640, 360, 0xffffffff, "unpacked white");
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "unpacked green");
}

TEST(SdlRasters, AWindowMakesPicturesOutOfViewAndAtNewSizesInTheBackground) {
    Scene scene;
    auto& card = scene.sprite("card", "art/white.svg", {0, 0, 0});
    engine::GameObject& later = scene.sprite("beyond the right edge", "art/green.svg", {7, 0, 0}).game_object();
    // In streaming mode only a picture that is in view with no raster at all is made during the
    // frame. One out of view, or wanted at a new size, is left to the background.
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT, 1280, 720, engine::sdl::TextureCache::Mode::streaming);
    const auto& textures = canvas.drawer().textures();
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    // Frames go on while the background works; a bounded wait, not a timing.
    const auto draw_until_rasterised = [&](std::size_t count) {
        // At most 2000 frames with a millisecond's pause after each, so a background that never
        // delivers fails the test instead of hanging it.
        for (int i = 0; i < 2000 && textures.rasterised() < count; ++i) {
            draw();
            SDL_Delay(1);
        }
        return textures.rasterised() == count;
    };
    draw();
    // This count covers rasters made within a frame, while rasterised() also includes those from
    // the background. The first stays at 1 while the second grows to 2 and then 3.
    EXPECT_EQ(textures.rasterised_on_the_spot(), 1u) << "what is seen, at once";
    ASSERT_TRUE(draw_until_rasterised(2)) << "what is out of view, in the background";

    later.set_position({3, 0, 0});
    // The card grows from 240 to 300 pixels, so its edge moves from 120 to 150 pixels off the
    // centre. The probe at 140 is white only if the old raster is stretched to the new size, and
    // the one at 148 is just inside the new edge.
    card.size = {2.5f, 2.5f};
    draw();
    EXPECT_EQ(textures.rasterised_on_the_spot(), 1u) << "nothing made on the spot";
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "the background's raster, in view");
    expect_pixel(canvas, 640 + 140, 360, 0xffffffff, "the grown card, drawn from its smaller raster meanwhile");
    ASSERT_TRUE(draw_until_rasterised(3)) << "the card at its new size";
    draw();
    expect_pixel(canvas, 640 + 148, 360, 0xffffffff, "the grown card's own raster");
}

TEST(PackedRaster, GivesBackItsPixelsAndRejectsDamagedBytes) {
    // Runs, lone pixels and a row that is one run, in a picture with alpha.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_RGBA32);
    // The first row packs as runs of 4, 1 and 2, the second has no two equal neighbours, and the
    // third is a single run of seven. The rows are copied one at a time because a surface's pitch
    // may be wider than its 28 bytes of pixels.
    const std::uint32_t rows[3][7] = {{1, 1, 1, 1, 2, 3, 3}, {4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 3; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, rows[y], sizeof rows[y]);
    const auto packed = engine::sdl::PackedRaster::pack(*surface, false);
    // Checks size and format before any pixel, and stops at the first difference. The unpacked
    // surface belongs to the caller, so it is freed here whether it matched or not.
    const auto same_pixels = [&](const engine::sdl::PackedRaster& p) {
        SDL_Surface* back = p.unpack();
        bool same = back && back->w == 7 && back->h == 3 && back->format->format == SDL_PIXELFORMAT_RGBA32;
        for (int y = 0; same && y < 3; ++y)
            same = std::memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch, rows[y], sizeof rows[y]) == 0;
        if (back) SDL_FreeSurface(back);
        return same;
    };
    EXPECT_TRUE(same_pixels(packed));
    const std::string bytes = packed.to_bytes();
    const auto read_back = engine::sdl::PackedRaster::from_bytes(bytes);
    // An ASSERT, since the next line dereferences the result and an empty one must end the test
    // here.
    ASSERT_TRUE(read_back);
    EXPECT_TRUE(same_pixels(*read_back));

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string wrong_magic = bytes, long_run = bytes;
    wrong_magic[0] = 'X';
    long_run[32] = char(0x7f);  // the first header, a run of 4, now claims far more than a row
    // Each row breaks a different rule: a full head, data after the head, the exact length in both
    // directions, the magic, and runs that fit their row. Reading must give an empty result for
    // each, so that a bad file can be replaced.
    const Damage damaged[] = {
        {"nothing", ""},
        {"only a head", bytes.substr(0, 32)},
        {"cut short", bytes.substr(0, bytes.size() - 4)},
        {"a word too many", bytes + std::string(4, '\0')},
        {"not a raster", wrong_magic},
        {"a run past the row's end", long_run},
    };
    for (const Damage& d : damaged) EXPECT_FALSE(engine::sdl::PackedRaster::from_bytes(d.bytes)) << d.what;
    SDL_FreeSurface(surface);
}

TEST(SdlRasters, RastersKeptOnDiskSpareTheNextStartAndDamagedOrOutdatedOnesAreMadeAgain) {
    const fs::path folder = files().dir() / "kept_rasters";
    // The shared folder outlives a single run of this test, so leftovers from a repeat in the same
    // process would spoil the first count.
    fs::remove_all(folder);
    // A copy is edited below, because halves.svg is used by other tests. Overwriting it also
    // undoes the edit when the test is repeated.
    fs::copy_file(files().dir() / "art/halves.svg", files().dir() / "art/edited.svg", fs::copy_options::overwrite_existing);
    Scene scene;
    scene.sprite("card", "art/edited.svg", {0, 0, 0});
    // A start of the game: a new drawer, the folder kept from before.
    const auto start = [&] {
        engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT, 1280, 720, engine::sdl::TextureCache::Mode::exact,
                                            engine::sdl::RasterDiskCache(folder));
        canvas.draw(engine::build_draw_list(scene.game.engine));
        expect_pixel(canvas, 640, 300, 0xff0000ff, "upper half");
        expect_pixel(canvas, 640, 420, 0x00ff00ff, "lower half");
        // 1 means that the picture was made from the SVG, 0 that it came from the folder. The
        // pixel checks run either way, so a raster read from disk must look right too.
        return canvas.drawer().textures().rasterised();
    };
    const auto kept_files = [&] {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path());
        return out;
    };
    EXPECT_EQ(start(), 1u);
    ASSERT_EQ(kept_files().size(), 1u);
    EXPECT_EQ(start(), 0u) << "read back from the disk";

    // Half a file is a raster cut short. The first start after this must notice and make it anew,
    // and the second finds the replacement.
    fs::resize_file(kept_files()[0], fs::file_size(kept_files()[0]) / 2);
    EXPECT_EQ(start(), 1u) << "a damaged file is made again";
    EXPECT_EQ(start(), 0u) << "and kept whole this time";

    // A comment at the end changes the file but not the picture, so the pixel checks still hold.
    // The new raster is kept beside the old one, which makes two files.
    std::ofstream(files().dir() / "art/edited.svg", std::ios::app) << "<!-- edited -->";
    EXPECT_EQ(start(), 1u) << "an edited picture misses the old raster";
    EXPECT_EQ(kept_files().size(), 2u);
    // One byte less than both files together, so at least one has to go, and removing either is
    // enough.
    engine::sdl::RasterDiskCache(folder).trim(fs::file_size(kept_files()[0]) + fs::file_size(kept_files()[1]) - 1);
    EXPECT_EQ(kept_files().size(), 1u) << "trimmed to its budget";
}

TEST(SdlDrawing, MissingPictureIsToldOnceAndNotDrawn) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard error cannot be captured under node";
#endif
    Scene scene;
    scene.sprite("ghost", "art/nowhere.svg", {0, 0, 0});
    testing::internal::CaptureStderr();
    auto canvas = scene.draw();
    // A second frame on the same canvas, to show that the message is not repeated with every
    // frame.
    canvas->draw(engine::build_draw_list(scene.game.engine));
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string path = (files().dir() / "art/nowhere.svg").string();
    // This check must stand beside the next one: with no message at all, find and rfind would both
    // give npos and the test for a single mention would pass.
    EXPECT_NE(told.find(path + " is missing"), std::string::npos) << told;
    EXPECT_EQ(told.find(path), told.rfind(path)) << "told once: " << told;
    expect_pixel(*canvas, 640, 360, 0x0000ffff, "background where the picture would be");
}

TEST(SdlDrawing, TextLabelIsDrawnInItsColour) {
    Scene scene;
    scene.yellow_stems();
    auto canvas = scene.draw();
    // Only pure yellow counts, so pixels blended at the edges of a stem are left out. Over 40
    // pixels from eight stems is more than 5 for each.
    int yellow = 0;
    for (int x = 500; x < 780; ++x) yellow += canvas->pixel(x, 360) == 0xffff00ff;
    EXPECT_GT(yellow, 40) << "stems of the letters across the middle row";
}

TEST(SdlDrawing, AnOutlinedLabelHasARingOfItsOutlineColourRoundLettersOfItsOwnColour) {
    struct Case {
        float outline_width;
        bool ring;
    };
    // The outline colour is red in both cases, so its width alone decides whether a ring appears.
    for (const Case c : {Case{0.06f, true}, Case{0, false}}) {
        Scene scene;
        engine::Text& text = scene.yellow_stems();
        text.outline = {1, 0, 0, 1};
        text.outline_width = c.outline_width;
        auto canvas = scene.draw();
        int yellow = 0, red = 0;
        for (int x = 480; x < 800; ++x) {
            yellow += canvas->pixel(x, 360) == 0xffff00ff;
            red += canvas->pixel(x, 360) == 0xff0000ff;
        }
        EXPECT_GT(yellow, 40) << "width " << c.outline_width << ": the letters keep their colour";
        // Eight stems with two sides each and 4 pixels a side make 64. More red than that is taken
        // as a ring, and the label without an outline must stay at or below it.
        EXPECT_EQ(red > 8 * 2 * 4, c.ring) << "width " << c.outline_width << ": both sides of every stem";
    }
}

// ---------------------------------------------------------------------------
// Sound on the dummy audio driver
// ---------------------------------------------------------------------------

// SDL plays sound on a thread of its own, which the web build has not: in
// a browser the page plays it, and under node there is nothing to hear.
class SdlAudio : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so one check here covers every test of the
    // fixture.
    void SetUp() override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        GTEST_SKIP() << "no sound without threads outside a browser";
#endif
    }
};

struct Audio {
    Audio() {
        // The mixer member is already constructed at this point, but the device is opened only by
        // open(), so the driver is still chosen in time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(mixer.open());
    }
    engine::sdl::MixerAudio mixer{files().dir()};
};

const engine::AudioClip beep{"sounds/beep.wav"}, tune{"sounds/tune.wav"};

// The first argument of each call is the source's number, by which sounds are grouped, counted and
// stopped.
TEST_F(SdlAudio, OneShotsOverlapAndStopStopsOnlyThatSource) {
    Audio audio;
    auto& m = audio.mixer;
    m.play(1, tune, true, 1, false);
    m.play_once(1, beep, 1);
    m.play_once(1, beep, 1);
    m.play(2, tune, true, 1, false);
    EXPECT_EQ(m.playing_channels(1).size(), 3u) << "a loop and two overlapping one-shots";
    m.play(1, tune, true, 1, false);
    // Still 3: the new loop takes the place of the old one and the two beeps play on. A 4 would
    // mean that loops pile up, a 1 that the one-shots were cut off.
    EXPECT_EQ(m.playing_channels(1).size(), 3u) << "a new play replaces the source's loop only";
    m.stop(1);
    EXPECT_TRUE(m.playing_channels(1).empty());
    EXPECT_EQ(m.playing_channels(2).size(), 1u);
}

// Requests made before the device is ready are remembered for each source and carried out by the
// time open() returns. A stop takes back the waiting request, so source 2 must not be heard.
TEST_F(SdlAudio, WhatSourcesAskedForWhileTheDeviceOpenedStartsOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::MixerAudio m(files().dir());
    m.open_in_background();
    m.play(1, tune, true, 1, false);
    m.play(2, tune, true, 1, false);
    m.stop(2);
    m.play(4, tune, true, 1, true);
    ASSERT_TRUE(m.open()) << "waits for the opening thread and takes the device over";
    EXPECT_EQ(m.playing_channels(1).size(), 1u);
    EXPECT_TRUE(m.playing_channels(2).empty()) << "stopped before the device was open";
    // Source 4 asked for music with its last argument, so it is found through music_source()
    // instead of among the channels.
    EXPECT_EQ(m.music_source(), 4u);
}

TEST_F(SdlAudio, AtExitTheSoundStopsAndTheDeviceIsLeftOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::sdl::MixerAudio m(files().dir());
        ASSERT_TRUE(m.open());
        m.play(1, tune, true, 1, false);
        m.play(2, tune, true, 1, true);
        m.leave_open_at_exit();
        EXPECT_TRUE(m.playing_channels(1).empty());
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    // The mixer object has been destroyed by now. Mix_QuerySpec returns how many times the device
    // is open, so 1 shows that the destructor left it alone.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "not closed, for the process's exit to do";
    // The test closes what the mixer left open, so that later tests do not start with a device
    // already open.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SdlAudio, MusicPlaysOnAcrossSceneLoadsWhileItsObjectSurvives) {
    // Sets the dummy driver before the platform's own mixer opens. All the checks below are on the
    // platform's mixer, not on this one.
    Audio audio;
    engine::sdl::SdlPlatform platform(files().dir());
    platform.mixer().open();
    game::register_game_scripts();
    engine::EngineConfig config;
    config.assets = files().dir();
    config.inline_scenes = {{0, test::scene_with("")}, {1, test::scene_with("")}};
    // Declared after the platform it points to, so it is destroyed first.
    engine::Engine e(config, &platform);
    ASSERT_EQ(e.load_scene_now(0), std::nullopt);

    engine::GameObject& keeper = e.create_object("BgSound");
    auto& music = keeper.add<engine::SoundSource>();
    music.clip = tune;
    music.loop = music.music = true;
    music.play();
    // Only this object is marked to survive a scene load. The hum is left unmarked as the
    // counterpart that must fall silent.
    e.keep_alive(keeper);
    auto& hum = e.create_object("Extractor").add<engine::SoundSource>();
    hum.clip = beep;
    hum.loop = true;
    hum.play();
    // Copied now because the scene load destroys the hum's object, and the reference must not be
    // used after that. The music's component lives on, so it can still be asked for its id.
    const auto hum_id = hum.source_id();
    ASSERT_EQ(platform.mixer().playing_channels(hum_id).size(), 1u);

    ASSERT_EQ(e.load_scene_now(1), std::nullopt);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(platform.mixer().music_source(), music.source_id());
    EXPECT_TRUE(platform.mixer().playing_channels(hum_id).empty()) << "the old scene's loop ends with it";
}

TEST_F(SdlAudio, AClipNamedWavThatShipsAsOggPlaysFromTheOgg) {
    Audio audio;
    // Only the .ogg exists under this name, while the calls below ask for packed.wav. The fallback
    // is tried both as a plain sound and as music, since the two are played in different ways.
    fs::copy_file(fs::path(CHOCO_ASSETS) / "sounds/music.ogg", files().dir() / "sounds/packed.ogg",
                  fs::copy_options::overwrite_existing);
    testing::internal::CaptureStderr();
    audio.mixer.play(1, {"sounds/packed.wav"}, false, 1, false);
    audio.mixer.play(2, {"sounds/packed.wav"}, false, 1, true);
    audio.mixer.play_once(3, {"sounds/absent.wav"}, 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio.mixer.playing_channels(1).size(), 1u);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(told.find("packed"), std::string::npos) << told;
    EXPECT_NE(told.find("absent.wav"), std::string::npos) << "a sound that is in neither form is still told: " << told;
    audio.mixer.stop(2);
}

TEST_F(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // SDL finds no driver by this name, so opening fails as it would on a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::sdl::MixerAudio mixer(files().dir());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mixer.open());
    // Opened twice, and then used like a working mixer: none of these calls may fail or repeat the
    // message.
    EXPECT_FALSE(mixer.open());
    mixer.play(1, tune, true, 1, true);
    mixer.play_once(1, beep, 1);
    mixer.stop(1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("runs silent"), std::string::npos) << told;
    EXPECT_EQ(told.find("runs silent"), told.rfind("runs silent")) << told;
    // The environment belongs to the whole process, so the dummy driver is put back for the tests
    // that follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// ---------------------------------------------------------------------------
// Input events
// ---------------------------------------------------------------------------

struct Events {
    // Must stay above the feeder, which is built with a reference to it: members are initialised
    // in the order they are declared.
    engine::Input input;
    engine::sdl::InputFeeder feeder{input};
    // A 1000x1000 window: the frame is 562 px high, from y = 219.
    engine::sdl::ScreenMap map{engine::sdl::letterbox(1000, 1000), 1000, 1000, 1000, 1000};

    // The mouse id defaults to 0, an ordinary mouse. Passing SDL_TOUCH_MOUSEID makes the event one
    // that SDL derives from a touch.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
        else e.button = {type, 0, 0, which, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        feeder.handle(e, map);
    }
    // Takes x and y as fractions of the window, as SDL reports fingers: 0.5 is pixel 500 here.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feeder.handle(e, map);
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.scancode = code;
        feeder.handle(e, map);
    }
    // Ends the running frame and begins the next, in which the events fed so far can be read. A
    // test therefore calls it after its events and before its checks.
    void frame() {
        input.end_frame();
        input.begin_frame();
    }
};

TEST(SdlInput, MouseGoesThroughTheLetterboxAndTouchMouseIsIgnored) {
    Events ev;
    // Row 219 is the first row of the picture, so it maps to the top of the logical screen, y =
    // 720, and 500 * 1280 / 1000 gives x = 640.
    ev.mouse(SDL_MOUSEBUTTONDOWN, 500, 219);  // top centre of the frame
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button_down(0));
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1);
    EXPECT_NEAR(ev.input.mouse_position().y, 720, 1);
    // SDL repeats touches as mouse events under this id. The feeder already turns fingers into the
    // mouse itself, so taking these too would count a touch twice.
    ev.mouse(SDL_MOUSEBUTTONUP, 500, 219, SDL_TOUCH_MOUSEID);
    ev.mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0)) << "an emulated release from a touch is not a mouse release";
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1);
}

TEST(SdlInput, FirstFingerIsAlsoMouseButtonZeroAndEveryFingerATouch) {
    Events ev;
    // SDL's finger ids can be any numbers. The input hands out its own small ones in order of
    // arrival, so 77 becomes 0 and 91 becomes 1.
    ev.finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    ev.finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.multi_touch_enabled());
    ASSERT_EQ(ev.input.touch_count(), 2);
    EXPECT_EQ(ev.input.touch(0).finger_id, 0);
    EXPECT_EQ(ev.input.touch(1).finger_id, 1);
    EXPECT_EQ(ev.input.touch(0).phase, engine::TouchPhase::Began);
    EXPECT_NEAR(ev.input.touch(0).position.x, 640, 1);
    EXPECT_NEAR(ev.input.touch(0).position.y, 360, 1);
    EXPECT_TRUE(ev.input.mouse_button_down(0));
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1) << "the mouse follows the first finger only";

    ev.finger(SDL_FINGERUP, 91, 0.25f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0)) << "the second finger lifting leaves the first held";
    // A lifted finger stays in the list for one frame with the phase Ended, which is why it can
    // still be found here. Only the frame after that drops it, as the last check shows.
    EXPECT_EQ(ev.input.find_touch(1)->phase, engine::TouchPhase::Ended);
    ev.finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button_up(0));
    ev.frame();
    EXPECT_EQ(ev.input.touch_count(), 0);
}

TEST(SdlInput, AThumbOnABarLeavesTheNextFingerInThePictureToPressAndDrag) {
    Events ev;
    // 0.1 of 1000 is row 100, above the picture's first row at 219.
    ev.finger(SDL_FINGERDOWN, 77, 0.5f, 0.1f);  // in the top bar
    ev.frame();
    EXPECT_EQ(ev.input.touch_count(), 0);
    EXPECT_FALSE(ev.input.mouse_button(0));
    ev.finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f);
    ev.frame();
    ASSERT_EQ(ev.input.touch_count(), 1);
    // The thumb on the bar used up number 0 even though it never became a touch, so this finger
    // has number 1 while it is the only one in the list.
    EXPECT_EQ(ev.input.touch(0).finger_id, 1);
    EXPECT_TRUE(ev.input.mouse_button_down(0)) << "the finger in the picture is the first one";
    // Row 50 is 169 rows above the picture. At 1000 / 1280 pixels to a logical unit that is about
    // 216 units, so the mouse goes to roughly y = 936 and is not held at 720.
    ev.finger(SDL_FINGERMOTION, 91, 0.5f, 0.05f);  // dragged up into the bar
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0));
    EXPECT_GT(ev.input.mouse_position().y, 720) << "followed above the picture";
}

TEST(SdlInput, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // A new input for each key, so that one key's state cannot carry over to the next.
        Events ev;
        ev.key(SDL_KEYDOWN, code);
        ev.frame();
        EXPECT_TRUE(ev.input.back_key()) << SDL_GetScancodeName(code);
        ev.key(SDL_KEYUP, code);
        ev.frame();
        EXPECT_FALSE(ev.input.back_key());
    }
}

}  // namespace
