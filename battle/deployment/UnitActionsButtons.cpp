/*
 * Keeps the attack and defend buttons in step with the order held in GameModel. A press writes the
 * new order to the model, then UpdateButtons reads it back and redraws both sides, so the panel
 * keeps no copy of the order that could drift. SetButton does the drawing for either side.
 */
#include "battle/deployment/UnitActionsButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/GameModel.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void UnitActionsButtons::Reflect(engine::ClassBuilder<UnitActionsButtons>& c) {
    c.Field("_colorSelected", &UnitActionsButtons::_colorSelected)
        .Field("_colorSelectable", &UnitActionsButtons::_colorSelectable)
        .Field("_imageAttack", &UnitActionsButtons::_imageAttack)
        .Field("_imageDefense", &UnitActionsButtons::_imageDefense)
        .Field("_buttonAttack", &UnitActionsButtons::_buttonAttack)
        .Field("_buttonDefnse", &UnitActionsButtons::_buttonDefnse)
        .Field("_circleAttack", &UnitActionsButtons::_circleAttack)
        .Field("_circleDefense", &UnitActionsButtons::_circleDefense)
        .Field("_showUnitActionsBackground", &UnitActionsButtons::_showUnitActionsBackground);
    c.Method("OnSelectAttack", &UnitActionsButtons::OnSelectAttack)
        .Method("OnSelectDefense", &UnitActionsButtons::OnSelectDefense)
        .Method("UpdateButtons", &UnitActionsButtons::UpdateButtons);
}

void UnitActionsButtons::Start() {
    // LocationInfo is tested before it is used, so a missing location simply gives false. Only the
    // background depends on this; the buttons are refreshed either way.
    const bool show = GameModel::LocationInfo && GameModel::LocationInfo->ShowUnitActions();
    if (engine::GameObject* background = _showUnitActionsBackground.get()) background->SetActive(show);
    UpdateButtons();
}

// The sound is optional: without a GameSounds instance the order still changes. The model must be
// set before UpdateButtons, which would otherwise redraw the old order.
void UnitActionsButtons::OnSelectAttack() {
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayButtonSound();
    GameModel::SetPlayerAttack();
    UpdateButtons();
}

void UnitActionsButtons::OnSelectDefense() {
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayButtonSound();
    GameModel::SetPlayerDefend();
    UpdateButtons();
}

// With Defend in force, the attack side gets false (marker hidden, selectable colour, button on)
// and the defend side true. Both sides are redrawn each time because choosing one order must also
// release the other.
void UnitActionsButtons::UpdateButtons() {
    const UnitAction order = GameModel::PlayerUnitAction;
    SetButton(order == UnitAction::Attack, _imageAttack.get(), _buttonAttack.get(), _circleAttack.get());
    SetButton(order == UnitAction::Defend, _imageDefense.get(), _buttonDefnse.get(), _circleDefense.get());
}

void UnitActionsButtons::SetButton(bool selected, engine::Image* image, engine::Button* button,
                                   engine::GameObject* marker) {
    if (marker) marker->SetActive(selected);
    // Both colours default to white, so until content sets them only the marker and the button
    // state tell the two sides apart.
    if (image) image->color = selected ? _colorSelected : _colorSelectable;
    // The order in force cannot be chosen again: its button component is switched off.
    if (button) button->SetEnabled(!selected);
}

}  // namespace kestrune
