/*
 * Counts down a thrown grenade's fuse and deals its blast to the list chosen by the thrower's
 * flags. The flags are read only at the explosion, so the thrower may set them after spawning.
 * Contacts only make a sound and do not touch the fuse.
 */
#include "units/ranged/Grenade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void Grenade::Reflect(engine::ClassBuilder<Grenade>&) {}

void Grenade::Update() {
    timer += engine::Time::deltaTime;
    // Checked once a frame: with frames of 0.5 s the timer reads 0.5, 1.0, 1.5, and the blast
    // comes at 1.5.
    if (timer > kFuseTime && !_exploded) Explode();
}

void Grenade::Explode() {
    _exploded = true;
    const engine::Vector3 at = transform()->position();
    ResourceSpawner::Spawn(kExplosionTemplate, at);
    const GameModel::ObjectList& victims =
        IsArmy ? GameModel::ArmyTargets : (IsZombie ? GameModel::EnemyTargets : GameModel::PlayerTargets);
    for (std::size_t i = 0; i < victims.size(); ++i) {
        engine::GameObject* unit = victims[i].get();
        if (!unit) continue;
        auto* character = unit->GetComponent<Character>();
        if (!character) continue;
        if (engine::Vector3::Distance(unit->transform()->position(), at) < kBlastRadius)
            character->GrenadeDamage(kBlastDamage);
    }
    engine::Destroy(gameObject());
}

void Grenade::OnCollisionEnter(const engine::Collision&) {
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayGrenadeBounce();
}

}  // namespace kestrune
