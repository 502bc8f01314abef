// Telling when OpenGL is drawn in software: the renderer names of software
// rasterisers, and what the environment and the device files say.
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/software_gl.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

using namespace test::sdl_backend;

// The last row is a hardware card whose name also carries "LLVM 15.0.6", so a match on LLVM alone
// would fail here; llvmpipe has to be told by its own name.
TEST(SoftwareGl, RendererNamesOfSoftwareRasterisersAreKnown) {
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
// On these platforms the "no card" row expects no result: an empty device directory tells nothing
// there.
constexpr bool looks_for_a_card = false;
#endif

TEST(SoftwareGl, ExpectedFromTheEnvironmentOrAMissingGraphicsDevice) {
    // Two made-up device directories take the place of the real one, so the outcome does not
    // depend on the machine that runs the test.
    const fs::path with_card = files().dir() / "dev_with_card", without = files().dir() / "dev_without";
    fs::create_directories(with_card / "dri");
    std::ofstream(with_card / "dri" / "renderD128");
    // The dri directory exists here too, but empty: a card is told by a device file inside it, not
    // by the directory.
    fs::create_directories(without / "dri");
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path dev;
        bool expected;
    };
    const Case cases[] = {
        {"a card", {}, with_card, false},
        {"no card", {}, without, looks_for_a_card},
        {"asked for by the environment", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, with_card, true},
        {"switched off in the environment", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, with_card, false},
        {"a software gallium driver", {{"GALLIUM_DRIVER", "llvmpipe"}}, with_card, true},
    };
    for (const Case& c : cases) {
        // Answers from the row's own map and gives null for an unset name, as the C function does.
        // The returned pointer stays valid because the map outlives the call.
        const auto getenv = [&](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(engine::sdl::software_gl_expected(getenv, c.dev.string()).has_value(), c.expected) << c.what;
    }
}

}  // namespace
