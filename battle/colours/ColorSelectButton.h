#pragma once
// ColorSelectButton: one colour button of the colour-choice screen. Its mark (`_selectGraphic`) is shown
// exactly while the controller's SelectedColor is this button's `_index`; it refreshes 0.01 s after its
// first frame and after every colour choice while enabled.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class ColorSelectButton : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the button: chooses this button's colour.
    void OnPress();
    void RefreshSelection();

    static void Reflect(engine::ClassBuilder<ColorSelectButton>& c);

private:
    int _index = 0;
    engine::Ref<engine::GameObject> _selectGraphic;
};

}  // namespace kestrune
