#pragma once
// FormationButtonsVisuals: the placement grid, a square of gridWidth × gridHeight cells (14 × 14) on the
// ground. 0.15 s after its first frame CreateGrid publishes Instance and spawns one "Game/FormationButton"
// per (x, z) with x and z from −gridWidth/2 to gridWidth/2 − 1 (integer halves; x the outer loop), at the
// grid object's world position + (x × cellSpacing, 0, z × cellSpacing), identity rotation, as children
// of the grid. With the defaults the cells sit at offsets −28, −24, … +24 on both ground axes: the
// square is not centred on the grid object.
//
// Cells are named "FormationButton <x> <z>". A pressed cell calls OnPressButton, which hands the cell to
// the deployment controller (`_characterManager`, else CharacterManager::Instance). HideButtons
// hides the whole grid (battle start); RestartButtons shows every cell that still exists (the player's
// units cleared). A template that cannot be spawned is logged and leaves that cell out.
//
// Scripted taps: building the grid installs the scripted-input tap handler, which presses the mouse at
// the main camera's screen point of the tapped world point, so a tap reaches a cell through the same
// ray cast and UI check as a real press.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kestrune {

class CharacterManager;

class FormationButtonsVisuals : public engine::Component {
public:
    static constexpr const char* kCellTemplate = "Game/FormationButton";
    static constexpr float kCreateDelay = 0.15f;

    // Published when the grid is built, not at creation.
    inline static engine::Ref<FormationButtonsVisuals> Instance;

    void Start() override;
    void OnDestroy() override;

    void CreateGrid();
    void CreateButton(int x, int z);
    void OnPressButton(engine::Transform* cell);
    void HideButtons();
    void RestartButtons();

    // Installs the scripted tap handler described above (idempotent).
    static void InstallTapHandler();

    static void Reflect(engine::ClassBuilder<FormationButtonsVisuals>& c);

    // Content.
    engine::Ref<CharacterManager> _characterManager;

    // Runtime.
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    int gridWidth = 14;
    int gridHeight = 14;
    int cellSpacing = 4;
};

}  // namespace kestrune
