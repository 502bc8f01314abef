#pragma once
// Pictures made in the background, one at a time, while frames go on being
// drawn: those of objects not yet in view, and exact rasters for pictures
// drawn meanwhile from a raster of another size. Where there are no threads
// (a browser build without them) the same jobs run on the calling thread,
// one per collect() from the second on, so that a frame never makes more
// than one and the first, which shows what is ready, goes on screen
// without waiting for any.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/sdl/raster_batch.hpp"

namespace engine::sdl {

class RasterQueue {
public:
    RasterQueue(std::filesystem::path assets, Uint32 native_format, RasterDiskCache disk = {},
                bool threaded = threads_available);
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    // Asks for a picture unless it is asked for already; packed only: see
    // make_picture.
    void request(const PictureKey& key, bool packed_only = false);
    // The pictures made since the last call.
    std::vector<std::pair<PictureKey, LoadedPicture>> collect();
    // Forgets the jobs not started yet (the window changed size).
    void drop_waiting();

private:
    void work();

    std::filesystem::path assets_;
    Uint32 native_format_;
    RasterDiskCache disk_;
    std::set<PictureKey> asked_;  // requested and not collected yet; main thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    struct Job {
        PictureKey key;
        bool packed_only;
    };
    std::deque<Job> waiting_;
    std::vector<std::pair<PictureKey, LoadedPicture>> done_;
    bool stopping_ = false;
    bool first_collect_ = true;  // without threads
    std::thread worker_;
};

}  // namespace engine::sdl
