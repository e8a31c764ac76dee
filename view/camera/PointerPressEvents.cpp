/*
 * Counts the pointers holding the object, so that disabling it while held raises one onRelease
 * however many fingers were down.
 */
#include "view/camera/PointerPressEvents.h"

namespace kestrune {

void PointerPressEvents::Reflect(engine::ClassBuilder<PointerPressEvents>& c) {
    c.Field("onPress", &PointerPressEvents::onPress).Field("onRelease", &PointerPressEvents::onRelease);
}

void PointerPressEvents::OnPointerDown(const engine::PointerEventData&) {
    ++_pressCount;
    onPress.Invoke();
}

void PointerPressEvents::OnPointerUp(const engine::PointerEventData&) {
    if (_pressCount > 0) --_pressCount;
    onRelease.Invoke();
}

void PointerPressEvents::OnDisable() {
    if (_pressCount == 0) return;
    // Zeroed before the handlers run, so pressed() is already false for them.
    _pressCount = 0;
    onRelease.Invoke();
}

}  // namespace kestrune
