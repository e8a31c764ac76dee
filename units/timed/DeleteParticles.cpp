/*
 * Hands the object to the engine's delayed Destroy in Start, so no timer is kept here.
 */
#include "units/timed/DeleteParticles.h"

#include "engine/core/GameObject.h"

namespace kestrune {

void DeleteParticles::Start() { engine::Destroy(gameObject(), lifetime); }

void DeleteParticles::Reflect(engine::ClassBuilder<DeleteParticles>& c) {
    c.Field("lifetime", &DeleteParticles::lifetime);
}

}  // namespace kestrune
