#pragma once
// A particle effect, simulated by the engine so that any backend only draws
// the particles it is given. Bursts of confetti and stars for celebrations.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.15f;
    float spin = 0;
    float angle = 0;
    int image = 0;
    Color color;
};

class ParticleEffect : public Component {
public:
    static constexpr const char* class_name = "ParticleEffect";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<ParticleEffect>& c);

    std::vector<std::string> images;  // one picked at random per particle
    std::vector<Color> colors{{1, 1, 1, 1}};
    int burst = 60;                   // particles emitted at start
    float rate = 0;                   // particles per second while playing
    float duration = 1;               // seconds of emission (rate)
    float lifetime = 2;
    Vec2 speed{2, 5};                 // min, max
    float spread = 60;                // degrees either side of straight up
    float gravity = 6;
    Vec2 size{0.1f, 0.22f};
    bool loop = false;
    bool play_on_awake = false;

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void on_enable() override;
    void animate(double dt) override;

private:
    void emit(int count);
    void parse_colors(const nlohmann::json& j);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool played_on_awake_ = false;
    float emit_time_ = 0;
    float emit_carry_ = 0;
    Random random_{7};
};

}  // namespace engine
