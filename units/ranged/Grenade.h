#pragma once
// Grenade: a thrown grenade (template "Game/GrenadeExplosive": Rigidbody and a solid collider). In the
// first frame whose accumulated time exceeds 1.3 s it spawns "Game/Explosion3" at its position, takes
// 4.1 from every unit of its victim list strictly closer than 14 (Character::GrenadeDamage, which marks a
// unit killed by the blast as killed by an explosion) and is destroyed. Every new physical contact plays
// the sound board's grenade bounce (GameSounds::PlayGrenadeBounce, rate-limited there).
//
// Victims follow the thrower's side, the third side tested first: IsArmy -> GameModel::ArmyTargets (player
// and enemy units); IsZombie -> GameModel::EnemyTargets (player and third-side units); otherwise
// GameModel::PlayerTargets (enemy and third-side units). Members that are gone or carry no Character are
// skipped.
#include "engine/core/Component.h"

namespace kestrune {

class Grenade : public engine::Component {
public:
    static constexpr float kFuseTime = 1.3f;
    static constexpr float kBlastRadius = 14.0f;
    static constexpr float kBlastDamage = 4.1f;
    static constexpr const char* kExplosionTemplate = "Game/Explosion3";

    // Seconds since the grenade's first frame.
    float timer = 0.0f;
    // Set by the thrower: it belongs to the hostile third side.
    bool IsArmy = false;
    // Set by the thrower: it belongs to the enemy side.
    bool IsZombie = false;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::ClassBuilder<Grenade>& c);

private:
    void Explode();
    bool _exploded = false;
};

}  // namespace kestrune
