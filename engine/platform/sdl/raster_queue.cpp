/*
 * Moves picture requests to a worker thread and brings the results back. A request passes from
 * waiting_ through make_picture to done_, and collect() hands it over; the mutex guards both
 * lists, while asked_ belongs to the calling side. Without a worker, collect() makes the picture
 * itself.
 */
#include "engine/platform/sdl/raster_queue.hpp"

#include "engine/platform/sdl/background_threads.hpp"

namespace engine::sdl {

RasterQueue::RasterQueue(std::filesystem::path assets, Uint32 native_format, RasterDiskCache disk, bool threaded)
    : assets_(std::move(assets)), native_format_(native_format), disk_(std::move(disk)) {
    if (threaded) worker_ = std::thread([this] {
        run_behind_the_frames();
        work();
    });
}

RasterQueue::~RasterQueue() {
    if (worker_.joinable()) {
        {
            // A job already running is finished before the join; its surface then lies in done_
            // and is freed below with the others nobody collected.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            waiting_.clear();
        }
        wake_.notify_one();
        worker_.join();
    }
    for (auto& [key, loaded] : done_)
        if (loaded.surface) SDL_FreeSurface(loaded.surface);
}

void RasterQueue::request(const PictureKey& key, bool packed_only) {
    // A repeated key is dropped even if its packed_only differs from the first request's.
    if (!asked_.insert(key).second) return;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back({key, packed_only});
    }
    wake_.notify_one();
}

std::vector<std::pair<PictureKey, LoadedPicture>> RasterQueue::collect() {
    std::vector<std::pair<PictureKey, LoadedPicture>> out;
    if (!worker_.joinable() && !std::exchange(first_collect_, false)) {
        std::unique_lock lock(mutex_);
        if (!waiting_.empty()) {
            const Job job = waiting_.front();
            waiting_.pop_front();
            lock.unlock();
            out.emplace_back(job.key, make_picture(assets_, job.key, native_format_, disk_, job.packed_only));
        }
    } else {
        std::lock_guard lock(mutex_);
        out.swap(done_);
    }
    for (const auto& [key, loaded] : out) asked_.erase(key);
    return out;
}

void RasterQueue::drop_waiting() {
    std::lock_guard lock(mutex_);
    // A job already started keeps its key in asked_, since collect() will still deliver it.
    for (const Job& job : waiting_) asked_.erase(job.key);
    waiting_.clear();
}

void RasterQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        const Job job = waiting_.front();
        waiting_.pop_front();
        // Unlocked while the picture is made, so that request() and collect() don't wait for it.
        lock.unlock();
        LoadedPicture loaded = make_picture(assets_, job.key, native_format_, disk_, job.packed_only);
        lock.lock();
        done_.emplace_back(job.key, std::move(loaded));
    }
}

}  // namespace engine::sdl
