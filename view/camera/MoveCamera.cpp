/*
 * Attaches the main camera to the rig that Inertia moves, on a press that hits a collider. Update
 * merges mouse and first touch into one pointer and one pressed flag, casts the ray, and makes the
 * hand-over only when both the hit and the press are there.
 */
#include "view/camera/MoveCamera.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "view/camera/Inertia.h"

namespace kestrune {

using engine::Input;

void MoveCamera::Reflect(engine::ClassBuilder<MoveCamera>& c) {
    c.Field("inertia", &MoveCamera::inertia).Field("_root", &MoveCamera::_root);
}

void MoveCamera::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !inertia || !_root) {
        // _warned is never reset, so a later loss of the camera or a reference stays silent.
        if (!_warned)
            engine::Debug::LogError(
                "MoveCamera: needs a main camera, its inertia and _root; the camera stays where it is");
        _warned = true;
        return;
    }
    // The pointer: the first finger while one is down (the platform makes no mouse events of touches).
    engine::Vector3 pointer = Input::mousePosition();
    bool pressed = Input::GetMouseButtonDown(0);
    if (Input::touchCount() > 0) {
        const engine::Touch t = Input::GetTouch(0);
        pointer = engine::Vector3(t.position.x, t.position.y, 0.0f);
        // A mouse press in the same frame still counts while a finger is down.
        pressed = pressed || t.phase == engine::TouchPhase::Began;
    }
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    if (!engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, engine::LayerMask::kAllLayers,
                                  engine::QueryTriggerInteraction::Collide))
        return;
    if (!pressed) return;
    inertia->refObject = _root;
    camera->transform()->SetParent(_root.get(), true);
}

}  // namespace kestrune
