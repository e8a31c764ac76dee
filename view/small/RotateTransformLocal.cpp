/*
 * Spins the object at a steady rate: a _rotation of (0, 90, 0) over a 0.02 s frame turns it 1.8
 * degrees.
 */
#include "view/small/RotateTransformLocal.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void RotateTransformLocal::Reflect(engine::ClassBuilder<RotateTransformLocal>& c) {
    c.Field("_rotation", &RotateTransformLocal::_rotation);
}

void RotateTransformLocal::Update() { transform()->Rotate(_rotation * engine::Time::deltaTime, engine::Space::Self); }

}  // namespace kestrune
