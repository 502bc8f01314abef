#pragma once
// No sound and no browser, but the pictures the player keeps are kept:
// headless runs, so that scripted play and tests can check them.
#include <memory>

#include "engine/platform/platform.hpp"

namespace engine {

class PicturesOnlyPlatform : public NullPlatform {
public:
    explicit PicturesOnlyPlatform(std::unique_ptr<PictureKeeper> pictures) : pictures_(std::move(pictures)) {}
    PictureKeeper& pictures() override { return *pictures_; }

private:
    std::unique_ptr<PictureKeeper> pictures_;
};

}  // namespace engine
