#pragma once
// SmoothCameraOrbit: circles a target point. A primary-button drag turns the camera around the target,
// the wheel (and left Alt + left Control + middle-button drag) changes the distance, and after an idle
// count it starts circling by itself, speeding up gently. Turns and distance are eased.
//
// Init (when switched on, and again before the first frame): without a target an empty "Cam Target" is
// made at own position + forward × distance; distances := distance; the eased orientations := own; the
// start angles are the unsigned angles (0..180) between world and own right (xDeg) and world and own up
// (yDeg), so a camera turned 30° left eases to 30° right; position is computed but the camera not moved.
// After every frame's per-frame work (LateUpdate), with the fixed step 0.02 (not the frame time):
//   Alt+Ctrl+middle: desiredDistance += |desiredDistance| × "Mouse Y" × −0.02 × zoomRate × 0.125, no turn;
//   primary drag:    xDeg += "Mouse X" × xSpeed × 0.02, yDeg −= "Mouse Y" × ySpeed × 0.02 (clamped);
//                    orientation eases by 0.02 × zoomDampening; idleTime and autoRotateSpeed := 0;
//   else:            idleTime += 0.02; past autoRotate (> 0) autoRotateSpeed += (it + 0.02) × 0.005 up to 1
//                    and xDeg += autoRotateSpeed × xSpeed × 0.001; orientation eases by 2 × 0.02 × dampening;
//   then the wheel: desiredDistance −= "Mouse ScrollWheel" × 0.02 × zoomRate × |desiredDistance|, clamped
//   to minDistance..maxDistance; currentDistance eases by 0.02 × zoomDampening; the camera is put at
//   target − (rotation × (0, 0, 1) × currentDistance + targetOffset).
// Orientations ease by a normalised linear blend. With the defaults circling starts in the 51st idle
// frame (the first whose float sum of 0.02 steps exceeds 1) and reaches full speed 789 frames later.
// The input has no Alt or Control keys yet: until it names "left alt" and "left ctrl" that drag is off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace kestrune {

class SmoothCameraOrbit : public engine::Component {
public:
    static constexpr float kStep = 0.02f;
    static constexpr const char* kTargetName = "Cam Target";

    // Content.
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetOffset;
    float distance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float zoomDampening = 5.0f;
    float autoRotate = 1.0f;

    // Working state.
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float desiredDistance = 0.0f;
    float currentDistance = 0.0f;
    engine::Quaternion desiredRotation;
    engine::Quaternion currentRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;
    float idleTime = 0.0f;
    float autoRotateSpeed = 0.0f;

    void Init();
    // One wrap at most each way (< −360 adds 360, then > 360 subtracts 360), then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::ClassBuilder<SmoothCameraOrbit>& c);

private:
    void EaseTowards(float factor);
};

}  // namespace kestrune
