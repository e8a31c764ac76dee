/*
 * Changes a switch's value, lets its group overrule the change, then updates the mark and tells
 * listeners. Clicks and both public setters go through Set, while OnEnable goes straight to the
 * group without notifying.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
    const bool before = _isOn;
    // Stored before the group is asked, because AnyTogglesOn reads it. Switching off the last one
    // without allowSwitchOff puts it back on, so it equals `before` and no event fires.
    _isOn = value;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    Refresh();
    if (notify && _isOn != before) onValueChanged.Invoke(_isOn);
}

void Toggle::Refresh() {
    Selectable::Refresh();
    if (Graphic* mark = graphic.get()) mark->SetFadeAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A group that already has one on turns a second one off as it joins.
    if (ToggleGroup* g = group.get(); g && _isOn) g->NotifyToggleOn(this, false);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Reflect(ClassBuilder<Toggle>& c) {
    c.Field("isOn", &Toggle::_isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
