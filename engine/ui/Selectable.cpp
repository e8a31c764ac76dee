/*
 * Records hover and press from pointer events and derives the selection state from those flags
 * whenever it is asked for. The pointer handlers never touch the graphic: the new colour appears
 * when Refresh next runs. Enabling adds the control to a shared list of raw, unowned pointers and
 * disabling takes it out, so the list relies on OnDisable running before an enabled control is
 * destroyed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> all;
    return all;
}
}  // namespace

void ColorBlock::Reflect(RecordBuilder<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

// The order of the tests is the priority: a control that is both hovered and held reads as
// Pressed, and one that stops being interactable reads as Disabled even while held.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    if (EventSystem::current()->currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Refresh() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // Clears a tint that an earlier ColorTint refresh may have left.
        g->SetTint(Color::white);
        return;
    }
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

const std::vector<Selectable*>& Selectable::allSelectables() { return All(); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EventSystem::current();
    // Repeats the lookup from Awake for a target that was not there yet or has been lost since.
    // The result is stored in the field, so a target that was set is not replaced.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // The search keeps each control in the list once, even if OnEnable runs again without an
    // OnDisable between.
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
    Refresh();
}

void Selectable::OnDisable() {
    All().erase(std::remove(All().begin(), All().end(), this), All().end());
    // Without this, a control disabled while held would come back pressed, as the matching Up or
    // Exit may never reach it.
    _hovered = _pressed = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white);
}

// Hover is recorded even when not interactable, so a control that becomes interactable under a
// resting pointer highlights without a new Enter.
void Selectable::OnPointerEnter(const PointerEventData&) { _hovered = true; }
void Selectable::OnPointerExit(const PointerEventData&) { _hovered = false; }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    EventSystem::current()->SetSelectedGameObject(gameObject());
}

// Not conditional on IsInteractable, so a control turned off during a press does not stay pressed
// when it is turned on again.
void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Selectable::Reflect(ClassBuilder<Selectable>& c) {
    c.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace engine
