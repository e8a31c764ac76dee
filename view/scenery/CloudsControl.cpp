/*
 * Drifts an object at a steady pace by adding a small step to its transform in each Update.
 */
#include "view/scenery/CloudsControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void CloudsControl::Update() {
    const float dt = engine::Time::deltaTime;
    // Scaling by the frame time keeps the drift independent of frame rate: speed 2 over 0.02 s
    // moves 0.04 units.
    transform()->Translate(engine::Vector3(cloudsMoveSpeed_x * dt, 0.0f, cloudsMoveSpeed_z * dt), engine::Space::Self);
}

void CloudsControl::Reflect(engine::ClassBuilder<CloudsControl>& c) {
    c.Field("cloudsMoveSpeed_x", &CloudsControl::cloudsMoveSpeed_x)
        .Field("cloudsMoveSpeed_z", &CloudsControl::cloudsMoveSpeed_z);
}

}  // namespace kestrune
