/*
 * Simulates a particle effect on the CPU. play() resets the emission clock and emits the burst;
 * animate() then adds particles at the set rate, moves them all and removes the expired ones.
 * Drawing code only reads the resulting particles.
 */
#include "engine/media/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

// A celebration is a few hundred particles; these keep any scene file to a
// few tens of thousands alive at once.
constexpr double max_burst = 1000, max_rate = 1000, max_lifetime = 30;

void ParticleEffect::reflect(ClassBuilder<ParticleEffect>& c) {
    c.field("images", &ParticleEffect::images)
        .field("burst", &ParticleEffect::burst, {0, max_burst})
        .field("rate", &ParticleEffect::rate, {0, max_rate})
        .field("duration", &ParticleEffect::duration, {0, 3600})
        .field("lifetime", &ParticleEffect::lifetime, {0, max_lifetime})
        .field("speed", &ParticleEffect::speed)
        .field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity)
        .field("size", &ParticleEffect::size)
        .field("loop", &ParticleEffect::loop)
        .field("playOnAwake", &ParticleEffect::play_on_awake)
        .json_field("colors", &ParticleEffect::parse_colors);
}

void ParticleEffect::parse_colors(const nlohmann::json& j) {
    // An empty list is refused because emit() indexes colors without checking that there is one.
    if (!j.is_array() || j.empty()) throw std::runtime_error("expected a list of [r, g, b, a] colours");
    colors.clear();
    for (const auto& c : j) {
        if (!c.is_array() || c.size() != 4) throw std::runtime_error("expected a list of [r, g, b, a] colours");
        colors.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
    }
}

void ParticleEffect::on_enable() {
    // The flag outlasts a disable, so enabling the component again does not replay the effect.
    if (play_on_awake && !played_on_awake_) {
        played_on_awake_ = true;
        play();
    }
}

// Playing again restarts the emission but keeps particles that are still in flight.
void ParticleEffect::play() {
    playing_ = true;
    emit_time_ = 0;
    emit_carry_ = 0;
    engine().events().record(EventKind::Particles, game_object().name());
    emit(burst);
}

// Only ends the emission; particles already out live on in animate().
void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::emit(int count) {
    const Vec3 origin = game_object().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Straight up is 90 degrees, so a spread of 60 gives angles from 30 to 150.
        const float angle = (90 + random_.range(-spread, spread)) * std::numbers::pi_v<float> / 180;
        const float v = random_.range(speed.x, speed.y);
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v, 0};
        p.lifetime = lifetime * random_.range(0.6f, 1.0f);
        p.size = random_.range(size.x, size.y);
        p.spin = random_.range(-360, 360);
        // Scaling by the last index and rounding keeps the result in range even for a random value
        // of 1: with 3 images, 1 * 2 + 0.5 truncates to 2.
        p.image = images.empty() ? 0 : static_cast<int>(random_.value() * float(images.size() - 1) + 0.5f);
        p.color = colors[static_cast<std::size_t>(random_.value() * float(colors.size() - 1) + 0.5f)];
        particles_.push_back(p);
    }
}

void ParticleEffect::animate(double dt) {
    const float step = static_cast<float>(dt);
    if (playing_ && rate > 0) {
        emit_time_ += step;
        if (loop || emit_time_ <= duration) {
            // The fraction is carried over so that low rates still emit. At 40 per second and 1/60
            // s steps, the first step gives 0.67 and no particle, the second 1.33 and one, with
            // 0.33 kept.
            emit_carry_ += rate * step;
            const int n = static_cast<int>(emit_carry_);
            emit_carry_ -= float(n);
            emit(n);
        }
    }
    for (auto& p : particles_) {
        p.age += step;
        p.velocity.y -= gravity * step;
        p.position = p.position + p.velocity * step;
        p.angle += p.spin * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A rated effect must also be past its duration, since the list can be empty between two
    // emissions.
    if (playing_ && !loop && particles_.empty() && (rate <= 0 || emit_time_ > duration)) playing_ = false;
}

}  // namespace engine
