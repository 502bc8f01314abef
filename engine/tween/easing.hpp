#pragma once
// Penner's easing curves as pure functions of normalised time t in [0, 1].
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

float ease(Ease curve, float t);
// Looks a curve up by its standard name, ignoring case ("easeOutExpo").
std::optional<Ease> ease_by_name(std::string_view name);

}  // namespace engine
