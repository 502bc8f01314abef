// A window drawn in software draws again, each frame, only the part of the
// picture that changed. Played through real stages at several window
// shapes, every frame it keeps is, to the pixel, the frame drawn whole;
// and on the idle title it draws only the few buttons that breathe.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/media/draw_list.hpp"
#include "tests/support/sdl_backend_fixture.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::sdl::OffscreenCanvas;

struct Case {
    int scene, width, height;
    bool surround;
    int every = 5;  // frames between two drawn
};

// Plays the stage's normal play and draws every few frames (or every one) twice, on a
// canvas that redraws what changed since the frame it drew last and on one
// that draws whole, and compares them.
void play_and_compare(const Case& c) {
    test::StageFixture stage(c.scene, c.scene + 1, false);
    OffscreenCanvas changes(CHOCO_ASSETS, CHOCO_FONT, c.width, c.height);
    OffscreenCanvas whole(CHOCO_ASSETS, CHOCO_FONT, c.width, c.height);
    changes.drawer().set_redraw_changes_only(true);
    for (OffscreenCanvas* canvas : {&changes, &whole}) canvas->drawer().set_surround(c.surround);
    const std::string where = "scene " + std::to_string(c.scene) + " at " + std::to_string(c.width) + "x" +
                              std::to_string(c.height);
    long frames = 0, differing = 0, redrawn_in_part = 0;
    const auto draw_frame = [&] {
        if (++frames % c.every != 0 || differing > 0) return;
        const engine::DrawList list = engine::build_draw_list(stage.game.engine);
        changes.draw(list);
        whole.draw(list);
        if (changes.drawer().pixels_drawn() < std::int64_t(c.width) * c.height) ++redrawn_in_part;
        if (auto at = changes.first_difference(whole)) {
            ++differing;
            ADD_FAILURE() << where << ", frame " << frames << ": pixel " << at->first << "," << at->second << " is "
                          << test::sdl_backend::hex(changes.pixel(at->first, at->second)) << ", drawn whole "
                          << test::sdl_backend::hex(whole.pixel(at->first, at->second));
        }
    };
    EXPECT_TRUE(test::play_autoplay(stage.game, c.scene, {}, draw_frame)) << where;
    EXPECT_GT(redrawn_in_part, 0) << where << ": every frame was drawn whole";
}

TEST(RedrawChangesOnly, EveryFrameIsTheFrameDrawnWhole) {
    for (const Case c : {Case{0, 1280, 720, false}, Case{4, 844, 390, true}, Case{8, 1024, 768, true},
                         Case{3, 1280, 720, false},
                         // Frame after frame, things that move by less than a pixel.
                         Case{0, 1280, 720, false, 1}})
        play_and_compare(c);
}

TEST(RedrawChangesOnly, TheIdleTitleDrawsOnlyItsBreathingButtons) {
    test::StageFixture title(0, 1, true);
    OffscreenCanvas canvas(CHOCO_ASSETS, CHOCO_FONT);
    canvas.drawer().set_redraw_changes_only(true);
    title.driver().run_for(1);  // the title's opening moves
    std::int64_t drawn = 0;
    const int frames = 60;
    for (int frame = 0; frame <= frames; ++frame) {
        title.driver().step();
        canvas.draw(engine::build_draw_list(title.game.engine));
        if (frame > 0) drawn += canvas.drawer().pixels_drawn();
    }
    const double share = double(drawn) / frames / (1280.0 * 720.0);
    EXPECT_GT(share, 0) << "the buttons' breathing was never drawn";
    EXPECT_LT(share, 0.2) << "on average " << share * 100 << " % of the picture drawn again a frame";
}

}  // namespace
