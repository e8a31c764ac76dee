/*
 * Treats the direction as a velocity in units per second: (3, 0, 0) over a 0.02 s frame moves 0.06
 * along x.
 */
#include "view/small/MoveTransform.h"

#include "engine/core/Time.h"

namespace kestrune {

void MoveTransform::Reflect(engine::ClassBuilder<MoveTransform>& c) {
    c.Field("_direction", &MoveTransform::_direction).Field("_space", &MoveTransform::_space);
}

void MoveTransform::Update() { transform()->Translate(_direction * engine::Time::deltaTime, _space); }

}  // namespace kestrune
