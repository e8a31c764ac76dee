/*
 * Passes pointer clicks on to Press, but only while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) Press();
}

void Button::Reflect(ClassBuilder<Button>& c) { c.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

}  // namespace engine
