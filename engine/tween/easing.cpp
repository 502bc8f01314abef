/*
 * Turns a curve and a progress value into eased progress, and a curve's name into its Ease value.
 * The building blocks are accelerating "in" functions, which out_of mirrors and in_out joins into
 * a symmetric pair. ease answers some curves directly and finds the rest by arithmetic on the enum
 * value, so the enum's order and the in_curves table must change together. No state is kept, and t
 * is not clamped in general.
 */
#include "engine/tween/easing.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness. As d * d equals n, the first reaches 1 at t = 1/d; each later
// one is shifted to its own low point (0.75, 0.9375, 0.984375) and rises to 1 again.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float out_elastic(float t) {
    if (t <= 0) return 0;
    // The formula alone would end near 1.0005, so the end is pinned to exactly 1.
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

float in_elastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}

float in_out(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_quart(float t) { return t * t * t * t; }
float in_quint(float t) { return t * t * t * t * t; }
float in_sine(float t) { return 1 - std::cos(t * pi / 2); }
float in_expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float in_circ(float t) { return 1 - std::sqrt(1 - t * t); }
// Dips to about -0.1 near t = 0.42 before rising to 1, so callers must accept values below 0.
float in_back(float t) { constexpr float s = 1.70158f; return t * t * ((s + 1) * t - s); }
float in_bounce(float t) { return 1 - out_bounce(1 - t); }
float out_of(float (*in)(float), float t) { return 1 - in(1 - t); }

using InFn = float (*)(float);
// In the order of the Ease enum's families.
constexpr std::array<InFn, 10> in_curves{in_quad, in_cubic, in_quart, in_quint,   in_sine,
                                         in_expo, in_circ,  in_back,  in_elastic, in_bounce};

}  // namespace

float ease(Ease curve, float t) {
    // Has to return before the table lookup: Linear precedes EaseInQuad, so its index would be -1.
    if (curve == Ease::Linear) return t;
    if (curve == Ease::EaseOutExpo) return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    if (curve == Ease::EaseInExpo) return in_expo(t);
    if (curve == Ease::EaseInOutExpo) {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return in_out(in_expo, t);
    }
    if (curve == Ease::EaseOutElastic) return out_elastic(t);
    if (curve == Ease::EaseInElastic) return in_elastic(t);
    if (curve == Ease::EaseInOutElastic) return in_out(in_elastic, t);
    if (curve == Ease::EaseOutBounce) return out_bounce(t);

    // The rest come in families of three: in, out, in-out of one "in" curve.
    const int index = static_cast<int>(curve) - static_cast<int>(Ease::EaseInQuad);
    // For example, EaseOutSine has index 13: 13 / 3 = 4 picks in_sine and 13 % 3 = 1 picks the
    // mirrored form.
    const InFn in = in_curves[static_cast<std::size_t>(index / 3)];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return out_of(in, t);
        default: return in_out(in, t);
    }
}

std::optional<Ease> ease_by_name(std::string_view name) {
    // Keys must be lower case, because the name is lowered before an exact comparison.
    static constexpr std::pair<std::string_view, Ease> names[] = {
        {"linear", Ease::Linear},
        {"easeinquad", Ease::EaseInQuad}, {"easeoutquad", Ease::EaseOutQuad}, {"easeinoutquad", Ease::EaseInOutQuad},
        {"easeincubic", Ease::EaseInCubic}, {"easeoutcubic", Ease::EaseOutCubic}, {"easeinoutcubic", Ease::EaseInOutCubic},
        {"easeinquart", Ease::EaseInQuart}, {"easeoutquart", Ease::EaseOutQuart}, {"easeinoutquart", Ease::EaseInOutQuart},
        {"easeinquint", Ease::EaseInQuint}, {"easeoutquint", Ease::EaseOutQuint}, {"easeinoutquint", Ease::EaseInOutQuint},
        {"easeinsine", Ease::EaseInSine}, {"easeoutsine", Ease::EaseOutSine}, {"easeinoutsine", Ease::EaseInOutSine},
        {"easeinexpo", Ease::EaseInExpo}, {"easeoutexpo", Ease::EaseOutExpo}, {"easeinoutexpo", Ease::EaseInOutExpo},
        {"easeincirc", Ease::EaseInCirc}, {"easeoutcirc", Ease::EaseOutCirc}, {"easeinoutcirc", Ease::EaseInOutCirc},
        {"easeinback", Ease::EaseInBack}, {"easeoutback", Ease::EaseOutBack}, {"easeinoutback", Ease::EaseInOutBack},
        {"easeinelastic", Ease::EaseInElastic}, {"easeoutelastic", Ease::EaseOutElastic}, {"easeinoutelastic", Ease::EaseInOutElastic},
        {"easeinbounce", Ease::EaseInBounce}, {"easeoutbounce", Ease::EaseOutBounce}, {"easeinoutbounce", Ease::EaseInOutBounce},
    };
    std::string lower(name);
    // The cast matters: std::tolower is undefined for negative char values.
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& [n, e] : names)
        if (n == lower) return e;
    return std::nullopt;
}

}  // namespace engine
