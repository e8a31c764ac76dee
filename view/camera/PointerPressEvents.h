#pragma once
// PointerPressEvents: binds a UI object's press and release to handlers in content, for controls that
// act while held (the on-screen camera direction buttons):
//   {"type": "PointerPressEvents",
//    "onPress":   [{"target": {"node": "/Mobile", "component": "Mobile"}, "method": "moveCameraButtonDown", "argument":
//    "left"}], "onRelease": [{"target": {"node": "/Mobile", "component": "Mobile"}, "method": "moveCameraButtonUp",
//    "argument": "left"}]}
// onPress fires on every pointer-down on the object, onRelease on the matching pointer-up (wherever the
// pointer is by then), and once more when the object is switched off while still pressed, so a held
// flag is never left set by a control that disappeared under the finger.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace kestrune {

class PointerPressEvents : public engine::Component, public engine::PointerHandler {
public:
    engine::UIEvent<> onPress;
    engine::UIEvent<> onRelease;

    bool pressed() const { return _pressCount > 0; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;

    static void Reflect(engine::ClassBuilder<PointerPressEvents>& c);

private:
    int _pressCount = 0;  // pointers holding the object down
};

}  // namespace kestrune
