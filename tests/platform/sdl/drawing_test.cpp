// Frames drawn by the software renderer into memory and checked pixel by
// pixel: the bars, tints, turns, depth order, sizes of SVG rasters, missing
// pictures and text labels.
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/media/draw_list.hpp"
#include "engine/media/sprite.hpp"
#include "game/flow/gate_words.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

using namespace test::sdl_backend;
using engine::Vec3;

TEST(SdlDrawing, BarsAreBlackAndTheFrameShowsTheCameraBackground) {
    Scene scene;
    auto canvas = scene.draw(1000, 1000);
    // A 16:9 frame in a 1000x1000 window is 1000 px wide and 562.5 px high, which leaves bars of
    // about 219 px above and below. Rows 100 and 900 fall in the bars and row 500 in the frame.
    expect_pixel(*canvas, 500, 100, 0x000000ff, "top bar");
    expect_pixel(*canvas, 500, 900, 0x000000ff, "bottom bar");
    expect_pixel(*canvas, 500, 500, 0x0000ffff, "frame");
}

TEST(SdlDrawing, TintMultipliesTheSpriteAndItsAlphaFadesIt) {
    Scene scene;
    auto& half = scene.sprite("half", "art/white.svg", {-3, 0, 0});
    half.tint = {1, 0, 0, 0.5f};
    auto& over = scene.sprite("over", "art/white.svg", {3, 0, 0});
    over.tint = {0, 1, 0, 1.7f};  // progress kept in alpha may pass 1
    auto canvas = scene.draw();
    // Centres at x = 640 -+ 3 * 120 px.
    expect_pixel(*canvas, 280, 360, 0x800080ff, "red at half alpha over blue");
    expect_pixel(*canvas, 1000, 360, 0x00ff00ff, "alpha above 1 drawn as 1");
    EXPECT_FLOAT_EQ(over.tint.a, 1.7f) << "the tint reads back as set";
}

TEST(SdlDrawing, TheScreenVeilLiesOverEverySpriteInsideTheFrameOnly) {
    Scene scene;
    scene.sprite("front", "art/white.svg", {0, 0, -1}).tint = {1, 0, 0, 1};
    // A fade of zero length puts the veil at its final colour straight away, so no step is needed
    // before drawing.
    scene.game.engine.veil().fade_to({0, 1, 0, 0.5f}, 0);
    auto canvas = scene.draw(1000, 1000);
    expect_pixel(*canvas, 500, 500, 0x808000ff, "green at half alpha over the red sprite");
    // The sprite is 2 units wide, about 188 px in this window, and ends near x = 406. At x = 100
    // the veil therefore lies on the blue background alone.
    expect_pixel(*canvas, 100, 500, 0x008080ff, "and over the background");
    expect_pixel(*canvas, 500, 100, 0x000000ff, "the bars stay black");
}

TEST(SdlDrawing, RotationIsTurnedInThreeDimensions) {
    struct Case {
        Vec3 turn;
        std::uint32_t top, bottom;
    };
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
        // The samples lie 60 px above and below the centre. The card reaches 120 px each way, and
        // still about 118 px when tipped to 190 degrees (120 * cos 10), so both points stay well
        // inside it.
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
        // The card is made twice as wide as high, 240x120 px, so that a quarter turn shows in its
        // outline too. Upright it covers y from 240 to 480; lying flat it would cover only 300 to
        // 420, and the sample at y = 260 would hit the background.
        scene.sprite("card", "art/halves.svg", {0, 0, 0}, turn).size = {2, 1};
        auto canvas = scene.draw();
        expect_pixel(*canvas, 610, 360, left, "left half");
        expect_pixel(*canvas, 670, 360, right, "right half");
        expect_pixel(*canvas, 610, 260, left, "the long card stands upright");
    }
    // A quarter turn about x shows the card edge on: only the background.
    Scene edge_on;
    // At 90 degrees the projected height is 240 * cos 90 = 0, so there is nothing to fill.
    edge_on.sprite("card", "art/halves.svg", {0, 0, 0}, {90, 0, 0});
    expect_pixel(*edge_on.draw(), 640, 300, 0x0000ffff, "edge on");
}

TEST(SdlDrawing, ADraggedObjectAtZeroStaysInFrontOfTheKitchen) {
    Scene scene;
    // The camera looks along +z from z = -10, so a larger z is farther away. Depth is compared
    // first and order only separates sprites at the same depth.
    auto& kitchen = scene.sprite("kitchen", "art/green.svg", {0, 0, 1});
    kitchen.order = 10;  // a high order does not bring a farther sprite forward
    kitchen.size = {4, 4};
    scene.sprite("pan", "art/white.svg", {0, 0, 0}).tint = {1, 0, 0, 1};
    auto& overlay = scene.sprite("arrow", "art/white.svg", {1.5f, 0, -1});
    overlay.tint = {0, 0, 0, 1};
    overlay.size = {0.5f, 0.5f};
    auto canvas = scene.draw();
    // The pan covers x from 520 to 760 and y from 240 to 480, and the kitchen x from 400 to 880
    // and y from 120 to 600. So x = 580 is on both, while y = 200 further down is on the kitchen
    // only.
    expect_pixel(*canvas, 580, 360, 0xff0000ff, "dragged pan over the kitchen");
    expect_pixel(*canvas, 820, 360, 0x000000ff, "overlay over the pan");
    expect_pixel(*canvas, 640, 200, 0x00ff00ff, "kitchen around the pan");
}

TEST(DrawList, EqualDepthsGoByOrderThenTreeOrder) {
    Scene scene;
    auto& e = scene.game.engine;
    // "b" is created first but has order 1, so it must come after the sprites of order 0 at the
    // same depth. Those keep tree order, with a child straight after its parent.
    scene.sprite("b", "art/white.svg", {0, 0, 0}).order = 1;
    scene.sprite("a", "art/white.svg", {0, 0, 0});
    engine::GameObject& parent = scene.sprite("parent", "art/white.svg", {0, 0, 0}).game_object();
    engine::GameObject& child = e.create_object("child", &parent);
    child.add<engine::Sprite>().image = "art/white.svg";
    scene.sprite("far", "art/white.svg", {0, 0, 2});
    // The camera stands at z = -10, so this sprite is behind it and must be left out of the list,
    // as must the inactive one below.
    scene.sprite("behind the camera", "art/white.svg", {0, 0, -11});
    scene.sprite("hidden", "art/white.svg", {0, 0, 0}).game_object().set_active(false);

    std::vector<std::string> names;
    // Draw items carry no object name, and the sprites all show the same picture, so comparing
    // paths would not tell them apart. Each item points at the image string of its own sprite, and
    // matching that address leads back to the object.
    for (const auto& item : engine::build_draw_list(e).items)
        for (const auto& o : e.objects())
            if (auto* s = o->try_get<engine::Sprite>(); s && &s->current_image() == std::get<engine::SpriteItem>(item.what).image)
                names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"far", "a", "parent", "child", "b"}));
}

TEST(SdlDrawing, SvgIsRasterisedAtTheSizeItIsShown) {
    Scene scene;
    scene.sprite("card", "art/white.svg", {0, 0, 0});
    const auto small = scene.draw(1280, 720);
    const auto large = scene.draw(2560, 1440);
    // A 2-unit sprite is 240 px across at 1280x720 and 480 px at twice that.
    EXPECT_GE(small->drawer().textures().bytes(), 240u * 240u * 4);
    // At 4 bytes a pixel, 240x240 takes 230,400 bytes and the limit is 360,000. The lower bound
    // rules out a raster that is stretched up, the upper one a raster made larger than it is
    // shown.
    EXPECT_LT(small->drawer().textures().bytes(), 300u * 300u * 4);
    EXPECT_GE(large->drawer().textures().bytes(), 480u * 480u * 4);
    // In the large window the sprite is 480 px wide around x = 1280, so its left edge is at 1040.
    // The samples at 1041 and 1038 sit close on either side, which a blurred, enlarged picture
    // would not pass.
    expect_pixel(*large, 1280 - 239, 720, 0xffffffff, "inside the left edge");
    expect_pixel(*large, 1280 - 242, 720, 0x0000ffff, "just outside it");
}

TEST(SdlDrawing, MissingPictureIsToldOnceAndNotDrawn) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard error cannot be captured under node";
#endif
    Scene scene;
    scene.sprite("ghost", "art/nowhere.svg", {0, 0, 0});
    testing::internal::CaptureStderr();
    auto canvas = scene.draw();
    // A second frame from the same canvas asks for the picture again, and the notice must not be
    // repeated.
    canvas->draw(engine::build_draw_list(scene.game.engine));
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string path = (files().dir() / "art/nowhere.svg").string();
    EXPECT_NE(told.find(path + " is missing"), std::string::npos) << told;
    EXPECT_EQ(told.find(path), told.rfind(path)) << "told once: " << told;
    expect_pixel(*canvas, 640, 360, 0x0000ffff, "background where the picture would be");
}

// Each language's words of the grown-up check, as code points.
std::vector<Uint32> code_points(const std::string& utf8) {
    std::vector<Uint32> points;
    // Decodes UTF-8 by hand and expects well-formed input, since continuation bytes are read
    // without checking that they are there.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow, and the mask below keeps its
        // payload: 5 bits with one following, 4 with two, 3 with three. For C3 A9, extra is 1, C3
        // & 1F gives 3, and (3 << 6) | 29 gives E9, which is U+00E9.
        const int extra = byte < 0x80 ? 0 : byte < 0xe0 ? 1 : byte < 0xf0 ? 2 : 3;
        Uint32 point = extra == 0 ? byte : byte & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3f);
        points.push_back(point);
        // Steps over the lead byte and its continuation bytes, so i is always at the start of a
        // character.
        i += std::size_t(extra) + 1;
    }
    return points;
}

TEST(SdlDrawing, TheFontsCarryEveryLetterOfTheGrownUpCheckInEachLanguage) {
    std::vector<std::string> fonts = {CHOCO_FONT};
#ifdef CHOCO_PAGE_FONT
    fonts.push_back(CHOCO_PAGE_FONT);  // the web page's cut-down copy
#endif
    ASSERT_EQ(TTF_Init(), 0);
    for (const std::string& path : fonts) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        for (const game::GateWords& words : game::gate_languages()) {
            // The comma and space are checked along with the words. The first string is wrapped
            // because two plain char pointers cannot be added.
            std::string all = std::string(words.title) + words.tap + ", ";
            for (const char* digit : words.digits) all += digit;
            for (Uint32 point : code_points(all))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, point)) << path << ", " << words.code << ": U+" << std::hex << point;
            int width = 0, height = 0;
            // Carrying the glyphs is not enough: the title must also measure without an error and
            // come out wider than nothing.
            EXPECT_EQ(TTF_SizeUTF8(font, words.title, &width, &height), 0);
            EXPECT_GT(width, 0) << words.code;
        }
        // SDL_ttf needs its fonts closed before TTF_Quit.
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(SdlDrawing, TextLabelIsDrawnInItsColour) {
    Scene scene;
    scene.yellow_stems();
    auto canvas = scene.draw();
    int yellow = 0;
    // Each comparison adds 0 or 1. Only pixels of the exact label colour count, so the blended
    // edges of the letters do not.
    for (int x = 500; x < 780; ++x) yellow += canvas->pixel(x, 360) == 0xffff00ff;
    EXPECT_GT(yellow, 40) << "stems of the letters across the middle row";
}

TEST(SdlDrawing, AnOutlinedLabelHasARingOfItsOutlineColourRoundLettersOfItsOwnColour) {
    struct Case {
        float outline_width;
        bool ring;
    };
    for (const Case c : {Case{0.06f, true}, Case{0, false}}) {
        Scene scene;
        engine::Text& text = scene.yellow_stems();
        // The outline colour is red in both cases, so the width alone decides whether a ring
        // appears.
        text.outline = {1, 0, 0, 1};
        text.outline_width = c.outline_width;
        auto canvas = scene.draw();
        int yellow = 0, red = 0;
        for (int x = 480; x < 800; ++x) {
            yellow += canvas->pixel(x, 360) == 0xffff00ff;
            red += canvas->pixel(x, 360) == 0xff0000ff;
        }
        EXPECT_GT(yellow, 40) << "width " << c.outline_width << ": the letters keep their colour";
        // Compares two truth values, so it checks both ways: more than 64 red pixels along the row
        // with an outline, and no more than 64 when the width is 0.
        EXPECT_EQ(red > 8 * 2 * 4, c.ring) << "width " << c.outline_width << ": both sides of every stem";
    }
}

}  // namespace
