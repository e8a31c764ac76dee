#pragma once
// AttackSoundAnimationEvent: the target of the "OnShoot" event of an attack clip; plays the unit's
// attack sound through its Character (PlayAttackSound).
#include "engine/core/Component.h"

namespace kestrune {

class Character;

class AttackSoundAnimationEvent : public engine::Component {
public:
    void OnShoot();

    static void Reflect(engine::ClassBuilder<AttackSoundAnimationEvent>& c);

    // Content: the unit's Character.
    engine::Ref<Character> _character;
};

}  // namespace kestrune
