/*
 * Registers the level flow's component classes under their content names, after the model's
 * classes whose enum names the spawners' fields use. It creates no objects.
 */
#include "battle/FlowClasses.h"

#include "battle/ArmySpawnPoint.h"
#include "battle/EnemySpawnPoint.h"
#include "battle/EnemySpawner.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/PauseAfterDelay.h"
#include "battle/VictoryStars.h"
#include "battle/buttons.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "model/ModelClasses.h"

namespace kestrune {

void RegisterFlowClasses() {
    RegisterModelClasses();  // UnitType names for the spawners' fields
    engine::Registry::Register<GameController>("GameController");
    engine::Registry::Register<GameUI>("GameUI");
    engine::Registry::Register<VictoryStars>("VictoryStars");
    engine::Registry::Register<PauseAfterDelay>("PauseAfterDelay");
    engine::Registry::Register<buttons>("buttons");
    engine::Registry::Register<EnemySpawnPoint>("EnemySpawnPoint");
    // ArmySpawnPoint reflects its unit type field, which is why the enum names must come first;
    // its SpawnUnit overwrites that field with a random army type.
    engine::Registry::Register<ArmySpawnPoint>("ArmySpawnPoint");
    engine::Registry::Register<EnemySpawner>("EnemySpawner");
}

}  // namespace kestrune
