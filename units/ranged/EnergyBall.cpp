/*
 * Flies a ball to one chosen unit and ends it in a strike or a fizzle. Start fixes the target from
 * the list picked by _isEnemy, so the side has to be set before then. Update counts time, checks
 * the target, moves the ball and calls Strike or Fizzle, and both of these destroy it.
 */
#include "units/ranged/EnergyBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameModel.h"
#include "units/character/Character.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune {

using engine::Vector3;

void EnergyBall::Reflect(engine::ClassBuilder<EnergyBall>&) {}

void EnergyBall::SetIsEnemy() { _isEnemy = true; }

void EnergyBall::Start() { FindTarget(); }

void EnergyBall::FindTarget() {
    const GameModel::ObjectList& candidates = _isEnemy ? GameModel::EnemyTargets : GameModel::PlayerTargets;
    const Vector3 at = transform()->position();
    float best = engine::Mathf::Infinity;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        engine::GameObject* unit = candidates[i].get();
        if (!unit) continue;
        const float d = Vector3::Distance(unit->transform()->position(), at);
        // best follows the nearest unit seen so far even when _target is kept. With distances 8,
        // 1.5 and 0.5 in list order, 8 is chosen, 1.5 replaces it, and 0.5 lowers best but leaves
        // the unit at 1.5 as target, since that one is already within 2.
        if (d >= best) continue;
        best = d;
        const bool keepCurrent = _target && Vector3::Distance(_target->position(), at) <= kKeepTargetDistance;
        if (!keepCurrent) _target = unit->transform();
    }
}

void EnergyBall::Update() {
    timer += engine::Time::deltaTime;
    engine::Transform* target = _target.get();
    if (!target || timer > kLifeTime) {
        Fizzle();
        return;
    }
    const Vector3 aim = target->position() + Vector3(0.0f, kAimHeight, 0.0f);
    // MoveTowards stops at the aim point, so even a long frame ends at distance 0 and still counts
    // as a strike.
    const Vector3 now = Vector3::MoveTowards(transform()->position(), aim, kSpeed * engine::Time::deltaTime);
    transform()->SetPosition(now);
    if (Vector3::Distance(now, aim) < kStrikeDistance) Strike();
}

void EnergyBall::Strike() {
    // _target needs no check here because Update has tested it in the same call.
    if (auto* character = _target->gameObject()->GetComponent<Character>()) {
        const UnitType type = character->UnitType;
        if (type != UnitType::Skeleton) {
            float loss = static_cast<float>(engine::Random::Range(kMinDamage, kMaxDamage + 1));
            // A second, separate roll, so the total for these types is 14 to 28 and need not be
            // even.
            if (type == UnitType::Bot || type == UnitType::BotAlien)
                loss += static_cast<float>(engine::Random::Range(kMinDamage, kMaxDamage + 1));
            character->lives -= loss;
        }
    }
    engine::Destroy(gameObject());
}

void EnergyBall::Fizzle() {
    // Inactive systems are left to go with the ball: a timer on an inactive object would never run.
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->emission().enabled = false;
        engine::GameObject* owner = ps->gameObject();
        if (!owner->GetComponent<DestroyAfterTime>()) owner->AddComponent<DestroyAfterTime>();
        // Moved to the root with its world position kept, because destroying the ball takes its
        // remaining children along.
        owner->transform()->SetParent(nullptr, true);
    }
    engine::Destroy(gameObject());
}

}  // namespace kestrune
