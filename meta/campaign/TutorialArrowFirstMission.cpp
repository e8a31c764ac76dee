/*
 * Removes the arrow through one shared exit, Finish, whichever trigger comes first: the location
 * event, the camera check in Update or the stored flag in Start.
 */
#include "meta/campaign/TutorialArrowFirstMission.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {
// Without a main camera the origin stands in, so callers need no null check.
engine::Vector3 CameraPosition() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform()->position() : engine::Vector3(0.0f, 0.0f, 0.0f);
}
}  // namespace

void TutorialArrowFirstMission::OnEnable() {
    GameModel::OnLocationButtonPressed.Subscribe(this, &TutorialArrowFirstMission::Finish);
}

void TutorialArrowFirstMission::OnDisable() { GameModel::OnLocationButtonPressed.Unsubscribe(this); }

void TutorialArrowFirstMission::Start() {
    // Update measures from this point, so it must be set before the first Update.
    startCameraPosition = CameraPosition();
    if (GameModel::IsTutorialFinished()) Finish();
}

void TutorialArrowFirstMission::Update() {
    if (engine::Vector3::Distance(CameraPosition(), startCameraPosition) > kCameraMoveDistance) Finish();
}

void TutorialArrowFirstMission::Finish() {
    // A press and a camera move can both arrive before the object is gone; the second call must
    // change nothing.
    if (_finished) return;
    _finished = true;
    GameModel::SetFirstMissionPressed(true);
    GameModel::SetTutorialFinished(true);
    engine::Destroy(gameObject());
}

void TutorialArrowFirstMission::Reflect(engine::ClassBuilder<TutorialArrowFirstMission>& c) {
    c.Method("Finish", &TutorialArrowFirstMission::Finish);
}

}  // namespace kestrune
