#pragma once
// Uniform random numbers in [0, 1], seedable so that runs can be repeated.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // Inclusive at both ends, as the effects expect.
    float value() { return static_cast<float>(gen_()) / static_cast<float>(std::mt19937::max()); }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    std::mt19937 gen_;
};

}  // namespace engine
