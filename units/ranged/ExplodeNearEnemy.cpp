/*
 * Watches the distance to the unit's current target and sets off a single blast around this
 * object. Update does the waiting, and Explode makes the effect, deals the damage and then ends
 * the unit through its Character. _exploded closes Update for good after that.
 */
#include "units/ranged/ExplodeNearEnemy.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "units/character/Character.h"

namespace kestrune {

using engine::Vector3;

void ExplodeNearEnemy::Reflect(engine::ClassBuilder<ExplodeNearEnemy>& c) {
    c.Field("_character", &ExplodeNearEnemy::_character).Field("_explosion", &ExplodeNearEnemy::_explosion);
}

void ExplodeNearEnemy::Update() {
    if (_exploded || !_character) return;
    engine::Transform* target = _character->currentTarget.get();
    if (target && Vector3::Distance(target->position(), transform()->position()) < kTriggerDistance) Explode();
}

void ExplodeNearEnemy::Explode() {
    // Set before anything else, so no later frame can start a second blast while the dead unit
    // still exists.
    _exploded = true;
    const Vector3 at = transform()->position();
    if (_explosion) engine::Instantiate(_explosion.get(), at, engine::Quaternion::identity);
    const GameModel::TransformList& troops = GameModel::PlayerTroops;
    for (std::size_t i = 0; i < troops.size(); ++i) {
        engine::Transform* unit = troops[i].get();
        if (!unit) continue;
        auto* character = unit->gameObject()->GetComponent<Character>();
        if (!character) continue;
        if (Vector3::Distance(unit->position(), at) < kBlastRadius) character->lives -= kBlastDamage;
    }
    // Death comes last, after the position has been used and the damage dealt.
    if (Character* self = _character.get()) self->Death();
}

}  // namespace kestrune
