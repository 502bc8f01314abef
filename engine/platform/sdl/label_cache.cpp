/*
 * Turns text into textures and keeps them for later frames. get() looks a label up by text, size
 * and outline, and on a miss renders it with a font from font(), which keeps one open font per
 * size. Failures are kept as well, so they are not retried every frame. end_frame() is to be
 * called once a frame, since its counter measures a label's age. The cache owns the textures and
 * must be destroyed before its renderer.
 */
#include "engine/platform/sdl/label_cache.hpp"

#include <algorithm>
#include <utility>

namespace engine::sdl {

namespace {
// Not a hard limit: above it end_frame() starts looking for old labels, and labels still in use
// stay however many there are.
constexpr std::size_t max_labels = 256;
// Far larger than any font the game ships.
constexpr std::size_t max_font_bytes = 64u << 20;
constexpr std::uint64_t keep_frames = 120;
}  // namespace

LabelCache::LabelCache(SDL_Renderer* renderer, std::filesystem::path font, ReportOnce& report)
    : renderer_(renderer), font_path_(std::move(font)), report_(report) {
    TTF_Init();  // counted: each cache holds the library open
}

LabelCache::~LabelCache() {
    // Fonts have to be closed before TTF_Quit(), and sizes that failed to open are held as null.
    clear();
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

void LabelCache::clear() {
    for (auto& [key, entry] : labels_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    labels_.clear();
}

TTF_Font* LabelCache::font(int pixel_size) {
    auto found = fonts_.find(pixel_size);
    if (found != fonts_.end()) return found->second;
    // Read once as a regular file (a FIFO at its name is told, not waited
    // for); every size opens from those bytes, which outlive the fonts.
    if (!font_file_) font_file_ = read_regular_file(font_path_, max_font_bytes);
    // The 1 lets SDL_ttf close the stream with the font; the bytes stay with font_file_, which is
    // never replaced.
    TTF_Font* f = font_file_->ok() ? TTF_OpenFontRW(SDL_RWFromConstMem(font_file_->bytes.data(), int(font_file_->bytes.size())), 1, pixel_size)
                                   : nullptr;
    if (!f)
        report_("font", "font " + font_path_.string() + " cannot be opened: " + (font_file_->ok() ? TTF_GetError() : font_file_->problem) +
                            "; text is not drawn");
    return fonts_.emplace(pixel_size, f).first->second;
}

SDL_Texture* LabelCache::get(const std::string& text, int pixel_size, int outline, int& width, int& height) {
    pixel_size = std::clamp(pixel_size, 4, 512);
    // Clamped before the key is made, so requests that end up alike share one entry: size 2 with
    // outline 10 becomes 4 and 4.
    outline = std::clamp(outline, 0, pixel_size);
    auto key = std::make_tuple(text, pixel_size, outline);
    auto found = labels_.find(key);
    if (found == labels_.end()) {
        Entry entry;
        if (TTF_Font* f = font(pixel_size)) {
            // White, so that the vertex colour gives the label its colour.
            TTF_SetFontOutline(f, outline);
            // A wrap width of 0 breaks lines only at newlines in the text.
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
            // The outline is a setting of the font, which all labels of this size share.
            TTF_SetFontOutline(f, 0);
            if (s) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                entry.width = s->w;
                entry.height = s->h;
                SDL_FreeSurface(s);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        found = labels_.emplace(std::move(key), entry).first;
    }
    found->second.last_used = frame_;
    width = found->second.width;
    height = found->second.height;
    return found->second.texture;
}

void LabelCache::end_frame() {
    ++frame_;
    if (labels_.size() <= max_labels) return;
    for (auto it = labels_.begin(); it != labels_.end();) {
        // A label last used in frame 10 goes when the counter reaches 131, as 121 is more than
        // 120.
        if (frame_ - it->second.last_used > keep_frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
