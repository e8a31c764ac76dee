/*
 * One random draw at Start settles the fate of a whole group, so linked objects are never left
 * half removed.
 */
#include "units/looks/DestroyRandom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace kestrune {

void DestroyRandom::Start() {
    // A draw of exactly 0.5 keeps the group.
    if (!(engine::Random::value() > 0.5f)) return;
    for (const engine::Ref<engine::GameObject>& other : _additional) engine::Destroy(other.get());
    engine::Destroy(gameObject());
}

void DestroyRandom::Reflect(engine::ClassBuilder<DestroyRandom>& c) {
    c.Field("_additional", &DestroyRandom::_additional);
}

}  // namespace kestrune
