#pragma once
// WeaponContainerUI: the weapon model on a unit button. While its button is selected the model turns
// about its own vertical axis at 30°/s (StartActionRotate also turns it 10° at once); StartActionStill
// stops it and resets its world rotation to (0, 0, 0). Before the first selection refresh it does nothing.
#include "engine/core/Component.h"
#include "engine/core/StoredAction.h"

namespace kestrune {

class WeaponContainerUI : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;
    static constexpr float kStartTurn = 10.0f;

    void Update() override;

    void StartActionRotate();
    void StartActionStill();
    void RotateStep();
    void StillStep() {}

    bool isRotating() const { return updateAction.Is(&WeaponContainerUI::RotateStep); }

    static void Reflect(engine::ClassBuilder<WeaponContainerUI>& c);

    engine::StoredAction<WeaponContainerUI> updateAction;
};

}  // namespace kestrune
