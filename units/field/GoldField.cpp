/*
 * Scatters gold nuggets around the field, each with a random offset and heading.
 */
#include "units/field/GoldField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/ResourceSpawner.h"

namespace kestrune {

void GoldField::Reflect(engine::ClassBuilder<GoldField>& c) { c.Field("_spawnRadius", &GoldField::_spawnRadius); }

void GoldField::Start() {
    for (int i = 0; i < kNuggetCount; ++i) SpawnGold();
}

void GoldField::SpawnGold() {
    // Separate statements fix the order of the draws, which C++ leaves open between function
    // arguments.
    const float dx = engine::Random::Range(-_spawnRadius, _spawnRadius);
    const float dz = engine::Random::Range(-_spawnRadius, _spawnRadius);
    engine::GameObject* nugget =
        ResourceSpawner::Spawn(kGoldPath, transform()->position() + engine::Vector3(dx, 0.0f, dz));
    if (!nugget) return;
    // The integer range leaves out 360, which would repeat the heading 0.
    const int degrees = engine::Random::Range(0, 360);
    nugget->transform()->Rotate(engine::Vector3::up, static_cast<float>(degrees), engine::Space::World);
}

}  // namespace kestrune
