#pragma once
// Arrow: a fired arrow (Rigidbody + trigger collider on the template; archer launches it). It lives
// 1.5 s from its first frame unless an impact ends it sooner.
//
// Impacts, in OnTriggerEnter (ignored once the hit effect has been made):
//  - an object tagged "Enemy" that is not arrowOwner: the body stops and turns kinematic, the trail is
//    detached, the splash is dealt, the hit effect is made; then the arrow is destroyed
//    (_destroyOnEnemyCollision) or parented to that object so that it stays stuck in it;
//  - an object tagged "Battle ground": trail detached, hit effect, splash, arrow destroyed;
//  - anything else, the shooter included, is flown through.
// The splash (only with _splashDamage) takes _splashDamageAmount from the lives of every unit of the
// victim list strictly closer than _splashDamageRadius: GameModel::EnemyTargets when IsZombie (an enemy
// shooter), else GameModel::PlayerTargets. Members that are gone or carry no Character are skipped.
// Without _hitFx, _hasHit never becomes true and the arrow goes on reacting to later triggers.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kestrune {

class Arrow : public engine::Component {
public:
    static constexpr float kLifeTime = 1.5f;
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kGroundTag = "Battle ground";

    // The unit that fired the arrow, set by the shooter; may be absent.
    engine::Ref<engine::GameObject> arrowOwner;
    // The shooter is on the enemy side: the splash hits EnemyTargets instead of PlayerTargets.
    bool IsZombie = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::ClassBuilder<Arrow>& c);

    bool hasHit() const { return _hasHit; }

private:
    void ApplySplashDamage();
    void DetachParticles();
    void SpawnHitFx();

    bool _destroyOnEnemyCollision = false;   // content
    engine::Ref<engine::GameObject> _hitFx;  // content: template
    bool _hasHit = false;
    engine::Ref<engine::GameObject> _detachableParticles;  // content
    bool _splashDamage = false;                            // content
    float _splashDamageRadius = 20.0f;                     // content
    float _splashDamageAmount = 20.0f;                     // content
};

}  // namespace kestrune
