#pragma once
// ExplodeNearEnemy: a suicide attack. Once the unit's current target is strictly closer than 6, it makes a
// copy of _explosion at its position, takes 25 lives from every unit of GameModel::PlayerTroops strictly
// closer than 6 (the player's units, whichever side the exploding unit is on; members that are gone or
// carry no Character are skipped) and calls Character::Death. It explodes once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kestrune {

class Character;

class ExplodeNearEnemy : public engine::Component {
public:
    static constexpr float kTriggerDistance = 6.0f;
    static constexpr float kBlastRadius = 6.0f;
    static constexpr float kBlastDamage = 25.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<ExplodeNearEnemy>& c);

    bool exploded() const { return _exploded; }

private:
    void Explode();

    engine::Ref<Character> _character;           // content
    engine::Ref<engine::GameObject> _explosion;  // content: template
    bool _exploded = false;
};

}  // namespace kestrune
