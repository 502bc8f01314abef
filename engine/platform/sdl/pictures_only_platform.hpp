#pragma once
// No sound and no browser, but the pictures the player keeps are kept:
// headless runs, so that scripted play and tests can check them.
#include "engine/platform/sdl/kept_pictures.hpp"

namespace engine::sdl {

class PicturesOnlyPlatform : public NullPlatform {
public:
    explicit PicturesOnlyPlatform(KeptPictures pictures) : pictures_(std::move(pictures)) {}
    PictureKeeper& pictures() override { return pictures_; }

private:
    KeptPictures pictures_;
};

}  // namespace engine::sdl
