/*
 * Aims at the main camera's current position each frame; without a camera the rotation is left
 * alone.
 */
#include "view/small/BillboardA.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kestrune {

void BillboardA::Update() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform()->LookAt(camera->transform()->position(), engine::Vector3::up);
}

}  // namespace kestrune
