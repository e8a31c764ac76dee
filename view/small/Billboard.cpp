/*
 * Looks up the main camera anew each frame, so a change of main camera is followed.
 */
#include "view/small/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kestrune {

void Billboard::Update() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform()->LookAt(camera->transform()->position(), engine::Vector3::down);
}

}  // namespace kestrune
