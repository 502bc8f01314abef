/*
 * Turns a draw list into SDL calls, either for the whole output or just for the parts that differ
 * from the last frame. Each item in view becomes one or more quads in world units, kept in quads_
 * in list order, and these serve both to work out what changed and to paint. The shape a quad
 * takes on screen decides how it is copied; marks_of(), hides() and draw_quad() share the same
 * helpers for this, so a change to one must hold for the others. Pictures come from textures_ and
 * text from labels_, and both are told when a frame ends.
 */
#include "engine/platform/sdl/scene_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/sdl/window.hpp"

namespace engine::sdl {

namespace {

// Values outside 0 to 1 are clamped first, so the cast cannot wrap: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 channel(float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color clamped(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// World length of a local axis of the object, its scale included.
float axis_length(const Mat4& world, const Vec3& axis) { return length(world.transform_vector(axis)); }

}  // namespace

// World y grows upwards and screen y downwards, hence the swapped sign in the second line. In a
// viewport 800 wide starting at 0, a point at eye.x lands at 400 and one at eye.x + half_width at
// 800. Depth plays no part.
SDL_FPoint SceneDrawer::Projection::to_screen(const Vec3& world) const {
    return {float(viewport.x) + ((world.x - eye.x) / (2 * half_width) + 0.5f) * float(viewport.w),
            float(viewport.y) + (0.5f - (world.y - eye.y) / (2 * half_height)) * float(viewport.h)};
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& assets, const std::filesystem::path& font,
                         TextureCache::Mode mode, RasterDiskCache disk)
    : renderer_(renderer),
      textures_(renderer, assets, report_, mode, std::move(disk)),
      labels_(renderer, font, report_),
      in_whole_pixels_(is_software_renderer(renderer)) {}

void SceneDrawer::drop_rasters() {
    textures_.clear();
    labels_.clear();
}

void SceneDrawer::draw(const DrawList& list, const Viewport& viewport) {
    const SDL_Rect frame{viewport.x, viewport.y, viewport.w, viewport.h};
    const Projection p = projection(list, viewport);
    // The order matters from here on: the pictures are asked for before collect_quads() fetches
    // them, and marks_of() reads the quads that collect_quads() leaves. Without a camera quads_
    // stays empty, and the frame is its background and veil alone.
    quads_.clear();
    if (list.has_camera) {
        const Requests wanted = requests(list, p);
        textures_.prefetch(wanted.seen);
        textures_.prefetch_later(wanted.unseen);
        collect_quads(list, p);
    }
    FrameMarks now = marks_of(list, viewport, p);
    std::optional<std::vector<SDL_Rect>> parts;
    if (redraw_changes_only_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        // The surround counts as shown only if the frame leaves some of the output uncovered.
        const bool surround_shown = surround_ && list.has_camera && !same_rect(frame, SDL_Rect{0, 0, width, height});
        parts = changed_area(marks_, now, frame, surround_shown);
    }
    // Replaced only after changed_area() has compared the last frame's marks with the new ones.
    marks_ = std::move(now);
    marks_.drawn = true;

    // No value means that everything is drawn again. An empty list is a different case: nothing
    // changed, so the loop below draws nothing and pixels_drawn_ stays 0.
    if (!parts) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        pixels_drawn_ = std::int64_t(width) * height;
        // draw_surround() sets no blend mode before its fills and relies on this one.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (surround_ && list.has_camera) draw_surround(list, p);
        draw_part(list, p, frame, true);
    } else {
        pixels_drawn_ = 0;
        for (const SDL_Rect& part : *parts) {
            pixels_drawn_ += std::int64_t(part.w) * part.h;
            draw_part(list, p, part, false);
        }
    }
    parts_drawn_ = std::move(parts);
    textures_.end_frame();
    labels_.end_frame();
}

void SceneDrawer::draw_card(const std::string& image, const Color& background) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Color c = clamped(background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    // The picture is a centred square, two thirds of the output's shorter side: at 1280 by 720 the
    // side is 480 and its corner lies at (400, 120). The lower limit of 1 keeps a tiny output from
    // asking for an empty raster.
    const int side = std::max(1, std::min(width, height) * 2 / 3);
    if (const Picture picture = textures_.get(image, side, side)) {
        // Blend mode and modulation stay with a texture between draws, so what draw_quad() may
        // have left on it is set anew here.
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture.texture, 255);
        const SDL_Rect at{(width - side) / 2, (height - side) / 2, side, side};
        SDL_RenderCopy(renderer_, picture.texture, nullptr, &at);
    }
    textures_.end_frame();
    // The output no longer shows the last frame.
    marks_.drawn = false;
    parts_drawn_.reset();
}

void SceneDrawer::draw_part(const DrawList& list, const Projection& p, const SDL_Rect& part, bool whole) {
    // Nothing spills into the bars, nor out of the part drawn again.
    SDL_RenderSetClipRect(renderer_, &part);
    // The background can be left out when the backmost quad overwrites the whole part anyway. Just
    // the first quad is tested, as a later one may have others beneath it that were drawn for
    // nothing but are still drawn.
    if (quads_.empty() || !hides(quads_.front(), p, part)) {
        const SDL_Color bg = clamped(list.background);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &part);
    }
    for (const Quad& quad : quads_) draw_quad(quad, p);
    // A part drawn again keeps its clip, so the veil's fill of the whole target reaches that part
    // alone. For a whole frame the clip goes first: with a surround the veil must reach past the
    // frame, and without one it is given the frame's rectangle.
    if (whole) SDL_RenderSetClipRect(renderer_, nullptr);
    // The veil lies over everything that shows the scene, the surround included.
    draw_veil(list.veil, surround_ || !whole ? nullptr : &part);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Quads are painted in the order they are added, so the list runs from back to front. A sprite
// that is out of view or has no picture adds none, while a text with an outline adds two.
void SceneDrawer::collect_quads(const DrawList& list, const Projection& p) {
    for (const DrawItem& item : list.items) {
        if (const auto* s = std::get_if<SpriteItem>(&item.what)) {
            if (auto quad = sprite_quad(*s, p)) quads_.push_back(*quad);
        } else if (const auto* t = std::get_if<TextItem>(&item.what)) {
            add_text(*t, p);
        } else {
            add_particle(std::get<ParticleItem>(item.what), p);
        }
    }
}

FrameMarks SceneDrawer::marks_of(const DrawList& list, const Viewport& viewport, const Projection& p) const {
    FrameMarks marks;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const DrawList::Fill& fill = list.surround;
    std::size_t n = 0;
    // The running index n fills marks.whole: eight numbers here, then six colours. Adding an entry
    // to either list needs room for it in that array.
    for (float number : {float(viewport.x), float(viewport.y), float(viewport.w), float(viewport.h), float(width),
                         float(height), float(list.has_camera), float(surround_)})
        marks.whole[n++] = number;
    for (const Color& c : {list.background, fill.top, fill.bottom, fill.left, fill.right, list.veil}) {
        const SDL_Color clamp = clamped(c);
        marks.whole[n++] = float(clamp.r << 24 | clamp.g << 16 | clamp.b << 8 | clamp.a);
    }
    marks.pictures = textures_.changes();
    marks.quads.reserve(quads_.size());
    for (const Quad& quad : quads_) {
        QuadMark mark;
        SDL_FPoint at[4];
        // Starting from infinities lets the first corner set all four limits.
        float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            at[i] = p.to_screen(quad.corners[i]);
            left = std::min(left, at[i].x), right = std::max(right, at[i].x);
            top = std::min(top, at[i].y), bottom = std::max(bottom, at[i].y);
        }
        const SDL_Color c = clamped(quad.color);
        const Shape shape = shape_of(quad.picture.texture, at);
        mark.texture = quad.picture.texture;
        mark.shape = int(shape);
        mark.corners = landing(shape, quad.picture.texture, at);
        mark.colour = {c.r, c.g, c.b, c.a};
        mark.backdrop = quad.backdrop;
        // A wholly transparent quad is never drawn, so it counts as exact whatever its shape.
        mark.exact = c.a == 0 || shape == Shape::one_to_one;
        // A pixel or two past the corners for the renderer's rounding.
        constexpr int margin = 2;
        // Corners that are not numbers leave the limits at their infinities and fail this test, so
        // they are never cast to int. Otherwise the box is rounded outwards: from 10.3 to 20.6
        // gives x = 8 and a width of 21 + 2 - 8 = 15. Quads that fail, and transparent ones, keep
        // the default bounds.
        if (c.a > 0 && left < right + 1 && top < bottom + 1) {
            const int x = int(std::floor(left)) - margin, y = int(std::floor(top)) - margin;
            mark.bounds = {x, y, int(std::ceil(right)) + margin - x, int(std::ceil(bottom)) + margin - y};
        }
        marks.quads.push_back(mark);
    }
    return marks;
}

// Paints what lies outside the frame: first the plain fills, then the mirrored bands. It runs
// before draw_part(), which paints the frame itself.
void SceneDrawer::draw_surround(const DrawList& list, const Projection& p) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Surround surround = surround_of(p.viewport, width, height);
    const DrawList::Fill& fill = list.surround;
    for (const auto& [rect, colour] : {std::pair{surround.beyond.left, fill.left}, std::pair{surround.beyond.right, fill.right},
                                       std::pair{surround.beyond.top, fill.top}, std::pair{surround.beyond.bottom, fill.bottom}}) {
        const SDL_Color c = clamped(colour);
        // Alpha only switches a fill on or off here: any value above 0 is painted as the full
        // colour.
        if (c.a == 0 || rect.w <= 0 || rect.h <= 0) continue;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &rect);
    }
    // Each band shows the world mirrored at the frame's edge next to it.
    const float left = p.eye.x - p.half_width, right = p.eye.x + p.half_width;
    const float bottom = p.eye.y - p.half_height, top = p.eye.y + p.half_height;
    // Scaling by -1 and then moving by twice the edge maps x to 2 * edge - x. With the left edge
    // at -8, a point at -7, one unit inside, lands at -9, one unit outside. The edge itself stays
    // put, so the picture continues without a jump.
    const std::pair<SDL_Rect, Mat4> bands[] = {
        {surround.bands.left, Mat4::translation({2 * left, 0, 0}) * Mat4::scaling({-1, 1, 1})},
        {surround.bands.right, Mat4::translation({2 * right, 0, 0}) * Mat4::scaling({-1, 1, 1})},
        {surround.bands.top, Mat4::translation({0, 2 * top, 0}) * Mat4::scaling({1, -1, 1})},
        {surround.bands.bottom, Mat4::translation({0, 2 * bottom, 0}) * Mat4::scaling({1, -1, 1})},
    };
    for (const auto& [band, mirror] : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        Projection in_band = p;
        // Only the area used to test visibility changes. The viewport stays the frame's, so that
        // the mirrored world keeps its scale and position; with the frame's own area, sprites
        // reflected out of it would be skipped.
        in_band.shown = band;
        SDL_RenderSetClipRect(renderer_, &band);
        for (const DrawItem& item : list.items)
            if (const auto* sprite = std::get_if<SpriteItem>(&item.what); sprite && sprite->backdrop) {
                SpriteItem mirrored = *sprite;
                mirrored.world = mirror * sprite->world;
                // Drawn at once without joining quads_, which holds the frame's own quads for
                // painting and comparing.
                draw_sprite(mirrored, in_band);
            }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::draw_veil(const Color& veil, const SDL_Rect* area) {
    const SDL_Color c = clamped(veil);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, area);
}

// Expects the corners in the order corners_of() gives: the picture's bottom left, bottom right,
// top right, top left. On screen an unflipped picture therefore has at[0] below at[3], with the
// larger y. Without a texture there is nothing to copy, so the quad is always drawn as triangles.
SceneDrawer::Shape SceneDrawer::shape_of(SDL_Texture* texture, const SDL_FPoint (&at)[4]) {
    if (!texture) return Shape::triangles;
    constexpr float eps = 0.01f;
    const bool upright = std::abs(at[0].y - at[1].y) < eps && std::abs(at[2].y - at[3].y) < eps &&
                         std::abs(at[0].x - at[3].x) < eps && std::abs(at[1].x - at[2].x) < eps;
    if (upright) {
        // Either mirrored left to right or upside down; a half turn is both at once.
        if (at[1].x < at[0].x || at[3].y > at[0].y) return Shape::flipped;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Raster and place agree to the pixel: a one-to-one copy, no scaling.
        const bool same = std::abs(float(tw) - (at[1].x - at[0].x)) < 1 && std::abs(float(th) - (at[0].y - at[3].y)) < 1;
        return same ? Shape::one_to_one : Shape::scaled;
    }
    // A quarter turn also lands on an axis-aligned rectangle, which the
    // software renderer's geometry path would copy without turning it.
    const bool quarter_turned = std::abs(at[0].x - at[1].x) < eps && std::abs(at[2].x - at[3].x) < eps &&
                                std::abs(at[0].y - at[3].y) < eps && std::abs(at[1].y - at[2].y) < eps;
    return quarter_turned ? Shape::quarter_turned : Shape::triangles;
}

// Tells whether the quad paints over the whole area, so that nothing beneath it can show. It
// answers yes only for one-to-one copies, whose pixels copied_rect() gives exactly; for other
// shapes a no merely costs a background fill.
bool SceneDrawer::hides(const Quad& quad, const Projection& p, const SDL_Rect& area) {
    // Copied without blending, it overwrites every pixel it covers.
    if (!quad.picture.opaque || clamped(quad.color).a != 255) return false;
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = p.to_screen(quad.corners[i]);
    if (shape_of(quad.picture.texture, at) != Shape::one_to_one) return false;
    const SDL_Rect covered = copied_rect(quad.picture.texture, upright_rect(at));
    SDL_Rect both;
    return SDL_IntersectRect(&covered, &area, &both) && same_rect(both, area);
}

// Gives a positive width and height for flipped quads too, by taking the smaller coordinate and
// the absolute differences.
SDL_FRect SceneDrawer::upright_rect(const SDL_FPoint (&at)[4]) {
    return {std::min(at[0].x, at[1].x), std::min(at[0].y, at[3].y), std::abs(at[1].x - at[0].x), std::abs(at[3].y - at[0].y)};
}

// The size is the texture's own and just the position is rounded, so no pixel is resampled: a 64
// pixel wide texture on a quad from 10.6 to 75.0 is copied to x = 11, still 64 wide.
SDL_Rect SceneDrawer::copied_rect(SDL_Texture* texture, const SDL_FRect& rect) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    return {int(std::lround(rect.x)), int(std::lround(rect.y)), tw, th};
}

// The numbers by which a quad's place is compared between frames. One-to-one and scaled copies
// fill four with their rectangle and leave the rest zero; other shapes use all eight for the
// corners. In whole pixels, a scaled copy moving from x = 10.2 to 10.8 gives 10 both times, so it
// counts as unmoved.
std::array<float, 8> SceneDrawer::landing(Shape shape, SDL_Texture* texture, const SDL_FPoint (&at)[4]) const {
    // SDL's software renderer cuts a copy's rectangle and a triangle's
    // corners to whole pixels (towards zero, as a cast does); a graphics
    // card draws them where they are, between pixels too.
    const auto whole = [this](float v) { return in_whole_pixels_ ? float(int(v)) : v; };
    if (shape == Shape::one_to_one) {
        const SDL_Rect r = copied_rect(texture, upright_rect(at));
        return {float(r.x), float(r.y), float(r.w), float(r.h)};
    }
    if (shape == Shape::scaled) {
        const SDL_FRect r = upright_rect(at);
        return {whole(r.x), whole(r.y), whole(r.w), whole(r.h)};
    }
    std::array<float, 8> out;
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = shape == Shape::triangles ? whole(at[i].x) : at[i].x;
        out[2 * i + 1] = shape == Shape::triangles ? whole(at[i].y) : at[i].y;
    }
    return out;
}

void SceneDrawer::draw_quad(const Quad& quad, const Projection& p) {
    const SDL_Color c = clamped(quad.color);
    if (c.a == 0) return;
    SDL_Texture* texture = quad.picture.texture;
    // Set on each draw, since one texture may be drawn opaque for one quad and faded for the next.
    // hides() relies on the same condition.
    if (texture)
        SDL_SetTextureBlendMode(texture, quad.picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = p.to_screen(quad.corners[i]);

    // Most sprites are not turned: an axis-aligned quad is copied as a
    // rectangle, which is faster and leaves no seam along the diagonal.
    const Shape shape = shape_of(texture, at);
    if (shape == Shape::one_to_one || shape == Shape::scaled || shape == Shape::flipped) {
        const SDL_FRect rect = upright_rect(at);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (shape == Shape::one_to_one) {
            const SDL_Rect exact = copied_rect(texture, rect);
            SDL_RenderCopy(renderer_, texture, nullptr, &exact);
        } else if (shape == Shape::scaled) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
        } else {
            // The software renderer's flipping copy goes through a scratch surface.
            const int flip = (at[1].x < at[0].x ? SDL_FLIP_HORIZONTAL : 0) | (at[3].y > at[0].y ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, 0, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    if (shape == Shape::quarter_turned) {
        // The picture's x axis runs vertically on screen here, so its width is read from y and its
        // height from x. A quad covering 40 by 100 pixels gives a rectangle of 100 by 40 about the
        // same centre, which the turn stands upright again.
        const float w = std::abs(at[1].y - at[0].y), h = std::abs(at[3].x - at[0].x);
        const SDL_FPoint centre{(at[0].x + at[2].x) / 2, (at[0].y + at[2].y) / 2};
        const SDL_FRect rect{centre.x - w / 2, centre.y - h / 2, w, h};
        // SDL mirrors the picture first and then turns it clockwise on a
        // screen whose y grows downwards. Mirroring leaves the picture's up
        // where it was, so the turn is read from where its up must point.
        const double angle = at[3].x < at[0].x ? -90.0 : 90.0;
        // Seen mirrored when the picture's y axis is not a left turn from its x axis.
        const float turn = (at[1].x - at[0].x) * (at[3].y - at[0].y) - (at[1].y - at[0].y) * (at[3].x - at[0].x);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // For example, an x axis of (0, -100) with an up of (-40, 0) gives an angle of -90 and a
        // turn of 0 - (-100 * -40) = -4000, so it is turned without mirroring.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, angle, nullptr, turn > 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }

    // Matches the corner order: texture v grows downwards, so the bottom left corner takes (0, 1).
    // The two triangles share the diagonal from corner 0 to corner 2.
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertices on this path, so the texture's own modulation is put back
    // to neutral.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {at[i], c, uv[i]};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

std::pair<int, int> SceneDrawer::shown_size(const SpriteItem& sprite, const Projection& p) {
    // The size before the turn: a sprite seen edge-on while it flips keeps
    // its sharpness for when it faces the camera again.
    return {int(std::lround(axis_length(sprite.world, {sprite.size.x, 0, 0}) * p.pixels_per_unit)),
            int(std::lround(axis_length(sprite.world, {0, sprite.size.y, 0}) * p.pixels_per_unit))};
}

// Rounded up and never below 1, so a particle needs no test for an empty raster: 0.25 units at 50
// pixels per unit is 12.5, giving 13.
int SceneDrawer::shown_size(const ParticleItem& particle, const Projection& p) {
    return std::max(1, int(std::ceil(particle.size * p.pixels_per_unit)));
}

SceneDrawer::Projection SceneDrawer::projection(const DrawList& list, const Viewport& viewport) {
    Projection p;
    p.eye = list.eye;
    p.half_height = list.half_height;
    p.half_width = list.half_height * picture_aspect;
    p.viewport = viewport;
    // Taken from the height alone, and used for widths as well: 720 pixels over a half height of 5
    // gives 72 per unit. Both axes agree only while the viewport keeps picture_aspect.
    p.pixels_per_unit = float(viewport.h) / (2 * list.half_height);
    p.shown = {viewport.x, viewport.y, viewport.w, viewport.h};
    return p;
}

SceneDrawer::Corners SceneDrawer::corners_of(const SpriteItem& sprite) {
    // The pivot is a fraction of the size, measured from the bottom left: with a width of 2, a
    // pivot of 0.5 spans -1 to 1 and a pivot of 0 spans 0 to 2.
    const float left = -sprite.pivot.x * sprite.size.x, right = (1 - sprite.pivot.x) * sprite.size.x;
    const float bottom = -sprite.pivot.y * sprite.size.y, top = (1 - sprite.pivot.y) * sprite.size.y;
    return {sprite.world.transform_point({left, bottom, 0}), sprite.world.transform_point({right, bottom, 0}),
            sprite.world.transform_point({right, top, 0}), sprite.world.transform_point({left, top, 0})};
}

SceneDrawer::Corners SceneDrawer::corners_of(const ParticleItem& particle) {
    const float half = particle.size / 2;
    const float rad = particle.angle * std::numbers::pi_v<float> / 180;
    // Both already include half the side, so the corners are plain sums of them. The angle is in
    // degrees and turns anticlockwise with y up; at 0 the first corner is half a side left of and
    // below the position.
    const float c = std::cos(rad) * half, s = std::sin(rad) * half;
    const Vec3& o = particle.position;
    // The square's corners turned about the view axis.
    return {Vec3{o.x - c + s, o.y - s - c, o.z}, Vec3{o.x + c + s, o.y + s - c, o.z}, Vec3{o.x + c - s, o.y + s + c, o.z},
            Vec3{o.x - c - s, o.y - s + c, o.z}};
}

// Compares the box around the corners with the shown area, so a turned quad passing close to a
// corner may count as in view without touching it. Merely sharing an edge does not count.
bool SceneDrawer::in_view(const Corners& corners, const Projection& p) {
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Vec3& corner : corners) {
        const SDL_FPoint at = p.to_screen(corner);
        left = std::min(left, at.x), right = std::max(right, at.x);
        top = std::min(top, at.y), bottom = std::max(bottom, at.y);
    }
    const SDL_Rect& v = p.shown;
    return right > float(v.x) && left < float(v.x + v.w) && bottom > float(v.y) && top < float(v.y + v.h);
}

bool SceneDrawer::seen(const Corners& corners, const Color& tint, const Projection& p) {
    // The alpha is tested after rounding to a byte, as in draw_quad(): 0.001 becomes 0 and counts
    // as transparent.
    return clamped(tint).a > 0 && in_view(corners, p);
}

// Must work out sizes just as sprite_quad() and add_particle() do, or the rasters prepared would
// not be those fetched. Text and particles without an image ask for nothing here.
SceneDrawer::Requests SceneDrawer::requests(const DrawList& list, const Projection& p) {
    Requests out;
    for (const DrawItem& item : list.items) {
        if (const auto* s = std::get_if<SpriteItem>(&item.what)) {
            const auto [w, h] = shown_size(*s, p);
            if (w > 0 && h > 0) (seen(corners_of(*s), s->tint, p) ? out.seen : out.unseen).push_back({s->image, w, h});
        } else if (const auto* particle = std::get_if<ParticleItem>(&item.what); particle && particle->image) {
            const int side = shown_size(*particle, p);
            (seen(corners_of(*particle), particle->color, p) ? out.seen : out.unseen).push_back({particle->image, side, side});
        }
    }
    return out;
}

std::vector<PictureKey> SceneDrawer::pictures_for(const DrawList& list, const Viewport& viewport) {
    std::vector<PictureKey> keys;
    if (!list.has_camera) return keys;
    // The largest first, the backmost of equal ones: a first frame that
    // shows what is ready then shows the backdrop before what stands on it.
    std::vector<TextureCache::Request> seen = requests(list, projection(list, viewport)).seen;
    TextureCache::largest_first(seen);
    for (const auto& r : seen) {
        PictureKey key = first_key(*r.image, r.width);
        // Height is not part of what makes the key, so several requests can give the same one. The
        // first is kept, which preserves the order by size.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

// Sprites and particles wholly outside the picture, or wholly transparent,
// are neither drawn nor asked for.
std::optional<SceneDrawer::Quad> SceneDrawer::sprite_quad(const SpriteItem& sprite, const Projection& p) {
    const Corners corners = corners_of(sprite);
    const auto [width, height] = shown_size(sprite, p);
    // Tested before the texture is fetched, so that a sprite nobody sees costs no raster.
    if (width <= 0 || height <= 0 || !seen(corners, sprite.tint, p)) return std::nullopt;
    const Picture picture = textures_.get(*sprite.image, width, height);
    if (!picture) return std::nullopt;
    return Quad{picture, corners, sprite.tint, sprite.backdrop};
}

void SceneDrawer::draw_sprite(const SpriteItem& sprite, const Projection& p) {
    if (auto quad = sprite_quad(sprite, p)) draw_quad(*quad, p);
}

void SceneDrawer::add_text(const TextItem& text, const Projection& p) {
    // The length of the x axis stands for the whole scale of the text, and letters and outline
    // both grow by it.
    const float scale = axis_length(text.world, {1, 0, 0});
    const int pixel_size = int(std::lround(text.font_size * scale * p.pixels_per_unit));
    if (pixel_size <= 0) return;
    const int outline = int(std::lround(text.outline_width * scale * p.pixels_per_unit));
    // Added first so that the letters lie over it. An outline that rounds to 0 pixels is left out:
    // 0.02 units at 72 pixels per unit is 1.44, drawn as 1, while 0.005 is 0.36 and gives none.
    if (outline > 0) add_label(text, pixel_size, outline, text.outline, scale, p);
    add_label(text, pixel_size, 0, text.color, scale, p);
}

// The outline's texture is wider than the letters' by the same amount on
// every side, so both centred on the label's origin line up.
void SceneDrawer::add_label(const TextItem& text, int pixel_size, int outline, const Color& colour, float scale,
                            const Projection& p) {
    int w = 0, h = 0;
    SDL_Texture* texture = labels_.get(*text.text, pixel_size, outline, w, h);
    if (!texture) return;
    // Back to the object's local units, so that its turn and scale apply.
    const float hx = float(w) / (2 * scale * p.pixels_per_unit), hy = float(h) / (2 * scale * p.pixels_per_unit);
    const Corners corners = {text.world.transform_point({-hx, -hy, 0}), text.world.transform_point({hx, -hy, 0}),
                             text.world.transform_point({hx, hy, 0}), text.world.transform_point({-hx, hy, 0})};
    // Marked as not opaque, so it is blended and never taken to hide what lies beneath.
    quads_.push_back({{texture, false}, corners, colour});
}

void SceneDrawer::add_particle(const ParticleItem& particle, const Projection& p) {
    const Corners corners = corners_of(particle);
    if (!seen(corners, particle.color, p)) return;
    Picture picture;
    // Without an image the picture stays empty, and shape_of() then sends the quad down the
    // triangle path as a plain square in the particle's colour.
    if (particle.image) {
        const int side = shown_size(particle, p);
        picture = textures_.get(*particle.image, side, side);
    }
    quads_.push_back({picture, corners, particle.color});
}

}  // namespace engine::sdl
