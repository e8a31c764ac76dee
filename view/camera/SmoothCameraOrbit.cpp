/*
 * Keeps a camera on a sphere around a target by easing two angles and a distance. Init seeds the
 * working state from the transform. LateUpdate turns input into xDeg, yDeg and desiredDistance,
 * lets EaseTowards turn the camera, and then derives the position from the eased rotation and
 * distance. The rotation has to be settled before the position, or the target would drift off the
 * view axis.
 */
#include "view/camera/SmoothCameraOrbit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace kestrune {

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The name is checked first, so GetKey is reached only with a key the input knows.
bool HeldIfNamed(const char* key) { return Input::IsKeyName(key) && Input::GetKey(key); }

}  // namespace

void SmoothCameraOrbit::Reflect(engine::ClassBuilder<SmoothCameraOrbit>& c) {
    c.Field("target", &SmoothCameraOrbit::target)
        .Field("targetOffset", &SmoothCameraOrbit::targetOffset)
        .Field("distance", &SmoothCameraOrbit::distance)
        .Field("maxDistance", &SmoothCameraOrbit::maxDistance)
        .Field("minDistance", &SmoothCameraOrbit::minDistance)
        .Field("xSpeed", &SmoothCameraOrbit::xSpeed)
        .Field("ySpeed", &SmoothCameraOrbit::ySpeed)
        .Field("yMinLimit", &SmoothCameraOrbit::yMinLimit)
        .Field("yMaxLimit", &SmoothCameraOrbit::yMaxLimit)
        .Field("zoomRate", &SmoothCameraOrbit::zoomRate)
        .Field("zoomDampening", &SmoothCameraOrbit::zoomDampening)
        .Field("autoRotate", &SmoothCameraOrbit::autoRotate);
}

// With limits -80 and 80, 370 becomes 10, while 800 becomes 440 after its single wrap and is then
// clamped to 80.
float SmoothCameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void SmoothCameraOrbit::OnEnable() { Init(); }

void SmoothCameraOrbit::Start() { Init(); }

// Runs from both OnEnable and Start; the second run finds the target made by the first and keeps
// it. idleTime and autoRotateSpeed are not reset here.
void SmoothCameraOrbit::Init() {
    engine::Transform* own = transform();
    if (!target) {
        engine::GameObject* made = engine::GameObject::Create(kTargetName);
        made->transform()->SetPosition(own->position() + own->forward() * distance);
        target = made->transform();
    }
    currentDistance = desiredDistance = distance;
    position = own->position();
    rotation = currentRotation = desiredRotation = own->rotation();
    xDeg = Vector3::Angle(Vector3::right, own->right());
    yDeg = Vector3::Angle(Vector3::up, own->up());
    position = target->position() - (rotation * Vector3::forward * currentDistance + targetOffset);
}

// Blends from the transform's actual rotation, so a turn made elsewhere is eased away rather than
// overwritten at once. The goal has zero roll, so any tilt levels out. With zoomDampening 5 the
// factor is 0.1 while dragging and 0.2 otherwise.
void SmoothCameraOrbit::EaseTowards(float factor) {
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
    currentRotation = transform()->rotation();
    rotation = Quaternion::Lerp(currentRotation, desiredRotation, factor);
    transform()->SetRotation(rotation);
}

void SmoothCameraOrbit::LateUpdate() {
    if (!target) return;  // destroyed since Init; the next Init makes a new one
    const float yMin = static_cast<float>(yMinLimit);
    const float yMax = static_cast<float>(yMaxLimit);
    if (Input::GetMouseButton(2) && HeldIfNamed("left alt") && HeldIfNamed("left ctrl")) {
        // Scaling by the distance keeps the zoom proportional. From 5 with zoomRate 40, a "Mouse
        // Y" of 1 gives 5 × -0.1, so 4.5.
        desiredDistance +=
            Mathf::Abs(desiredDistance) * (Input::GetAxis("Mouse Y") * -kStep * static_cast<float>(zoomRate) * 0.125f);
    } else if (Input::GetMouseButton(0)) {
        xDeg += Input::GetAxis("Mouse X") * xSpeed * kStep;
        yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
        yDeg = ClampAngle(yDeg, yMin, yMax);
        EaseTowards(kStep * zoomDampening);
        idleTime = 0.0f;
        autoRotateSpeed = 0.0f;
    } else {
        idleTime += kStep;
        if (idleTime > autoRotate && autoRotate > 0.0f) {
            // The added kStep gets the speed off zero: the first step gives 0.02 × 0.005 = 0.0001.
            // At full speed and xSpeed 200 the camera turns 0.2 degrees a frame.
            autoRotateSpeed = Mathf::Clamp01(autoRotateSpeed + (autoRotateSpeed + kStep) * 0.005f);
            xDeg += autoRotateSpeed * xSpeed * 0.001f;
        }
        // Needed without a drag too, since Init can seed yDeg with up to 180; 120 becomes 80 here.
        yDeg = ClampAngle(yDeg, yMin, yMax);
        EaseTowards(2.0f * kStep * zoomDampening);
    }
    desiredDistance -=
        Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomRate) * Mathf::Abs(desiredDistance);
    // One clamp after both zoom inputs covers them together. The eased distance then covers a
    // tenth of the gap per frame by default: from 5 towards 4.6 it reaches 4.96.
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = Mathf::Lerp(currentDistance, desiredDistance, kStep * zoomDampening);
    position = target->position() - (rotation * Vector3::forward * currentDistance + targetOffset);
    transform()->SetPosition(position);
}

}  // namespace kestrune
