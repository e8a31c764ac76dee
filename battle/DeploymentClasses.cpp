/*
 * Makes the deployment screen's component classes available to content by name. The model's
 * classes are registered first, because the troop list refers to its enum values by name, and the
 * screen's own classes follow. After that call the order is free: the lines only bind a name to a
 * class and create no object.
 */
#include "battle/DeploymentClasses.h"

#include "battle/ButtonCharacterColors.h"
#include "battle/ButtonSelectCharacter.h"
#include "battle/CharacterBuildSliderProgress.h"
#include "battle/CharacterManager.h"
#include "battle/EnableTabOnLevel.h"
#include "battle/FormationButton.h"
#include "battle/FormationButtonsVisuals.h"
#include "battle/UnitActionsButtons.h"
#include "battle/UnitsSelectTabs.h"
#include "battle/UnitsSelectUI.h"
#include "battle/WeaponContainerUI.h"
#include "battle/buttonStats.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "model/ModelClasses.h"

namespace kestrune {

void RegisterDeploymentClasses() {
    // Keep this ahead of the other registrations, so that no deployment class is available before
    // the enum names it depends on.
    RegisterModelClasses();  // UnitType names of the troop list
    engine::Registry::Register<CharacterManager>("CharacterManager");
    engine::Registry::Register<FormationButtonsVisuals>("FormationButtonsVisuals");
    // Cells reach the grid through its Instance when pressed, not through anything set up here.
    engine::Registry::Register<FormationButton>("FormationButton");
    engine::Registry::Register<buttonStats>("buttonStats");
    engine::Registry::Register<CharacterBuildSliderProgress>("CharacterBuildSliderProgress");
    engine::Registry::Register<UnitActionsButtons>("UnitActionsButtons");
    engine::Registry::Register<ButtonSelectCharacter>("ButtonSelectCharacter");
    engine::Registry::Register<WeaponContainerUI>("WeaponContainerUI");
    engine::Registry::Register<UnitsSelectTabs>("UnitsSelectTabs");
    engine::Registry::Register<UnitsSelectUI>("UnitsSelectUI");
    engine::Registry::Register<EnableTabOnLevel>("EnableTabOnLevel");
    engine::Registry::Register<ButtonCharacterColors>("ButtonCharacterColors");
}

}  // namespace kestrune
