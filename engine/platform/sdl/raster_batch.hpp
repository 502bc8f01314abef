#pragma once
// Reading and rasterising pictures, which needs no renderer and so runs on
// worker threads: a batch of them is made several at a time. The app starts
// the first scene's batch before the window opens, so that the slow parts
// of starting (making the window, rasterising the art) overlap.
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

namespace engine::sdl {

using PictureKey = std::pair<std::string, int>;  // asset path, raster width (0: a PNG's own size)

struct LoadedPicture {
    SDL_Surface* surface = nullptr;  // owned by whoever takes it
    bool opaque = false;
    std::string problem;             // why there is no surface
};

bool is_svg(const std::string& image);
// The key of a picture the first time it is asked for at a size.
PictureKey first_key(const std::string& image, int width);
// Safe on any thread. Opaque pictures are converted to native_format when
// it is known, so that copying them needs no conversion.
LoadedPicture load_picture(const std::filesystem::path& assets, const PictureKey& key, Uint32 native_format);

class RasterBatch {
public:
    // Starts at once, on as many threads as there are cores (a build
    // without threads makes the pictures when they are taken).
    RasterBatch(std::filesystem::path assets, std::vector<PictureKey> keys, Uint32 native_format = SDL_PIXELFORMAT_ARGB8888);
    ~RasterBatch();
    RasterBatch(const RasterBatch&) = delete;
    RasterBatch& operator=(const RasterBatch&) = delete;

    // Waits for the batch and hands over every picture with its key.
    std::vector<std::pair<PictureKey, LoadedPicture>> take();

private:
    void join();

    std::filesystem::path assets_;
    std::vector<PictureKey> keys_;
    std::vector<LoadedPicture> loaded_;
    Uint32 native_format_;
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
