/*
 * Passes the keeping of pictures on to the window module's keeper, which is made on first need and
 * reused from then on.
 */
#include "app/pictures_on_demand.hpp"

#include <cstdio>

#include "app/window_loader.hpp"
#include "engine/platform/sdl/data_paths.hpp"
#include "engine/platform/sdl/kept_copy.hpp"

namespace app {

engine::PictureKeeper* PicturesOnDemand::keeper() {
    if (keeper_) return keeper_.get();
    auto loaded = window_module();
    if (auto* module = std::get_if<const WindowModule*>(&loaded)) {
        keeper_ = (*module)->picture_keeper(files_);
        return keeper_.get();
    }
    // told_ silences only the message; each later call asks for the module again.
    if (!told_) std::fprintf(stderr, "choco-cake: no picture can be kept: %s\n", std::get<std::string>(loaded).c_str());
    told_ = true;
    return nullptr;
}

bool PicturesOnDemand::keep(const engine::DrawList& list, int size) {
    engine::PictureKeeper* pictures = keeper();
    return pictures && pictures->keep(list, size);
}

std::optional<std::string> PicturesOnDemand::last_kept() {
    if (keeper_) return keeper_->last_kept();
    // Looks for a kept file first, so that a run with none gets its answer without loading the
    // module.
    const auto folder = engine::sdl::keepsake_folder();
    if (!folder || !engine::sdl::newest_kept_picture(*folder)) return std::nullopt;
    engine::PictureKeeper* pictures = keeper();
    return pictures ? pictures->last_kept() : std::nullopt;
}

}  // namespace app
