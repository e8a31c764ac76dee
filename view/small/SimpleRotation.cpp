/*
 * Spins the object against the sign of speed: 90 over a 0.02 s frame gives a turn of −1.8 degrees.
 */
#include "view/small/SimpleRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void SimpleRotation::Reflect(engine::ClassBuilder<SimpleRotation>& c) { c.Field("speed", &SimpleRotation::speed); }

void SimpleRotation::Update() {
    transform()->Rotate(engine::Vector3::up, -speed * engine::Time::deltaTime, engine::Space::Self);
}

}  // namespace kestrune
