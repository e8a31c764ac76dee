#pragma once
// GameController: the level flow of the battle scene ("Game"). It runs one battle from scene start to the
// next scene load: the per-battle reset of the game model, the deployment phase until the play button,
// the enemy army of the level, the attack orders, the once-a-second check of the side lists (victory,
// reinforcement wave or defeat) and the reload of the scene. It also serves the battle screen's pause,
// resume, restart and clear-my-units buttons. `Instance` is the controller of the running battle scene.
//
// Scene start, split over two callbacks so that the reset comes before anything registers and the
// started event reaches subscribers of the same scene:
//   Awake (the scene's first root, so before any unit, cover or gold nugget registers):
//     "Start App" (once per process), "Start Level", Instance, time scale 1, GameModel::ResetBattle,
//     EventLogger::Init, UnitsRegistry::Init, deploy phase.
//   Start: GameModel::RaiseBattleSceneStarted; the screen never sleeps.
//
// Phases (updateAction, run every frame): deploy (DeployTick: the gold text) → battle (BattleTick: the
// check) → ended (IdleTick: nothing). The play button with no player unit shows the notification
// "Kestrune" / "Please add some units first! :)" and stays in deploy.
//
// The check runs in the first frame in which the scaled time gathered since the last check exceeds 1 s
// (exactly 1 is not enough; the excess is dropped). The enemy side is tested first:
//   PlayerTargets empty → a reinforcement wave when (PlayerNonHumanTroops > 4 or PlayerHumanTroops > 12)
//                         and a uniform value < 0.9 and the level > 8; otherwise victory;
//   else PlayerTroops empty → defeat.
// Victory: won event, "SetVictoryUI" after 2 s, player army stopped, "ReloadLevel" after 5 s, the battle's
// end raised (BattleNews::OnLevelFlowBattleEnded: the next advert set-up may show one), level + 1,
// "LOG EVENT: Level_By10 <(level/10)>0". Defeat: time scale 1, the battle's end raised, "SetYouLostUI"
// after 2 s, "ReloadLevel" after 2.5 s, enemy army stopped; the level stays.
//
// Army number of a battle: the level below 24; from 24 on 25, 26, 27, 28 with probabilities 1/2, 1/4,
// 1/8, 1/16 and 24 with 1/16 (ChooseArmyNumber). Armies load from "EnemyArmies/EnemyArmyLevel<n>" at the
// origin; waves from "EnemyArmies/AddedEnemies..." at (camera x ± 70 or ± 110, 0, 0) (SendReinforcements).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StoredAction.h"

namespace kestrune {

class GameController : public engine::Component {
public:
    static constexpr float kOrderDelay = 0.22f;
    static constexpr float kVictoryUIDelay = 2.0f;
    static constexpr float kVictoryReloadDelay = 5.0f;
    static constexpr float kDefeatUIDelay = 2.0f;
    static constexpr float kDefeatReloadDelay = 2.5f;
    // The camera is on the right (towards the enemy's end) when its x is above this.
    static constexpr float kCameraSideX = -450.0f;
    static constexpr const char* kArmyPath = "EnemyArmies/EnemyArmyLevel";
    static constexpr const char* kBattleScene = "Game";

    inline static engine::Ref<GameController> Instance;
    // Whether "Start App" has been logged in this process.
    inline static bool appStartLogged = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons of the battle screen and timed invocations by name.
    void OnBattlePlay();
    void OnButtonPause();
    void OnButtonResume();
    void OnRestart();
    void ReloadLevel();
    void ClearPlayerCharacters();
    void SetVictoryUI();
    void SetYouLostUI();
    void SetYouLost();

    // True from the first battle check on (the units' facing scripts wait for it, through
    // GameControllerState in model/, which mirrors it for the current controller).
    bool Game1SecPassed() const { return game1SecPassed; }

    // "deploy", "battle" or "ended".
    const char* PhaseName() const;
    // Reinforcement waves sent in this battle.
    int wavesSent() const { return _wavesSent; }

    // The army number for a level (draws from engine::Random from level 24 on).
    static int ChooseArmyNumber(int level);
    // One reinforcement wave, placed around the main camera's x; logs "Reinforcement wave <n>: <group> at x <x>, ...".
    void SendReinforcements();

    static void Reflect(engine::ClassBuilder<GameController>& c);

    // Content: the camera's swipe-inertia and move components; switched on with the battle and on
    // resume, off on pause. Held as plain components: the camera classes live with the scenery.
    engine::Ref<engine::Component> _inertia;
    engine::Ref<engine::Component> _moveCamera;

private:
    void EnterDeployPhase();
    void DeployTick();
    void BattleTick();
    void IdleTick() {}
    void OrderAllAttack();
    void Victory();

    engine::StoredAction<GameController> updateAction;
    float secondTimer = 0.0f;
    bool game1SecPassed = false;
    int _wavesSent = 0;
};

}  // namespace kestrune
