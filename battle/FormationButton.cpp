#include "battle/FormationButton.h"

#include <vector>

#include "battle/FormationButtonsVisuals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"

namespace kestrune {

namespace {

// The objects whose colliders were pressed this frame: one ray per new press (mouse button 0 down, or a
// touch beginning) from the main camera, left out while that pointer is over the user interface. Made
// once per frame and shared by every cell.
const std::vector<engine::Ref<engine::GameObject>>& PressedThisFrame() {
    static int frame = -1;
    static std::vector<engine::Ref<engine::GameObject>> pressed;
    if (frame == engine::Time::frameCount) return pressed;
    frame = engine::Time::frameCount;
    pressed.clear();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return pressed;
    engine::EventSystem* events = engine::EventSystem::current();
    auto press = [&](const engine::Vector2& screen, int pointerId) {
        if (events && events->IsPointerOverGameObject(pointerId)) return;
        engine::RaycastHit hit;
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
        if (engine::Physics::Raycast(ray, hit) && hit.collider) pressed.emplace_back(hit.collider->gameObject());
    };
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 m = engine::Input::mousePosition();
        press(engine::Vector2(m.x, m.y), engine::PointerEventData::kMouse);
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) press(touch.position, touch.fingerId);
    }
    return pressed;
}

}  // namespace

void FormationButton::Reflect(engine::ClassBuilder<FormationButton>& c) { c.Method("Press", &FormationButton::Press); }

void FormationButton::Update() {
    if (!engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() == 0) return;
    for (const auto& go : PressedThisFrame())
        if (go.get() == gameObject()) {
            Press();
            return;
        }
}

void FormationButton::Press() {
    if (FormationButtonsVisuals* grid = FormationButtonsVisuals::Instance.get()) grid->OnPressButton(transform());
}

}  // namespace kestrune
