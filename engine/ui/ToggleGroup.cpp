/*
 * Finds a group's members by scanning the selectables on each call, and switches them off one by
 * one with their `group` cleared, so that Toggle::Set applies no group rule.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Selectable* s : Selectable::allSelectables())
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->group.get() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == on || !t->isOn()) continue;
        // Detach while switching so the group's own rule does not turn it back on.
        Ref<ToggleGroup> keep = t->group;
        t->group = nullptr;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        // While onValueChanged runs above, the member has no group, so toggles() leaves it out
        // until this line.
        t->group = keep;
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles()) {
        Ref<ToggleGroup> keep = t->group;
        // Without a group there is no rule to apply, so the last member goes off even when
        // allowSwitchOff is false.
        t->group = nullptr;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        t->group = keep;
    }
}

void ToggleGroup::Reflect(ClassBuilder<ToggleGroup>& c) { c.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace engine
