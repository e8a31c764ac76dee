/*
 * Passes a press to the shared controller and takes the result back through OnColorSelected. The
 * pressed button does not mark itself: the enabled buttons each compare their own index with
 * SelectedColor, so the old mark goes out as the new one appears.
 */
#include "battle/colours/ColorSelectButton.h"

#include "battle/colours/ColorSelectController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace kestrune {

// The controller sets Instance in its own Start, which may run after this one; the delay gives it
// time.
void ColorSelectButton::Start() { Invoke("RefreshSelection", 0.01f); }

void ColorSelectButton::OnEnable() {
    ColorSelectController::OnColorSelected.Subscribe(this, &ColorSelectButton::RefreshSelection);
}

void ColorSelectButton::OnDisable() { ColorSelectController::OnColorSelected.Unsubscribe(this); }

void ColorSelectButton::OnPress() {
    if (ColorSelectController* controller = ColorSelectController::Instance.get())
        controller->OnSelectColor(_index);
    else
        engine::Debug::LogErrorf("ColorSelectButton on '{}': no ColorSelectController in the scene",
                                 gameObject()->name);
}

void ColorSelectButton::RefreshSelection() {
    const ColorSelectController* controller = ColorSelectController::Instance.get();
    // Without a controller the mark is switched off.
    if (_selectGraphic) _selectGraphic->SetActive(controller && controller->SelectedColor == _index);
}

void ColorSelectButton::Reflect(engine::ClassBuilder<ColorSelectButton>& c) {
    c.Field("_index", &ColorSelectButton::_index)
        .Field("_selectGraphic", &ColorSelectButton::_selectGraphic)
        .Method("OnPress", &ColorSelectButton::OnPress)
        .Method("RefreshSelection", &ColorSelectButton::RefreshSelection);
}

}  // namespace kestrune
