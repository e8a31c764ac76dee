#pragma once
// The deployment's classes for content: CharacterManager, FormationButtonsVisuals, FormationButton,
// buttonStats, CharacterBuildSliderProgress, UnitActionsButtons, ButtonSelectCharacter,
// WeaponContainerUI, UnitsSelectTabs, UnitsSelectUI, EnableTabOnLevel and ButtonCharacterColors (with the
// model's enum names the troop list uses). Idempotent.
namespace kestrune {

void RegisterDeploymentClasses();

}  // namespace kestrune
