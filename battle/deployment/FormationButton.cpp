#include "battle/deployment/FormationButton.h"

#include <map>
#include <vector>

#include "battle/deployment/FormationButtonsVisuals.h"
#include "engine/core/Application.h"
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

// A pointer held down since it went down over a collider: where it went down, what it pressed and whether
// it has since moved further than a tap may.
struct HeldPress {
    engine::Vector2 start;
    engine::Ref<engine::GameObject> pressed;
    bool swiped = false;
};

float TapDistance() { return FormationButton::kTapInches * engine::Screen::dpi; }

// The objects whose colliders were tapped this frame: pressed (mouse button 0 down, or a touch beginning,
// the first collider on the main camera's ray, left out while that pointer is over the user interface)
// and released within a tap's distance of the press. Made once per frame and shared by every cell; the
// held presses are dropped when a frame went by without a cell to follow them (the grid was hidden).
const std::vector<engine::Ref<engine::GameObject>>& TappedThisFrame() {
    static int frame = -1;
    static std::map<int, HeldPress> held;
    static std::vector<engine::Ref<engine::GameObject>> tapped;
    if (frame == engine::Time::frameCount) return tapped;
    if (frame != engine::Time::frameCount - 1) held.clear();
    frame = engine::Time::frameCount;
    tapped.clear();

    engine::Camera* camera = engine::Camera::main();
    engine::EventSystem* events = engine::EventSystem::current();
    auto down = [&](int pointerId, const engine::Vector2& screen) {
        held.erase(pointerId);
        if (!camera || (events && events->IsPointerOverGameObject(pointerId))) return;
        engine::RaycastHit hit;
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
        if (engine::Physics::Raycast(ray, hit) && hit.collider)
            held[pointerId] = HeldPress{screen, engine::Ref<engine::GameObject>(hit.collider->gameObject())};
    };
    auto moved = [&](int pointerId, const engine::Vector2& screen) {
        auto it = held.find(pointerId);
        if (it != held.end() && engine::Vector2::Distance(screen, it->second.start) > TapDistance())
            it->second.swiped = true;
    };
    auto up = [&](int pointerId, const engine::Vector2& screen) {
        moved(pointerId, screen);
        auto it = held.find(pointerId);
        if (it == held.end()) return;
        if (!it->second.swiped && it->second.pressed) tapped.push_back(it->second.pressed);
        held.erase(it);
    };

    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 mouse(m.x, m.y);
    if (engine::Input::GetMouseButtonDown(0)) down(engine::PointerEventData::kMouse, mouse);
    moved(engine::PointerEventData::kMouse, mouse);
    if (engine::Input::GetMouseButtonUp(0)) up(engine::PointerEventData::kMouse, mouse);
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                down(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                moved(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Ended:
                up(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Canceled:
                held.erase(touch.fingerId);
                break;
        }
    }
    return tapped;
}

}  // namespace

void FormationButton::Reflect(engine::ClassBuilder<FormationButton>& c) { c.Method("Press", &FormationButton::Press); }

void FormationButton::Update() {
    for (const auto& go : TappedThisFrame())
        if (go.get() == gameObject()) {
            Press();
            return;
        }
}

void FormationButton::Press() {
    if (FormationButtonsVisuals* grid = FormationButtonsVisuals::Instance.get()) grid->OnPressButton(transform());
}

}  // namespace kestrune
