/*
 * Adds velocity × frame time to the object's position in Update, with no input and no bounds.
 */
#include "view/camera/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void CameraControl::Reflect(engine::ClassBuilder<CameraControl>& c) {
    c.Field("cameraMoveSpeed_x", &CameraControl::cameraMoveSpeed_x)
        .Field("cameraMoveSpeed_y", &CameraControl::cameraMoveSpeed_y)
        .Field("cameraMoveSpeed_z", &CameraControl::cameraMoveSpeed_z);
}

void CameraControl::Update() {
    const float dt = engine::Time::deltaTime;
    // Scaling by `dt` keeps the speed independent of frame rate: 2 units per second at 0.02 s
    // moves 0.04.
    transform()->Translate(engine::Vector3(cameraMoveSpeed_x * dt, cameraMoveSpeed_y * dt, cameraMoveSpeed_z * dt));
}

}  // namespace kestrune
