#pragma once
// The game's one body of shared state: gold, the level, the chosen campaign location, the side lists every
// unit registers in, the catch-up thresholds of the damage rule, per-battle flags, the persisted progress
// flags and the events through which orders and milestones reach units, music and tutorials.
//
// Static only; lives for the whole process, across scene loads. ResetBattle rebuilds the per-battle part
// when a battle scene starts (before any unit, cover or gold nugget registers); LocationInfo,
// MissionIndex, EnemyHouseSprite, EnemyColorIndex and CurrentTheme survive it.
//
// Side lists hold units by weak reference and own nothing: a unit leaves them through its side's remove
// operation. Until the first ResetBattle of the process there are no lists: the add and remove
// operations then log one error naming the operation and do nothing (the lists read as empty).
//
// "LEVEL" has two meanings, both kept under the one key and read through GetLevel: the campaign stores the
// zone 0 … 3 in it before loading a battle, the level flow reads it as the level number and raises it after
// each win. Callers say which they mean: StoredZone / SetStoredZone (the map, the campaign battle, the
// tutorial checks, the enemy base) or StoredLevel / SetStoredLevel (the level flow, start gold, unit
// unlocks, spawn extras, the battlefield ground, the advert and banner limits); each is GetLevel / SetLevel.
//
// Persisted keys (booleans through TypedPrefs: true only when the stored integer is 1):
//   "LEVEL" int (1), "FIRST_LAUNCH" (true), "FIRST_MISSION_PRESSED" (written only), "TUTORIAL_FINISHEDA"
//   (false), "PLAYER_COLOR" int (0), "PLAYER_COLOR_SET" (false), "TAB_SHOWN" + n (false).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/GameModelEvent.h"
#include "model/LocationInfo.h"
#include "model/NearestIndex.h"
#include "model/SideList.h"
#include "model/TerrainTheme.h"
#include "model/UnitAction.h"

namespace kestrune {

class GoldResource;  // units: a gold nugget on the field
class CrouchCover;   // units: a cover object

class GameModel {
public:
    GameModel() = delete;

    // From this level on the level flow draws its enemy army from five random layouts, and the start gold
    // has its large extra term.
    static constexpr int HighLevel = 24;
    // An enemy spawn point gives up once more than this many units stand in PlayerTargets.
    static constexpr int MaxEnemies = 190;

    static constexpr const char* kLevelKey = "LEVEL";
    static constexpr const char* kFirstLaunchKey = "FIRST_LAUNCH";
    static constexpr const char* kFirstMissionPressedKey = "FIRST_MISSION_PRESSED";
    static constexpr const char* kTutorialFinishedKey = "TUTORIAL_FINISHEDA";
    static constexpr const char* kPlayerColorKey = "PLAYER_COLOR";
    static constexpr const char* kPlayerColorSetKey = "PLAYER_COLOR_SET";
    static constexpr const char* kTabShownKey = "TAB_SHOWN";  // followed by the tab number

    using TransformList = std::vector<engine::Ref<engine::Transform>>;
    using ObjectList = SideList<engine::GameObject>;

    // ---- state (values at process start) ----
    // The player's gold in this battle; every gold text shows it times 10.
    inline static int Gold = 0;
    inline static UnitAction PlayerUnitAction = UnitAction::Defend;
    inline static std::vector<engine::Ref<GoldResource>> GoldResources;
    inline static SideList<CrouchCover> CrouchCovers;
    // The player's living units; empty in battle means defeat in the level flow.
    inline static TransformList PlayerTroops;
    inline static TransformList PlayerStrongTroops;
    inline static TransformList PlayerHumanTroops;
    inline static TransformList PlayerNonHumanTroops;
    // Counted by the enemy builder; nothing adds to it.
    inline static TransformList EnemyGoldMiners;
    // What the player's units attack: the enemy's and the third side's units. Empty in battle: victory.
    inline static ObjectList PlayerTargets;
    // What enemy units attack: the player's and the third side's units.
    inline static ObjectList EnemyTargets;
    // What third-side units attack: the player's and the enemy's units.
    inline static ObjectList ArmyTargets;
    // The campaign location of the current or last battle (a MapModel record); none until the map sets it.
    inline static const kestrune::LocationInfo* LocationInfo = nullptr;
    // The picture of the location button last pressed on the map (a sprite asset).
    inline static engine::Ref<engine::Object> EnemyHouseSprite;
    inline static int MissionIndex = 0;
    inline static int EnemyColorIndex = 0;
    // Whether the hostile third side may spawn in this battle.
    inline static bool ArmyEnabled = false;
    inline static TerrainTheme CurrentTheme = TerrainTheme::Forest;
    // Set once a reinforcement wave has been sent in this battle.
    inline static bool ReinforcementsSent = false;
    // Catch-up thresholds of the damage rule: the attacker's side factor applies once while PlayerTroops
    // holds fewer units than FewTroopsThreshold, and once more while fewer than LastTroopsThreshold.
    inline static int FewTroopsThreshold = 4;
    inline static int LastTroopsThreshold = 2;
    // Highest level that counts in the per-level term of the start gold.
    inline static int GoldLevelCap = 55;

    // ---- events ----
    // Subscribe / Unsubscribe on each event are its add and remove operations.
    inline static GameModelEvent OnPlayerArmyOrder;  // first of the two events of every player order
    inline static GameModelEvent OnPlayerArmyAttack;
    inline static GameModelEvent OnPlayerArmyDefend;
    inline static GameModelEvent OnPlayerArmyStop;
    inline static GameModelEvent OnEnemyArmyOrder;  // first of the two events of every enemy order
    inline static GameModelEvent OnEnemyArmyAttack;
    inline static GameModelEvent OnEnemyArmyDefend;
    inline static GameModelEvent OnEnemyArmyStop;
    inline static GameModelEvent OnLocationButtonPressed;
    inline static GameModelEvent OnBattleWon;
    inline static GameModelEvent OnBattleSceneStarted;

    // ---- level and persisted flags ----
    // Levels the game counts to either side of 0: a stored level beyond reads as the bound, so the
    // arithmetic on levels (a level plus a gap, the next level, gold per level) cannot overflow whatever
    // the file holds. A won battle a level a minute would take two years to reach it.
    static constexpr int kMaxLevel = 1000000;
    static int GetLevel();  // 1 when absent; within -kMaxLevel … kMaxLevel
    static void SetLevel(int level);
    // "LEVEL" as the campaign map's zone (0 … 3 when the map wrote it; the level flow may have raised it).
    static int StoredZone() { return GetLevel(); }
    static void SetStoredZone(int zone) { SetLevel(zone); }
    // "LEVEL" as the level flow's level number.
    static int StoredLevel() { return GetLevel(); }
    static void SetStoredLevel(int level) { SetLevel(level); }
    static bool IsFirstLaunch();  // true when absent
    static void SetFirstLaunch(bool value);
    static void SetFirstMissionPressed(bool value);
    static bool IsTutorialFinished();
    static void SetTutorialFinished(bool value);
    static int GetPlayerColor();
    static void SetPlayerColor(int color);
    static bool IsPlayerColorSet();
    static void SetPlayerColorSet(bool value);
    static bool IsTabShown(int tab);
    // Always stores true.
    static void SetTabShown(int tab);

    // ---- per battle ----
    // Start gold, the thresholds and the third-side draw for the current level, and new empty side lists.
    static void ResetBattle();
    // Gold := the start gold of the current level (StartGold(StoredLevel())).
    static void ResetGold();
    // 15 × min(L, GoldLevelCap) + (L ≥ 24 ? c + 300 : 0) + (L ≥ 4 ? c + 40 : 0) + 82, at most 1250, with
    // c = 12 × (L clamped to 1 … 50). A negative L (broken saved data) counts as 0 in the per-level term.
    static int StartGold(int level);
    // Whether ResetBattle has run in this process (the side lists exist).
    static bool HasSideLists() { return _hasSideLists; }

    // ---- side lists ----
    // Player: PlayerTroops, EnemyTargets, ArmyTargets; PlayerStrongTroops if strong; PlayerHumanTroops if
    // human, else PlayerNonHumanTroops. Adding twice lists twice; each remove takes out one occurrence from
    // every list that holds it. A null unit is logged and ignored.
    static void AddPlayerTroop(engine::Transform* unit, bool isStrong, bool isHuman);
    static void RemovePlayerTroop(engine::Transform* unit);
    // Enemy: ArmyTargets, PlayerTargets.
    static void AddEnemyTroop(engine::Transform* unit);
    static void RemoveEnemyTroop(engine::Transform* unit);
    // Hostile third side ("Army"): PlayerTargets, EnemyTargets.
    static void AddArmyTroop(engine::Transform* unit);
    static void RemoveArmyTroop(engine::Transform* unit);

    // ---- orders: each sets its state, then raises the side's Order event and then its own ----
    static void SetPlayerAttack();  // PlayerUnitAction := Attack
    static void SetPlayerDefend();  // PlayerUnitAction := Defend
    static void StopPlayerArmy();   // PlayerUnitAction unchanged
    static void SetEnemyAttack();
    static void SetEnemyDefend();
    static void StopEnemyArmy();

    // ---- milestones: raise their event, nothing else ----
    static void RaiseBattleWon();
    static void RaiseBattleSceneStarted();
    static void RaiseLocationButtonPressed();

    // For tests only: every field back to its process-start value, no side lists, no subscribers.
    static void ResetProcessState();

private:
    static bool CheckSideLists(const char* operation, const engine::Transform* unit);

    inline static bool _hasSideLists = false;
};

}  // namespace kestrune
