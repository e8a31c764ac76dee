#pragma once
// CamController: the free battle camera, on the camera object it moves.
//
// Every frame it picks its input from the scene: with no active object named "Mobile" or
// "Mobile multiplayer" it reads keyboard and mouse (HandleDesktopInput); with one of them present whose
// on-screen controls allow it (Mobile::camEnabled, MobileMultiplayer::camEnabled) it reads touches
// (HandleTouchInput); otherwise it takes no input that frame. Every move is along the camera's own axes
// and has no bounds.
//   desktop: "a"/"d" ∓/± movespeed × dt along own x, "w"/"s" ± along own y (up, not forward); the middle
//            button held turns (RotateView("Mouse X", −"Mouse Y")); the wheel moves along own z by
//            "Mouse ScrollWheel" × dt × zoomSpeed.
//   touch:   one finger turns by its pixel movement (dx, −dy); two fingers pinch: own z by
//            (previous distance − current distance) × −0.005 × zoomSpeed, not scaled by the frame time
//            (spreading moves forward); no touch or three and more do nothing.
// RotateView(dx, dy): yaw += mouseSensitivity × dx × dt × f and pitch likewise with dy, f = 1 on the
// desktop and 0.2 with on-screen controls; pitch is clamped to ±clampAngle, yaw is never wrapped; the
// world orientation becomes Euler (pitch, yaw, 0).
// Before its first frame yaw and pitch are read from the local Euler angles (0..360, so a start tilt of
// 350 snaps to +clampAngle at the first turn); a multiplayer camera at a negative world x turns yaw by 180.
// The four speeds are shared by every camera; the settings menu is their only writer (0 until then).
#include "engine/core/Component.h"

namespace kestrune {

class CamController : public engine::Component {
public:
    static constexpr const char* kMobileName = "Mobile";
    static constexpr const char* kMobileMultiplayerName = "Mobile multiplayer";
    static constexpr float kTouchTurnFactor = 0.2f;
    static constexpr float kPinchFactor = -0.005f;

    // Shared speeds: world units per second; forward factor; degrees per unit of pointer movement per
    // second; pitch limit in degrees.
    inline static float movespeed = 0.0f;
    inline static float zoomSpeed = 0.0f;
    inline static float mouseSensitivity = 0.0f;
    inline static float clampAngle = 0.0f;

    // Content: the camera of the networked battle (read once, before the first frame).
    bool multiplayer = false;

    float yaw = 0.0f;
    float pitch = 0.0f;

    void Start() override;
    void Update() override;

    // The on-screen direction buttons' pan: the main camera along its own axes by movespeed × dt for each
    // held button (left −x, right +x, up +y, down −y), so opposite buttons cancel.
    static void PanMainCamera(bool left, bool right, bool up, bool down);

    void HandleDesktopInput();
    void HandleTouchInput();
    void RotateView(float dx, float dy);

    static void Reflect(engine::ClassBuilder<CamController>& c);

private:
    // Whether an active "Mobile" or "Mobile multiplayer" object is in the scene.
    static bool OnScreenControlsPresent();
};

}  // namespace kestrune
