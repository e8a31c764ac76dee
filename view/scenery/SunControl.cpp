/*
 * Scales both speeds by the frame's duration, so the turn per second does not depend on the frame
 * rate: 10 over a 0.02 s frame gives 0.2 degrees.
 */
#include "view/scenery/SunControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void SunControl::Update() {
    const float dt = engine::Time::deltaTime;
    transform()->Rotate(engine::Vector3(sunRotationSpeed_x * dt, sunRotationSpeed_y * dt, 0.0f), engine::Space::Self);
}

void SunControl::Reflect(engine::ClassBuilder<SunControl>& c) {
    c.Field("sunRotationSpeed_x", &SunControl::sunRotationSpeed_x)
        .Field("sunRotationSpeed_y", &SunControl::sunRotationSpeed_y);
}

}  // namespace kestrune
