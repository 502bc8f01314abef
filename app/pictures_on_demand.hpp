#pragma once
// The pictures the player keeps, in a run without a window: the window
// module, which draws and reads pictures, is loaded only to keep one, or to
// read back the game's copy of the last one when there is one.
#include <memory>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "engine/platform/platform.hpp"

namespace app {

class PicturesOnDemand : public engine::PictureKeeper {
public:
    explicit PicturesOnDemand(GameFiles files) : files_(std::move(files)) {}

    bool keep(const engine::DrawList& list, int size) override;
    std::optional<std::string> last_kept() override;

private:
    // The module's keeper; null when the module cannot be loaded (told once).
    engine::PictureKeeper* keeper();

    GameFiles files_;
    std::unique_ptr<engine::PictureKeeper> keeper_;
    bool told_ = false;
};

}  // namespace app
