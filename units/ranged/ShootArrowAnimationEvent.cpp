/*
 * Passes a named animation event on to the archer, which does the ammunition, sound and arrow work
 * in ShootVisualArrow.
 */
#include "units/ranged/ShootArrowAnimationEvent.h"

#include "units/ranged/archer.h"

namespace kestrune {

void ShootArrowAnimationEvent::Reflect(engine::ClassBuilder<ShootArrowAnimationEvent>& c) {
    c.Field("_archer", &ShootArrowAnimationEvent::_archer).Method("OnShoot", &ShootArrowAnimationEvent::OnShoot);
}

void ShootArrowAnimationEvent::OnShoot() {
    if (archer* a = _archer.get()) a->ShootVisualArrow();
}

}  // namespace kestrune
