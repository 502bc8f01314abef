/*
 * Writes small pictures and sounds to a temporary folder, draws scenes that use them into memory,
 * and compares the resulting pixels. The files are shared by the whole process, while each scene
 * has its own game. A drawing shows the scene as it stands at that moment, so objects have to be
 * added and changed before the draw call.
 */
#include "tests/support/sdl_backend_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/media/camera.hpp"
#include "engine/media/draw_list.hpp"

namespace test::sdl_backend {

// The folder is made in the initialiser list because both writers below open their files inside
// `dir_`.
TestFiles::TestFiles() : dir_(new_folder()) {
    fs::create_directories(dir_ / "art");
    fs::create_directories(dir_ / "sounds");
    svg("art/white.svg", R"(<rect width="100" height="100" fill="#ffffff"/>)");
    // Red top half, green bottom half.
    svg("art/halves.svg", R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#00ff00"/>)");
    svg("art/green.svg", R"(<rect width="100" height="100" fill="#00ff00"/>)");
    wav("sounds/beep.wav", 0.5);
    wav("sounds/tune.wav", 2.0);
}

TestFiles::~TestFiles() { fs::remove_all(dir_); }

// Named by mkdtemp: under node every process has the same id.
fs::path TestFiles::new_folder() {
    // mkdtemp replaces the six X characters in place, so it needs this writable string, and the
    // finished name is then read back from it.
    std::string name = (fs::temp_directory_path() / "choco_sdl_XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the test files in " + fs::temp_directory_path().string());
    return name;
}

void TestFiles::svg(const char* name, const char* body) {
    std::ofstream(dir_ / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                               << body << "</svg>";
}

// 16-bit mono PCM at 22050 Hz: a quiet square wave.
void TestFiles::wav(const char* name, double seconds) {
    // Two bytes a sample: 0.5 s gives 11025 samples and 22050 bytes.
    const std::uint32_t rate = 22050, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
    std::ofstream out(dir_ / name, std::ios::binary);
    // Both helpers write the bytes in the host's own order, which matches the little-endian fields
    // of a WAV file on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte start: 36 bytes of remaining header plus the
    // data, so 22086 for the half-second sound.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i / 50) % 2 ? 3000 : -3000));
}

// Built at the first call rather than at program start; its destructor removes the folder at
// normal exit.
const TestFiles& files() {
    static TestFiles f;
    return f;
}

Scene::Scene() {
    // The member `game` is already built when this body runs, but no canvas exists yet. The last
    // argument replaces values already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game.load(0);
    // Opaque blue differs from the white, red, green and yellow that the tests draw, so an
    // uncovered pixel can be told apart.
    game.find("Main Camera").get<engine::Camera>().background = {0, 0, 1, 1};
}

engine::Sprite& Scene::sprite(const char* name, const char* image, engine::Vec3 at, engine::Vec3 turn) {
    engine::GameObject& o = game.engine.create_object(name);
    o.set_position(at);
    o.set_local_rotation(turn);
    auto& s = o.add<engine::Sprite>();
    s.image = image;
    s.size = {2, 2};
    return s;
}

engine::Text& Scene::yellow_stems() {
    auto& text = game.engine.create_object("label").add<engine::Text>();
    text.text = "IIIIIIII";
    text.font_size = 1;
    text.color = {1, 1, 0, 1};
    return text;
}

std::unique_ptr<engine::sdl::OffscreenCanvas> Scene::draw(int width, int height) {
    auto canvas = std::make_unique<engine::sdl::OffscreenCanvas>(files().dir(), CHOCO_FONT, width, height);
    canvas->draw(engine::build_draw_list(game.engine));
    return canvas;
}

// Rows are compared one by one because the pitch may include padding whose bytes mean nothing. The
// comparison takes four bytes a pixel, so both surfaces need a 32-bit format.
bool same_pixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + std::ptrdiff_t(y) * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + std::ptrdiff_t(y) * b.pitch, std::size_t(a.w) * 4) != 0)
            return false;
    return true;
}

std::string hex(std::uint32_t rgba) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// Compares the three upper bytes and leaves out the lowest one, alpha. For an expected 00ff00ff, a
// pixel of 02fd00ff passes with differences of 2, 2 and 0, while 04ff00ff fails on red.
void expect_pixel(const engine::sdl::OffscreenCanvas& canvas, int x, int y, std::uint32_t expected, const char* what) {
    const std::uint32_t got = canvas.pixel(x, y);
    for (int shift = 8; shift < 32; shift += 8) {
        const int g = int((got >> shift) & 0xff), e = int((expected >> shift) & 0xff);
        EXPECT_LE(std::abs(g - e), 3) << what << " at (" << x << ", " << y << "): expected " << hex(expected) << ", got " << hex(got);
    }
}

}  // namespace test::sdl_backend
