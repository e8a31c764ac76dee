#pragma once
// UnitActionsButtons: the army-order panel, an attack and a defend button. The order in force
// (GameModel::PlayerUnitAction) has its image in `_colorSelected`, its marker shown and its button
// switched off; the other has `_colorSelectable`, no marker and a working button.
//
// Start: the background `_showUnitActionsBackground` is active exactly when the chosen location's
// ShowUnitActions is set (hidden without a chosen location), then UpdateButtons. The panel refreshes
// only on its own presses, not when others change the order. Unset content objects are skipped.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace kestrune {

class UnitActionsButtons : public engine::Component {
public:
    void Start() override;

    void OnSelectAttack();
    void OnSelectDefense();
    void UpdateButtons();
    void SetButton(bool selected, engine::Image* image, engine::Button* button, engine::GameObject* marker);

    static void Reflect(engine::ClassBuilder<UnitActionsButtons>& c);

    // Content.
    engine::Color _colorSelected = engine::Color::white;
    engine::Color _colorSelectable = engine::Color::white;
    engine::Ref<engine::Image> _imageAttack;
    engine::Ref<engine::Image> _imageDefense;
    engine::Ref<engine::Button> _buttonAttack;
    engine::Ref<engine::Button> _buttonDefnse;
    engine::Ref<engine::GameObject> _circleAttack;
    engine::Ref<engine::GameObject> _circleDefense;
    engine::Ref<engine::GameObject> _showUnitActionsBackground;
};

}  // namespace kestrune
