#pragma once
// The level flow's classes for content: GameController, GameUI, VictoryStars, PauseAfterDelay, buttons,
// EnemySpawnPoint, ArmySpawnPoint and EnemySpawner (with the model's enums they name). Idempotent.
namespace kestrune {

void RegisterFlowClasses();

}  // namespace kestrune
