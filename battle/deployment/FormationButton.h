#pragma once
// FormationButton: one cell of the placement grid (template "Game/FormationButton": this component and
// a collider). A tap on the cell places a unit: the pointer goes down (mouse button 0, or a touch
// beginning) over the cell's collider, as the first collider on the main camera's ray through the
// pointer, while the pointer is not over a user-interface element, and comes up again within a tap's
// distance (kTapInches) of where it went down; the cell then calls OnPressButton of the grid's Instance
// with its own transform. A pointer that moves further is a swipe of the camera and places nothing.
// The ray cast is made once per press for all cells. Keeps no state the game reads.
#include "engine/core/Component.h"

namespace kestrune {

class FormationButton : public engine::Component {
public:
    // How far a pointer may move between going down and coming up and still be a tap, in inches of the
    // screen (Screen::dpi): about ten pixels on a desktop monitor, a finger's wobble on a phone.
    static constexpr float kTapInches = 0.1f;

    void Update() override;

    // The cell hands itself to the grid, as a press does.
    void Press();

    static void Reflect(engine::ClassBuilder<FormationButton>& c);
};

}  // namespace kestrune
