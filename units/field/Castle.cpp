/*
 * Polls a castle section's lives each frame and, once they run out, replaces the section with its
 * broken copy and an explosion before destroying it.
 */
#include "units/field/Castle.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "model/BattleNews.h"
#include "model/ResourceSpawner.h"

namespace kestrune {

void Castle::Reflect(engine::ClassBuilder<Castle>& c) {
    c.Field("lives", &Castle::lives)
        .Field("size", &Castle::size)
        .Field("fracture", &Castle::fracture)
        .Field("_victoryOnDestroy", &Castle::_victoryOnDestroy);
}

void Castle::Update() {
    if (lives > 0.0f || _broken) return;
    Break();
}

void Castle::Break() {
    _broken = true;
    lives = 0.0f;
    engine::GameObject* section = gameObject();
    const engine::Vector3 position = transform()->position();

    if (engine::GameObject* original = fracture.get()) {
        // Gate sections are modelled already facing the field; every other section keeps its heading only.
        const bool unturned = section->name == kGateName || section->name == kGateNameShort;
        // Tilt is dropped: a section at angles (10, 90, 5) gets a copy at (0, 90, 0).
        const engine::Quaternion rotation = unturned
                                                ? engine::Quaternion::identity
                                                : engine::Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f);
        engine::Instantiate(original, position, rotation);
    }

    ResourceSpawner::Spawn(kExplosionPath, position + engine::Vector3::up * kExplosionHeight);

    // Both conditions are needed, so a section with the flag but another tag raises nothing.
    // Raised before the destroy request, while the section still exists.
    if (_victoryOnDestroy && section->CompareTag(kEnemyCastleTag)) BattleNews::OnEnemyCastleFell.Raise();

    engine::Destroy(section);
}

}  // namespace kestrune
