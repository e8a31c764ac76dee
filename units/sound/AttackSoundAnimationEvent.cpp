/*
 * Forwards a clip event, bound by the name registered in Reflect, to the unit's Character; without
 * a Character the event passes silently, with no log.
 */
#include "units/sound/AttackSoundAnimationEvent.h"

#include "units/character/Character.h"

namespace kestrune {

void AttackSoundAnimationEvent::OnShoot() {
    if (Character* character = _character.get()) character->PlayAttackSound();
}

void AttackSoundAnimationEvent::Reflect(engine::ClassBuilder<AttackSoundAnimationEvent>& c) {
    c.Field("_character", &AttackSoundAnimationEvent::_character)
        .Method("OnShoot", &AttackSoundAnimationEvent::OnShoot);
}

}  // namespace kestrune
