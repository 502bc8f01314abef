/*
 * Draws a picture into memory and keeps it as PNG files, and finds the last one again later.
 * keep() draws once and hands the same surface and the same time-stamped stem first to
 * save_for_player() and then to save_copy(); both write through write_new(), which saves under a
 * temporary name and then gives the file its real one. last_kept() only reads the folder of the
 * game's copy. In a browser the constructor first brings that copy back from the page's storage,
 * and save_copy() puts each new one there. Messages go through tell_once(), whose set of keys
 * lives as long as the object.
 */
#include "engine/platform/sdl/kept_pictures.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include <SDL2/SDL_image.h>

#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/data_paths.hpp"
#include "engine/platform/sdl/kept_copy.hpp"
#include "engine/platform/sdl/letterbox.hpp"
#include "engine/platform/sdl/new_file.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The browser saves the picture where its downloads go.
EM_JS(void, offer_download, (const char* path, const char* name), {
    const url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))], {type: "image/png"}));
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});

// The page's storage keeps the game's copy between visits, as text.
EM_JS(int, store_in_page, (const char* path), {
    try {
        const bytes = FS.readFile(UTF8ToString(path));
        let text = "";
        // Each byte becomes one argument of the call, and browsers limit how many a call may take,
        // so the file goes in pieces of 32768 bytes: 100000 bytes take three full pieces and one
        // of 1696.
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        // btoa takes characters up to 255 only, which one character per byte keeps to. setItem
        // throws when the storage is full or refused, and the catch turns that into 0.
        localStorage.setItem("choco-cake.keepsake", btoa(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Undoes store_in_page(): base64 to characters, then one byte from each. With nothing stored, or
// text that does not decode, no file is written and nothing is said.
EM_JS(void, restore_from_page, (const char* path), {
    try {
        const text = localStorage.getItem("choco-cake.keepsake");
        if (!text) return;
        const raw = atob(text);
        const bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        FS.writeFile(UTF8ToString(path), bytes);
    } catch (e) {
    }
});
}  // namespace
#endif

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

constexpr const char* extension = ".png";
// The copy is 512 x 512 at 4 bytes a pixel, 1048576 bytes before PNG packs it, so the limit is
// sixteen times its raw size.
constexpr std::uintmax_t largest_copy = 16u << 20;  // bytes; anything larger is not the game's copy

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// "Cake 2026-12-25 18-30-05": sorts by time, and no character a file
// system or a browser's download refuses.
std::string stem_for_now() {
    // Two pictures within one second get the same stem; place_new_file() then numbers the second
    // one.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "Cake %Y-%m-%d %H-%M-%S", &local);
    return text;
}

#ifdef __EMSCRIPTEN__
// The page stores the bytes but not the file's name, so the restored copy gets a fixed one.
fs::path restored_copy(const fs::path& folder) { return folder / "Cake.png"; }
#endif

}  // namespace

PictureFolders player_picture_folders() { return {pictures_folder(), keepsake_folder()}; }

KeptPictures::KeptPictures(fs::path assets, fs::path font, PictureFolders folders, Tell tell)
    : assets_(std::move(assets)), font_(std::move(font)), folders_(std::move(folders)), tell_(std::move(tell)) {
#ifdef __EMSCRIPTEN__
    if (folders_.keepsake) {
        std::error_code error;
        // FS.writeFile does not make missing folders, so the folder has to be there before the
        // copy is restored.
        fs::create_directories(*folders_.keepsake, error);
        restore_from_page(restored_copy(*folders_.keepsake).c_str());
    }
#endif
}

// A page's standard error is the console's errors: there, what the game
// says of its pictures is a plain line on the console.
void KeptPictures::to_terminal(const std::string& message) {
#ifdef __EMSCRIPTEN__
    std::printf("choco-cake: %s\n", message.c_str());
    std::fflush(stdout);
#else
    std::fprintf(stderr, "choco-cake: %s\n", message.c_str());
#endif
}

// insert() reports true only for a key not seen before. Failed writes use the folder as key, so
// after one message about a folder a different failure there stays quiet.
void KeptPictures::tell_once(const std::string& key, const std::string& message) {
    if (told_.insert(key).second) tell_(message);
}

bool KeptPictures::keep(const DrawList& list, int size) {
    // Optional, so that the canvas can be built inside the try and still be used after it.
    std::optional<OffscreenCanvas> canvas;
    try {
        canvas.emplace(assets_, font_, size, size);
    } catch (const std::exception& e) {
        tell_once("canvas", std::string("the cake's picture cannot be drawn: ") + e.what());
        return false;
    }
    canvas->draw(list, square_view(size));
    const std::string stem = stem_for_now();
    const bool saved = save_for_player(canvas->surface(), stem);
    // A failure here does not change the result: keep() answers for the player's picture alone.
    save_copy(canvas->surface(), stem);
    return saved;
}

// A folder that already exists is no error. On each failure path the temporary file is removed
// where one may have been written, and the caller gets no path.
std::optional<fs::path> KeptPictures::write_new(SDL_Surface* picture, const fs::path& folder, const std::string& stem,
                                                const std::string& what) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        tell_once(folder.string(), "cannot keep " + what + " in " + folder.string() + ": " + error.message() +
                                       "; the game goes on without it");
        return std::nullopt;
    }
    const fs::path temporary = temporary_name(folder, stem, extension);
    if (IMG_SavePNG(picture, temporary.c_str()) != 0) {
        // Copied at once, because SDL keeps one error text that a later failure overwrites.
        const std::string why = IMG_GetError();
        fs::remove(temporary, error);
        tell_once(folder.string(), "cannot keep " + what + " in " + folder.string() + ": " + why + "; the game goes on without it");
        return std::nullopt;
    }
    // Holds the final path or the reason as text; on failure place_new_file() has already tried to
    // remove the temporary file.
    auto placed = place_new_file(temporary, folder, stem, extension);
    if (auto* why = std::get_if<std::string>(&placed)) {
        tell_once(folder.string(), "cannot keep " + what + " in " + folder.string() + ": " + *why + "; the game goes on without it");
        return std::nullopt;
    }
    return std::get<fs::path>(placed);
}

bool KeptPictures::save_for_player(SDL_Surface* picture, const std::string& stem) {
#ifdef __EMSCRIPTEN__
    const fs::path folder = fs::temp_directory_path() / "choco-cake-pictures";
    const auto written = write_new(picture, folder, stem, "the cake's picture");
    if (!written) return false;
    offer_download(written->c_str(), written->filename().c_str());
    tell_once("where", "the cake's picture is offered as a download: " + written->filename().string());
    std::error_code error;
    // offer_download() has read the whole file into a blob before it returns, so the file is no
    // longer needed.
    fs::remove(*written, error);
    return true;
#else
    if (!folders_.pictures) {
        tell_once("where", "there is no pictures folder (no home folder) to keep the cake's picture in");
        return false;
    }
    const auto written = write_new(picture, *folders_.pictures, stem, "the cake's picture");
    if (written) tell_once("where", "the cakes' pictures are kept in " + folders_.pictures->string());
    return written.has_value();
#endif
}

void KeptPictures::save_copy(SDL_Surface* picture, const std::string& stem) {
    if (!folders_.keepsake) return;
    // SDL's linear stretch works on 32-bit surfaces of one shared format, hence the format taken
    // from the source.
    OwnedSurface small(SDL_CreateRGBSurfaceWithFormat(0, copy_size, copy_size, 32, picture->format->format));
    if (!small || SDL_SoftStretchLinear(picture, nullptr, small.get(), nullptr) != 0) return;
    // The new copy is in place before any older one is removed, so a failed write leaves the last
    // copy as it was.
    const auto written = write_new(small.get(), *folders_.keepsake, stem, "the game's copy of the cake's picture");
    if (!written) return;
    // Only the newest copy stays.
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and nothing is removed.
    for (const auto& entry : fs::directory_iterator(*folders_.keepsake, error))
        if (is_kept_picture(entry) && entry.path() != *written) fs::remove(entry.path(), error);
#ifdef __EMSCRIPTEN__
    if (!store_in_page(written->c_str())) tell_once("page storage", "the page's storage cannot keep the cake's picture");
#endif
}

// Gives the path, not the pixels. Only the newest file is tried: if it fails a check, no older one
// is looked for.
std::optional<std::string> KeptPictures::last_kept() {
    if (!folders_.keepsake) return std::nullopt;
    const auto newest = newest_kept_picture(*folders_.keepsake);
    if (!newest) return std::nullopt;
    // A copy that does not read back whole, square, is not shown.
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(*newest, error);
    if (error || bytes == 0 || bytes > largest_copy) return std::nullopt;
    // Decoded in full just to prove that it can be; the surface is freed on return.
    OwnedSurface read(IMG_Load(newest->c_str()));
    if (!read || read->w <= 0 || read->w != read->h) return std::nullopt;
    return newest->string();
}

}  // namespace engine::sdl
