#pragma once
// Toggle: an on/off switch. A click flips it (while interactable); `graphic` (the tick mark) is shown
// while it is on. SetIsOn fires onValueChanged(isOn) when the value changes; SetIsOnWithoutNotify
// does not. In a ToggleGroup turning one toggle on turns the group's others off, and the last one on
// cannot be turned off unless the group allows it.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void Refresh() override;
    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;

    static void Reflect(ClassBuilder<Toggle>& c);

private:
    void Set(bool value, bool notify);
    bool _isOn = true;
};

}  // namespace engine
