/*
 * Adds the engine's built-in component classes to the global Registry, one add per class. It has
 * to run before anything looks these classes up there; a new built-in class needs its own line
 * here.
 */
#include "engine/components.hpp"

#include "engine/media/animation.hpp"
#include "engine/media/backdrop.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

void register_engine_components() {
    Registry& r = Registry::global();
    r.add<Camera>();
    r.add<Sprite>();
    r.add<Backdrop>();
    r.add<Text>();
    r.add<SoundSource>();
    r.add<ParticleEffect>();
    r.add<Animation>();
    r.add<MeshFilter>();
    r.add<BoxCollider>();
    r.add<BoxCollider2D>();
    r.add<MeshCollider>();
}

}  // namespace engine
