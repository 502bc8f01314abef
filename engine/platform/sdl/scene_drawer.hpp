#pragma once
// Draws a frame's draw list with an SDL renderer: the letterbox bars, the
// camera's background, then every item back to front as textured triangles
// (SDL_RenderGeometry), so that rotation angles turned in 3D and projected
// by the orthographic camera show on screen: a sprite turned 190 degrees
// about x is seen upside down. Tints multiply the picture through the
// vertex colours and are clamped to 0..1 only here.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/changed_area.hpp"
#include "engine/platform/sdl/label_cache.hpp"
#include "engine/platform/sdl/letterbox.hpp"
#include "engine/platform/sdl/report_once.hpp"
#include "engine/platform/sdl/surround.hpp"
#include "engine/platform/sdl/texture_cache.hpp"

namespace engine::sdl {

class SceneDrawer {
public:
    // A window streams its pictures; screenshots and tests draw exact ones
    // (see TextureCache).
    SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& assets, const std::filesystem::path& font,
                TextureCache::Mode mode = TextureCache::Mode::exact, RasterDiskCache disk = {});

    // Fills the whole output: the frame inside the viewport; outside it
    // black bars, or with the surround on the scene's backdrop shown on
    // past the frame's edges (see surround.hpp).
    void draw(const DrawList& list, const Viewport& viewport);
    void set_surround(bool on) { surround_ = on; }
    // The whole output in one colour with a picture in the middle, two
    // thirds of the shorter side across: a card shown instead of the game.
    void draw_card(const std::string& image, const Color& background);
    // For an output that keeps its pixels from frame to frame (a window
    // drawn in software): only the part that changed is drawn again, to the
    // same pixels (see changed_area.hpp).
    void set_redraw_changes_only(bool on) { redraw_changes_only_ = on; }
    // The next frame is drawn whole, whatever changed.
    void redraw_all() { marks_.drawn = false; }
    // Output pixels the last frame drew (all of them for a whole redraw).
    std::int64_t pixels_drawn() const { return pixels_drawn_; }
    // The parts the last frame drew, or none when it drew the whole output.
    const std::vector<SDL_Rect>* parts_drawn() const { return parts_drawn_ ? &*parts_drawn_ : nullptr; }
    // The window changed size: pictures are rasterised again at the new size.
    void drop_rasters();

    // The pictures a frame shows, as first asked for: to start making them
    // before there is a renderer (see RasterBatch), the largest first.
    // Objects out of view or wholly transparent are left for later.
    static std::vector<PictureKey> pictures_for(const DrawList& list, const Viewport& viewport);
    void adopt(RasterBatch& batch) { textures_.adopt(batch); }
    void adopt(std::unique_ptr<RasterBatch> batch) { textures_.adopt(std::move(batch)); }
    // Frames show what is ready, leaving out pictures not made yet (see
    // TextureCache); off, each frame waits for every picture it shows.
    void show_what_is_ready(bool on) { textures_.show_what_is_ready(on); }
    bool last_frame_whole() const { return textures_.last_frame_whole(); }

    const TextureCache& textures() const { return textures_; }

private:
    struct Projection {
        Vec3 eye;
        float half_width, half_height;
        Viewport viewport;
        float pixels_per_unit;
        SDL_Rect shown;  // output pixels where drawing shows: the frame, or a band of the surround
        SDL_FPoint to_screen(const Vec3& world) const;
    };

    // Output pixels a sprite's picture covers before any turn.
    static std::pair<int, int> shown_size(const SpriteItem& sprite, const Projection& p);
    static int shown_size(const ParticleItem& particle, const Projection& p);
    static Projection projection(const DrawList& list, const Viewport& viewport);
    // Bottom left, bottom right, top right, top left, in the world.
    using Corners = std::array<Vec3, 4>;
    static Corners corners_of(const SpriteItem& sprite);
    static Corners corners_of(const ParticleItem& particle);
    static bool in_view(const Corners& corners, const Projection& p);
    static bool seen(const Corners& corners, const Color& tint, const Projection& p);
    struct Requests {
        std::vector<TextureCache::Request> seen, unseen;
    };
    static Requests requests(const DrawList& list, const Projection& p);
    // A picture (none: a plain colour) over four world corners.
    struct Quad {
        Picture picture;
        Corners corners;
        Color color;
        bool backdrop = false;
    };
    // How a quad lands on the output: copied one to one, scaled, flipped,
    // turned a quarter, or drawn as two triangles.
    enum class Shape { one_to_one, scaled, flipped, quarter_turned, triangles };
    static Shape shape_of(SDL_Texture* texture, const SDL_FPoint (&at)[4]);
    // The rectangle an upright quad covers, and the whole pixels a one-to-one
    // copy of it lands on.
    static SDL_FRect upright_rect(const SDL_FPoint (&at)[4]);
    static SDL_Rect copied_rect(SDL_Texture* texture, const SDL_FRect& rect);
    // Drawn first, the quad leaves nothing of the background showing in the area.
    static bool hides(const Quad& quad, const Projection& p, const SDL_Rect& area);
    // What the renderer is given for the quad, as far as it decides the
    // pixels: a one-to-one copy in whole pixels; in software also scaled
    // copies and triangles; the rest as placed.
    std::array<float, 8> landing(Shape shape, SDL_Texture* texture, const SDL_FPoint (&at)[4]) const;
    // The frame's quads in drawing order, their pictures fetched.
    void collect_quads(const DrawList& list, const Projection& p);
    std::optional<Quad> sprite_quad(const SpriteItem& sprite, const Projection& p);
    void add_text(const TextItem& text, const Projection& p);
    void add_label(const TextItem& text, int pixel_size, int outline, const Color& colour, float scale,
                   const Projection& p);
    void add_particle(const ParticleItem& particle, const Projection& p);
    FrameMarks marks_of(const DrawList& list, const Viewport& viewport, const Projection& p) const;
    // The background, the quads and the veil, clipped to the part (the
    // whole frame, or a part drawn again).
    void draw_part(const DrawList& list, const Projection& p, const SDL_Rect& part, bool whole);
    void draw_sprite(const SpriteItem& sprite, const Projection& p);
    // The backdrop mirrored into each band round the frame, plain colours
    // past its reach.
    void draw_surround(const DrawList& list, const Projection& p);
    // Over the area, or the whole target when it is null.
    void draw_veil(const Color& veil, const SDL_Rect* area);
    // Two triangles over the quad of four world corners (bottom left, bottom
    // right, top right, top left); a null texture fills it with the colour.
    void draw_quad(const Quad& quad, const Projection& p);

    SDL_Renderer* renderer_;
    ReportOnce report_;
    TextureCache textures_;
    LabelCache labels_;
    bool surround_ = false;
    bool redraw_changes_only_ = false;
    bool in_whole_pixels_ = false;  // SDL's software renderer: see landing()
    std::vector<Quad> quads_;
    FrameMarks marks_;  // of the frame on the output
    std::int64_t pixels_drawn_ = 0;
    std::optional<std::vector<SDL_Rect>> parts_drawn_;
};

}  // namespace engine::sdl
