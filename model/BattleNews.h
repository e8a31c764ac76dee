#pragma once
// What lower folders tell higher ones has happened in a battle. The folder that notices raises the event;
// the class that owns the consequence subscribes once, when its folder registers its classes, and keeps
// the state itself, so a search from the owner finds every writer in its own file:
//
//   event                        raised by                           subscriber: what it does
//   OnEnemyCastleFell            units/field/Castle, an "Enemy        battle/campaign/Manager: victory := true
//                                Castle" section that ends the
//                                battle breaking
//   OnEnemyKilled                units/character/CharacterCombat,     battle/campaign/Manager: enemiesKilled + 1
//                                an enemy-side unit dying
//   OnTutorialGoldMinerRequested battle/deployment/CharacterManager,  view/hud/TutorialController:
//                                a gold miner requested in the first  TrainedGoldMiners + 1
//                                mission (before the gold check)
//   OnTutorialSoldierRequested   the same, for the soldier            view/hud/TutorialController:
//                                                                     TrainedSoldiers + 1
//   OnSelectionModeStarted       battle/deployment/CharacterManager,  view/camera/Mobile: camEnabled := false
//                                its selection mode switched on
//                                while the scene has "Mobile"
//   OnSelectionModeEnded         the same, switched off               view/camera/Mobile: camEnabled := true
//   OnLevelFlowBattleEnded       battle/flow/GameController, a        meta/services/InterstitialIntegration:
//                                battle of the level flow won or      AllowShowInterstitial := true
//                                lost
//
// The subscriptions last the whole process (they are not per scene): the news counts whether or not the
// owner has an object in the current scene, as its static state does. GameModel::ResetProcessState leaves
// them alone; registering a folder twice subscribes once.
#include "model/GameModelEvent.h"

namespace kestrune {

struct BattleNews {
    inline static GameModelEvent OnEnemyCastleFell;
    inline static GameModelEvent OnEnemyKilled;
    inline static GameModelEvent OnTutorialGoldMinerRequested;
    inline static GameModelEvent OnTutorialSoldierRequested;
    inline static GameModelEvent OnSelectionModeStarted;
    inline static GameModelEvent OnSelectionModeEnded;
    inline static GameModelEvent OnLevelFlowBattleEnded;
};

}  // namespace kestrune
