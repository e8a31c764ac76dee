#pragma once
// ToggleGroup: toggles whose `group` names it act as radio buttons (see Toggle). Membership is read
// from the toggles each time, so a toggle joins or leaves by setting its `group`.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Enabled toggles on active objects whose group is this one.
    std::vector<Toggle*> toggles() const;
    bool AnyTogglesOn() const;
    // Turns every member but `on` off (with their notifications).
    void NotifyToggleOn(Toggle* on, bool notify = true);
    void SetAllTogglesOff(bool notify = true);

    static void Reflect(ClassBuilder<ToggleGroup>& c);
};

}  // namespace engine
