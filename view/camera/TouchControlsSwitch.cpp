/*
 * Polls until touch is reported, then activates the assigned controls and disables itself, so the
 * check ends even when no controls are set.
 */
#include "view/camera/TouchControlsSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace kestrune {

void TouchControlsSwitch::Reflect(engine::ClassBuilder<TouchControlsSwitch>& c) {
    c.Field("controls", &TouchControlsSwitch::controls);
}

void TouchControlsSwitch::Update() {
    if (!engine::Input::touchSupported) return;
    if (engine::GameObject* go = controls.get()) go->SetActive(true);
    SetEnabled(false);
}

}  // namespace kestrune
