/*
 * Builds the grid of placement cells and passes each pressed cell on to the deployment controller.
 * Start only schedules CreateGrid, which publishes Instance before it spawns the cells; a cell
 * finds the grid through Instance, so a press has no effect until then. The cells are children of
 * the grid object and are also listed in Buttons, which lets the grid be hidden as a whole and its
 * cells be shown again one by one.
 */
#include "battle/deployment/FormationButtonsVisuals.h"

#include <string>

#include "battle/deployment/CharacterManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "model/ResourceSpawner.h"

namespace kestrune {

void FormationButtonsVisuals::Reflect(engine::ClassBuilder<FormationButtonsVisuals>& c) {
    c.Field("_characterManager", &FormationButtonsVisuals::_characterManager);
    c.Method("CreateGrid", &FormationButtonsVisuals::CreateGrid)
        .Method("HideButtons", &FormationButtonsVisuals::HideButtons)
        .Method("RestartButtons", &FormationButtonsVisuals::RestartButtons);
}

void FormationButtonsVisuals::Start() { Invoke("CreateGrid", kCreateDelay); }

// Instance is cleared only while it still points here, so a grid destroyed late cannot wipe out a
// newer one that has already published itself.
void FormationButtonsVisuals::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FormationButtonsVisuals::CreateGrid() {
    Instance = this;
    Buttons.clear();
    InstallTapHandler();
    // Integer halves make even sizes exact: 14 gives 7, so x runs from -7 to 6. An odd 15 also
    // halves to 7 and yields the same 14 columns.
    const int halfW = gridWidth / 2;
    const int halfH = gridHeight / 2;
    for (int x = -halfW; x < halfW; ++x)
        for (int z = -halfH; z < halfH; ++z) CreateButton(x, z);
}

void FormationButtonsVisuals::CreateButton(int x, int z) {
    // The offset is added along the world axes, so turning the grid object does not turn the
    // layout. Cell (-7, 6) with spacing 4 lands at (-28, 0, 24) from the grid.
    const engine::Vector3 at = transform()->position() + engine::Vector3(static_cast<float>(x * cellSpacing), 0.0f,
                                                                         static_cast<float>(z * cellSpacing));
    engine::GameObject* cell = ResourceSpawner::Spawn(kCellTemplate, at, engine::Quaternion::identity);
    if (!cell) return;  // the spawner has logged the missing template
    // Named by grid coordinates so logs and tools can tell the cells apart.
    cell->name = "FormationButton " + std::to_string(x) + " " + std::to_string(z);
    Buttons.emplace_back(cell);
    cell->transform()->SetParent(transform(), true);
}

void FormationButtonsVisuals::OnPressButton(engine::Transform* cell) {
    CharacterManager* manager = _characterManager.get();
    if (!manager) manager = CharacterManager::Instance.get();
    if (!manager) {
        engine::Debug::LogError("FormationButtonsVisuals.OnPressButton: no deployment controller; nothing placed");
        return;
    }
    manager->SpawnCharacter(cell);
}

void FormationButtonsVisuals::HideButtons() { gameObject()->SetActive(false); }

// Brings back cells that were hidden one at a time by placing units. It does not undo HideButtons,
// which switches off the grid object itself.
void FormationButtonsVisuals::RestartButtons() {
    for (const auto& button : Buttons)
        if (engine::GameObject* cell = button.get()) cell->SetActive(true);
}

// The handler captures nothing and looks up the main camera on every tap, so it stays valid after
// the grid that installed it is gone.
void FormationButtonsVisuals::InstallTapHandler() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::ScriptedInput::SetTapHandler([](engine::Vector3 worldPoint) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            engine::Debug::LogError("scripted tap: no main camera to press through");
            return false;
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        // z is the depth in front of the camera. The negated test turns away zero, negative and
        // NaN depths alike.
        if (!(screen.z > 0.0f)) {
            engine::Debug::LogErrorf("scripted tap: ({}, {}, {}) is behind the main camera", worldPoint.x, worldPoint.y,
                                     worldPoint.z);
            return false;
        }
        // The mouse must move first, since the press is cast from its position. Going down and up
        // at one point covers no distance, and TappedThisFrame handles down before up, so both in
        // a single frame still make a tap. The true returned means the mouse was pressed, not that
        // a cell was hit.
        engine::InputState::MoveMouse(screen.x, screen.y);
        engine::InputState::MouseDown(0);
        engine::InputState::MouseUp(0);
        return true;
    });
}

}  // namespace kestrune
