/*
 * Moves and turns the battle camera from desktop or touch input. Update chooses the handler each
 * frame; both handlers translate the transform directly and send turns through RotateView, which
 * rebuilds the orientation from the stored `yaw` and `pitch`. Start must fill those two first, or
 * the first turn would jump away from the placed orientation.
 */
#include "view/camera/CamController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "model/MobileMultiplayerState.h"
#include "view/camera/Mobile.h"

namespace kestrune {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void CamController::Reflect(engine::ClassBuilder<CamController>& c) {
    c.Field("multiplayer", &CamController::multiplayer);
}

// Find is repeated at each call, so controls that appear or vanish during the battle change the
// turn factor at once.
bool CamController::OnScreenControlsPresent() {
    return engine::GameObject::Find(kMobileName) || engine::GameObject::Find(kMobileMultiplayerName);
}

void CamController::Start() {
    const Vector3 angles = transform()->localEulerAngles();
    yaw = angles.y;
    pitch = angles.x;
    // Just the stored angle changes here: a yaw of 90 becomes 270, but the transform shows it at
    // the first RotateView.
    if (multiplayer && transform()->position().x < 0.0f) yaw += 180.0f;
}

void CamController::Update() {
    const bool mobile = engine::GameObject::Find(kMobileName) != nullptr;
    const bool mobileMultiplayer = engine::GameObject::Find(kMobileMultiplayerName) != nullptr;
    if (!mobile && !mobileMultiplayer) {
        HandleDesktopInput();
        return;
    }
    // Each control object is paired with its own flag; one allowed pair is enough.
    if ((mobile && Mobile::camEnabled) || (mobileMultiplayer && MobileMultiplayerState::camEnabled)) HandleTouchInput();
}

void CamController::PanMainCamera(bool left, bool right, bool up, bool down) {
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the buttons have no effect.
    if (!camera) return;
    const float step = movespeed * engine::Time::deltaTime;
    engine::Transform* t = camera->transform();
    // Separate steps add up, so left and up together pan diagonally.
    if (left) t->Translate(Vector3(-step, 0.0f, 0.0f));
    if (right) t->Translate(Vector3(step, 0.0f, 0.0f));
    if (up) t->Translate(Vector3(0.0f, step, 0.0f));
    if (down) t->Translate(Vector3(0.0f, -step, 0.0f));
}

void CamController::HandleDesktopInput() {
    const float dt = engine::Time::deltaTime;
    engine::Transform* t = transform();
    // Each held key acts on its own, so opposite keys cancel.
    if (Input::GetKey("a")) t->Translate(Vector3(-movespeed * dt, 0.0f, 0.0f));
    if (Input::GetKey("d")) t->Translate(Vector3(movespeed * dt, 0.0f, 0.0f));
    if (Input::GetKey("w")) t->Translate(Vector3(0.0f, movespeed * dt, 0.0f));
    if (Input::GetKey("s")) t->Translate(Vector3(0.0f, -movespeed * dt, 0.0f));
    // The minus makes a positive "Mouse Y" lower the pitch.
    if (Input::GetMouseButton(2)) RotateView(Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y"));
    t->Translate(Vector3(0.0f, 0.0f, Input::GetAxis("Mouse ScrollWheel") * dt * zoomSpeed));
}

void CamController::HandleTouchInput() {
    const int count = Input::touchCount();
    if (count == 1) {
        const engine::Touch touch = Input::GetTouch(0);
        RotateView(touch.deltaPosition.x, -touch.deltaPosition.y);
    } else if (count == 2) {
        const engine::Touch t0 = Input::GetTouch(0);
        const engine::Touch t1 = Input::GetTouch(1);
        // Subtracting the deltas gives last frame's finger positions. If the distance grows from
        // 200 to 260 pixels, the move is (200 - 260) × -0.005 = 0.3 × zoomSpeed, forward.
        const float previous = Vector2::Distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        const float current = Vector2::Distance(t0.position, t1.position);
        // Measured in pixels of finger movement, so the same pinch moves the same at any frame rate.
        transform()->Translate(Vector3(0.0f, 0.0f, (previous - current) * kPinchFactor * zoomSpeed));
    }
}

void CamController::RotateView(float dx, float dy) {
    const float f = OnScreenControlsPresent() ? kTouchTurnFactor : 1.0f;
    const float dt = engine::Time::deltaTime;
    // With sensitivity 100, dx 2 and dt 0.02 the yaw grows by 4 degrees, or by 0.8 with on-screen
    // controls.
    yaw += mouseSensitivity * dx * dt * f;
    pitch += mouseSensitivity * dy * dt * f;
    // A negative limit (a bad stored setting) is read as its size rather than inverting the range.
    const float limit = engine::Mathf::Abs(clampAngle);
    // The clamped value is stored, so pushing past the limit builds up no excess to undo when
    // turning back.
    pitch = engine::Mathf::Clamp(pitch, -limit, limit);
    transform()->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
}

}  // namespace kestrune
