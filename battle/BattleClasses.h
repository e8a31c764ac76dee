#pragma once
// Registers every class of battle/ that content names, once per name: the campaign battle manager and
// the enemy-house image, the level flow (GameController, GameUI, VictoryStars, PauseAfterDelay,
// buttons, the spawn points and the spawner), the deployment (CharacterManager, the grid, buttons, tabs
// and panels), the colour choice and the battle pop-up. Needs RegisterModelClasses and
// RegisterUnitsClasses first; may be called again.
namespace kestrune {

void RegisterBattleClasses();

}  // namespace kestrune
