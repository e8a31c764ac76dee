/*
 * Handles an arrow's life from its first frame to its impact. The trigger callback sorts what was
 * touched by its tag, then runs the trail, splash and effect steps, which all work from the
 * arrow's current position. Only SpawnHitFx sets _hasHit, so later triggers are turned away by
 * that flag or by the pending destroy.
 */
#include "units/ranged/Arrow.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameModel.h"
#include "units/character/Character.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune {

using engine::GameObject;

void Arrow::Reflect(engine::ClassBuilder<Arrow>& c) {
    c.Field("_destroyOnEnemyCollision", &Arrow::_destroyOnEnemyCollision)
        .Field("_hitFx", &Arrow::_hitFx)
        .Field("_detachableParticles", &Arrow::_detachableParticles)
        .Field("_splashDamage", &Arrow::_splashDamage)
        .Field("_splashDamageRadius", &Arrow::_splashDamageRadius)
        .Field("_splashDamageAmount", &Arrow::_splashDamageAmount);
}

void Arrow::Start() { engine::Destroy(gameObject(), kLifeTime); }

void Arrow::OnTriggerEnter(engine::Collider* other) {
    // Several triggers can arrive in one physics step; an arrow already on its way out must not deal its
    // splash a second time.
    if (_hasHit || !other || gameObject()->isPendingDestroy()) return;
    GameObject* hit = other->gameObject();
    // The owner test matters when the shooter carries the enemy tag itself: its own collider then
    // falls through to the ground test and the arrow flies on.
    if (hit->CompareTag(kEnemyTag) && hit != arrowOwner.get()) {
        if (auto* body = GetComponent<engine::Rigidbody>()) {
            // Physics has to let go of the arrow before it is parented below; a body still being
            // simulated would not simply follow the unit.
            body->SetVelocity(engine::Vector3::zero);
            body->isKinematic = true;
        }
        DetachParticles();
        ApplySplashDamage();
        SpawnHitFx();
        if (_destroyOnEnemyCollision)
            engine::Destroy(gameObject());
        else
            transform()->SetParent(hit->transform());  // stays stuck in the unit, and goes with it
        return;
    }
    if (hit->CompareTag(kGroundTag)) {
        DetachParticles();
        SpawnHitFx();
        ApplySplashDamage();
        engine::Destroy(gameObject());
    }
}

void Arrow::ApplySplashDamage() {
    if (!_splashDamage) return;
    const GameModel::ObjectList& victims = IsZombie ? GameModel::EnemyTargets : GameModel::PlayerTargets;
    const engine::Vector3 at = transform()->position();
    for (std::size_t i = 0; i < victims.size(); ++i) {
        GameObject* unit = victims[i].get();
        if (!unit) continue;
        auto* character = unit->GetComponent<Character>();
        if (!character) continue;
        // The bound is strict: with the default radius of 20, a unit at 19.9 loses the damage and
        // one at exactly 20 loses nothing.
        if (engine::Vector3::Distance(unit->transform()->position(), at) < _splashDamageRadius)
            character->lives -= _splashDamageAmount;
    }
}

void Arrow::DetachParticles() {
    GameObject* trail = _detachableParticles.get();
    if (!trail) return;
    // The trail must leave the hierarchy before the arrow is destroyed, or it would go with it.
    // Passing true keeps its world position.
    trail->transform()->SetParent(nullptr, true);
    trail->AddComponent<DestroyAfterTime>();
    // Only emission is turned off, so particles already in the air live on until the timer removes
    // the object.
    for (engine::ParticleSystem* ps : trail->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->emission().enabled = false;
    // Detached once: a later impact of an arrow without a hit effect must not give it a second timer.
    _detachableParticles = nullptr;
}

void Arrow::SpawnHitFx() {
    if (!_hitFx || _hasHit) return;
    engine::Instantiate(_hitFx.get(), transform()->position(), engine::Quaternion::identity);
    _hasHit = true;
}

}  // namespace kestrune
