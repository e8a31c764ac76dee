/*
 * Binds the battle's component classes to the strings under which content refers to them. Each
 * string equals the C++ class name, odd capitals included, so renaming a class without touching
 * its string leaves content working, while changing the string breaks it. Besides the bindings,
 * the one side effect is the hook that lets the units' news reach the Manager's static flags.
 */
#include "battle/BattleClasses.h"

#include "battle/campaign/Manager.h"
#include "battle/campaign/SetEnemyHouseGameImage.h"
#include "battle/colours/ColorSelectButton.h"
#include "battle/colours/ColorSelectController.h"
#include "battle/deployment/ButtonCharacterColors.h"
#include "battle/deployment/ButtonSelectCharacter.h"
#include "battle/deployment/CharacterBuildSliderProgress.h"
#include "battle/deployment/CharacterManager.h"
#include "battle/deployment/EnableTabOnLevel.h"
#include "battle/deployment/FormationButton.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "battle/deployment/UnitActionsButtons.h"
#include "battle/deployment/UnitsSelectTabs.h"
#include "battle/deployment/UnitsSelectUI.h"
#include "battle/deployment/WeaponContainerUI.h"
#include "battle/deployment/buttonStats.h"
#include "battle/flow/GameController.h"
#include "battle/flow/GameUI.h"
#include "battle/flow/NotificationUI.h"
#include "battle/flow/PauseAfterDelay.h"
#include "battle/flow/VictoryStars.h"
#include "battle/flow/buttons.h"
#include "battle/spawning/ArmySpawnPoint.h"
#include "battle/spawning/EnemySpawnPoint.h"
#include "battle/spawning/EnemySpawner.h"
#include "engine/core/Reflection.h"

namespace kestrune {

// Creates no component; instances come later, and they find one another at run time through
// members such as Manager::Instance.
void RegisterBattleClasses() {
    using engine::Registry;
    // The level flow.
    Registry::Register<GameController>("GameController");
    Registry::Register<GameUI>("GameUI");
    Registry::Register<VictoryStars>("VictoryStars");
    Registry::Register<PauseAfterDelay>("PauseAfterDelay");
    Registry::Register<buttons>("buttons");
    Registry::Register<EnemySpawnPoint>("EnemySpawnPoint");
    // This point's delayed spawns are called by method name, which relies on the names its Reflect
    // gives.
    Registry::Register<ArmySpawnPoint>("ArmySpawnPoint");
    Registry::Register<EnemySpawner>("EnemySpawner");

    // The campaign battle.
    Registry::Register<Manager>("Manager");
    // Made here and not in Manager::Awake because the handlers write only static members and need
    // no living manager. A new battle scene therefore adds no second handler, and one death is not
    // counted twice.
    Manager::ListenForNews();  // the units' news of a fallen enemy castle and of enemy deaths
    Registry::Register<SetEnemyHouseGameImage>("SetEnemyHouseGameImage");

    // The deployment.
    Registry::Register<CharacterManager>("CharacterManager");
    Registry::Register<FormationButtonsVisuals>("FormationButtonsVisuals");
    // A pressed cell asks for the grid's Instance at that moment, so the order of these two
    // registrations does not matter.
    Registry::Register<FormationButton>("FormationButton");
    Registry::Register<buttonStats>("buttonStats");
    Registry::Register<CharacterBuildSliderProgress>("CharacterBuildSliderProgress");
    Registry::Register<UnitActionsButtons>("UnitActionsButtons");
    Registry::Register<ButtonSelectCharacter>("ButtonSelectCharacter");
    Registry::Register<WeaponContainerUI>("WeaponContainerUI");
    Registry::Register<UnitsSelectTabs>("UnitsSelectTabs");
    Registry::Register<UnitsSelectUI>("UnitsSelectUI");
    Registry::Register<EnableTabOnLevel>("EnableTabOnLevel");
    // It has no behaviour of its own, but its name must still resolve.
    Registry::Register<ButtonCharacterColors>("ButtonCharacterColors");

    // The colour choice and the battle pop-up.
    Registry::Register<ColorSelectController>("ColorSelectController");
    Registry::Register<ColorSelectButton>("ColorSelectButton");
    Registry::Register<NotificationUI>("NotificationUI");
}

}  // namespace kestrune
