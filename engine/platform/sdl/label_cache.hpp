#pragma once
// Text labels rendered with the game's font at the pixel size they are shown
// at, in white so that the label's colour can tint them when drawn. Labels
// not drawn for a while are freed with clear() on a window resize or when
// there are many.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/assets/regular_file.hpp"
#include "engine/platform/sdl/report_once.hpp"

namespace engine::sdl {

class LabelCache {
public:
    LabelCache(SDL_Renderer* renderer, std::filesystem::path font, ReportOnce& report);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label's texture and its size in pixels; null without a font. With
    // an outline of n pixels it is the letters' stroke alone, n pixels wider
    // on every side than the label without one, to draw under it.
    SDL_Texture* get(const std::string& text, int pixel_size, int outline, int& width, int& height);
    void clear();
    void end_frame();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t last_used = 0;
    };
    TTF_Font* font(int pixel_size);

    SDL_Renderer* renderer_;
    std::filesystem::path font_path_;
    std::optional<FileRead> font_file_;  // read at the first font opened
    ReportOnce& report_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> labels_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
