#include "battle/BattleClasses.h"

#include "battle/ArmySpawnPoint.h"
#include "battle/ButtonCharacterColors.h"
#include "battle/ButtonSelectCharacter.h"
#include "battle/CharacterBuildSliderProgress.h"
#include "battle/CharacterManager.h"
#include "battle/ColorSelectButton.h"
#include "battle/ColorSelectController.h"
#include "battle/EnableTabOnLevel.h"
#include "battle/EnemySpawnPoint.h"
#include "battle/EnemySpawner.h"
#include "battle/FormationButton.h"
#include "battle/FormationButtonsVisuals.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/Manager.h"
#include "battle/NotificationUI.h"
#include "battle/PauseAfterDelay.h"
#include "battle/SetEnemyHouseGameImage.h"
#include "battle/UnitActionsButtons.h"
#include "battle/UnitsSelectTabs.h"
#include "battle/UnitsSelectUI.h"
#include "battle/VictoryStars.h"
#include "battle/WeaponContainerUI.h"
#include "battle/buttonStats.h"
#include "battle/buttons.h"
#include "engine/core/Reflection.h"

namespace kestrune {

void RegisterBattleClasses() {
    using engine::Registry;
    // The level flow.
    Registry::Register<GameController>("GameController");
    Registry::Register<GameUI>("GameUI");
    Registry::Register<VictoryStars>("VictoryStars");
    Registry::Register<PauseAfterDelay>("PauseAfterDelay");
    Registry::Register<buttons>("buttons");
    Registry::Register<EnemySpawnPoint>("EnemySpawnPoint");
    Registry::Register<ArmySpawnPoint>("ArmySpawnPoint");
    Registry::Register<EnemySpawner>("EnemySpawner");

    // The campaign battle.
    Registry::Register<Manager>("Manager");
    Registry::Register<SetEnemyHouseGameImage>("SetEnemyHouseGameImage");

    // The deployment.
    Registry::Register<CharacterManager>("CharacterManager");
    Registry::Register<FormationButtonsVisuals>("FormationButtonsVisuals");
    Registry::Register<FormationButton>("FormationButton");
    Registry::Register<buttonStats>("buttonStats");
    Registry::Register<CharacterBuildSliderProgress>("CharacterBuildSliderProgress");
    Registry::Register<UnitActionsButtons>("UnitActionsButtons");
    Registry::Register<ButtonSelectCharacter>("ButtonSelectCharacter");
    Registry::Register<WeaponContainerUI>("WeaponContainerUI");
    Registry::Register<UnitsSelectTabs>("UnitsSelectTabs");
    Registry::Register<UnitsSelectUI>("UnitsSelectUI");
    Registry::Register<EnableTabOnLevel>("EnableTabOnLevel");
    Registry::Register<ButtonCharacterColors>("ButtonCharacterColors");

    // The colour choice and the battle pop-up.
    Registry::Register<ColorSelectController>("ColorSelectController");
    Registry::Register<ColorSelectButton>("ColorSelectButton");
    Registry::Register<NotificationUI>("NotificationUI");
}

}  // namespace kestrune
