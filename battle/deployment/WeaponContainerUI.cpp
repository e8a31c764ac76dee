/*
 * Holds the model's current per-frame behaviour in one stored action that Update runs, so the two
 * start methods change what happens simply by swapping it.
 */
#include "battle/deployment/WeaponContainerUI.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

void WeaponContainerUI::Reflect(engine::ClassBuilder<WeaponContainerUI>& c) {
    c.Method("StartActionRotate", &WeaponContainerUI::StartActionRotate)
        .Method("StartActionStill", &WeaponContainerUI::StartActionStill);
}

void WeaponContainerUI::Update() { updateAction(); }

void WeaponContainerUI::StartActionRotate() {
    updateAction = {this, &WeaponContainerUI::RotateStep};
    transform()->Rotate(engine::Vector3::up, kStartTurn, engine::Space::Self);
}

void WeaponContainerUI::RotateStep() {
    // Scaling by deltaTime makes the speed independent of the frame rate: a frame of 0.1 s turns
    // 3°.
    transform()->Rotate(engine::Vector3::up, kDegreesPerSecond * engine::Time::deltaTime, engine::Space::Self);
}

void WeaponContainerUI::StartActionStill() {
    updateAction = {this, &WeaponContainerUI::StillStep};
    transform()->SetEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace kestrune
