#pragma once
// FormationButton: one cell of the placement grid (template "Game/FormationButton": this component and
// a collider). When the pointer is pressed (mouse button 0 going down, or a touch beginning) over the
// cell's collider, as the first collider on the main camera's ray through the pointer, and the pointer is
// not over a user-interface element, the cell calls OnPressButton of the grid's Instance with its own
// transform. The ray cast is made once per frame for all cells. Keeps no state the game reads.
#include "engine/core/Component.h"

namespace kestrune {

class FormationButton : public engine::Component {
public:
    void Update() override;

    // The cell hands itself to the grid, as a press does.
    void Press();

    static void Reflect(engine::ClassBuilder<FormationButton>& c);
};

}  // namespace kestrune
