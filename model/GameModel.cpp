/*
 * Holds the battle state shared by all sides, reads and writes the player's persisted flags, and
 * raises the events for army orders and milestones. ResetBattle has to run before units register:
 * it sets the start gold, draws the thresholds and empties the lists, and until then the Add and
 * Remove methods log an error and change nothing. A registered unit becomes a target of the two
 * sides it does not belong to, and its Remove method takes back what its Add method entered.
 */
#include "model/GameModel.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/TypedPrefs.h"

namespace kestrune {

namespace {

constexpr int kMaxStartGold = 1250;

// Erases the first match only, so a unit added twice needs two removals; an item that is not in
// the list changes nothing.
template <class List, class T>
void RemoveOne(List& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& ref) { return ref.get() == item; });
    if (it != list.end()) list.erase(it);
}

std::string TabKey(int tab) { return GameModel::kTabShownKey + std::to_string(tab); }

}  // namespace

// ---- level and persisted flags ----

int GameModel::GetLevel() { return std::clamp(engine::PlayerPrefs::GetInt(kLevelKey, 1), -kMaxLevel, kMaxLevel); }
// Stored as given; the limit of ±kMaxLevel is applied when GetLevel reads it back.
void GameModel::SetLevel(int level) { engine::PlayerPrefs::SetInt(kLevelKey, level); }
// A missing key counts as true, so this holds until SetFirstLaunch(false) is stored.
bool GameModel::IsFirstLaunch() { return TypedPrefs::GetBool(kFirstLaunchKey, true); }
void GameModel::SetFirstLaunch(bool value) { TypedPrefs::SetBool(kFirstLaunchKey, value); }
void GameModel::SetFirstMissionPressed(bool value) { TypedPrefs::SetBool(kFirstMissionPressedKey, value); }
bool GameModel::IsTutorialFinished() { return TypedPrefs::GetBool(kTutorialFinishedKey, false); }
void GameModel::SetTutorialFinished(bool value) { TypedPrefs::SetBool(kTutorialFinishedKey, value); }
int GameModel::GetPlayerColor() { return engine::PlayerPrefs::GetInt(kPlayerColorKey, 0); }
void GameModel::SetPlayerColor(int color) { engine::PlayerPrefs::SetInt(kPlayerColorKey, color); }
bool GameModel::IsPlayerColorSet() { return TypedPrefs::GetBool(kPlayerColorSetKey, false); }
void GameModel::SetPlayerColorSet(bool value) { TypedPrefs::SetBool(kPlayerColorSetKey, value); }
bool GameModel::IsTabShown(int tab) { return TypedPrefs::GetBool(TabKey(tab), false); }
void GameModel::SetTabShown(int tab) { TypedPrefs::SetBool(TabKey(tab), true); }

// ---- per battle ----

int GameModel::StartGold(int level) {
    // std::clamp is undefined when its lower bound exceeds the upper, so a negative GoldLevelCap
    // is raised to 0 first.
    const int perLevel = std::clamp(level, 0, std::max(GoldLevelCap, 0));
    // Between 12 and 600, so the two bonuses built on it stop growing at level 50.
    const int c = 12 * std::clamp(level, 1, 50);
    const int a = level < HighLevel ? 0 : c + 300;
    const int b = level < 4 ? 0 : c + 40;
    // With a cap of 55 and level 5 below HighLevel: 15 × 5 = 75, a = 0, b = 60 + 40 = 100, giving
    // 75 + 100 + 82 = 257. At level 50 the sum passes 1250 even without a, so the limit applies.
    return std::min(15 * perLevel + a + b + 82, kMaxStartGold);
}

void GameModel::ResetGold() {
    const int level = StoredLevel();
    if (level < 0)
        engine::Debug::LogErrorf("GameModel.ResetGold: stored {} is {}; the start gold counts it as 0", kLevelKey,
                                 level);
    Gold = StartGold(level);
}

void GameModel::ResetBattle() {
    ResetGold();
    ReinforcementsSent = false;
    PlayerUnitAction = UnitAction::Defend;
    GoldResources.clear();
    ArmyEnabled = false;
    const int level = StoredLevel();
    // The integer range leaves out its upper bound: levels above 7 get 2, 3 or 4, lower ones
    // always 1.
    FewTroopsThreshold = level > 7 ? engine::Random::Range(2, 5) : 1;
    LastTroopsThreshold = 2;
    // Above level 10 roughly three battles in ten enable the army; the flag was cleared above, so
    // an earlier battle's draw does not carry over.
    if (level > 10 && engine::Random::value() > 0.7f) ArmyEnabled = true;
    PlayerTroops.clear();
    PlayerHumanTroops.clear();
    PlayerNonHumanTroops.clear();
    EnemyGoldMiners.clear();
    PlayerStrongTroops.clear();
    ArmyTargets.clear();
    EnemyTargets.clear();
    PlayerTargets.clear();
    CrouchCovers.clear();
    // From here on units can register; the flag stays set through later battles until
    // ResetProcessState.
    _hasSideLists = true;
}

// ---- side lists ----

bool GameModel::CheckSideLists(const char* operation, const engine::Transform* unit) {
    // This check comes before the null check, so its message has to cope with a null unit itself.
    if (!_hasSideLists) {
        engine::Debug::LogErrorf("GameModel.{}: no side lists before the first ResetBattle; unit {} ignored", operation,
                                 unit ? "\"" + unit->gameObject()->name + "\"" : "(null)");
        return false;
    }
    if (!unit) {
        engine::Debug::LogErrorf("GameModel.{}: null unit ignored", operation);
        return false;
    }
    return true;
}

void GameModel::AddPlayerTroop(engine::Transform* unit, bool isStrong, bool isHuman) {
    if (!CheckSideLists("AddPlayerTroop", unit)) return;
    PlayerTroops.emplace_back(unit);
    // Target lists hold game objects while troop lists hold transforms, so removal has to look up
    // each kind accordingly.
    EnemyTargets.emplace_back(unit->gameObject());
    ArmyTargets.emplace_back(unit->gameObject());
    if (isStrong) PlayerStrongTroops.emplace_back(unit);
    (isHuman ? PlayerHumanTroops : PlayerNonHumanTroops).emplace_back(unit);
}

void GameModel::RemovePlayerTroop(engine::Transform* unit) {
    if (!CheckSideLists("RemovePlayerTroop", unit)) return;
    RemoveOne(PlayerTroops, unit);
    RemoveOne(ArmyTargets, unit->gameObject());
    RemoveOne(EnemyTargets, unit->gameObject());
    // The strong and human flags are not known here, so each of these lists is tried; a miss is
    // harmless.
    RemoveOne(PlayerStrongTroops, unit);
    RemoveOne(PlayerHumanTroops, unit);
    RemoveOne(PlayerNonHumanTroops, unit);
}

// Enemy units enter target lists only; EnemyGoldMiners is not filled here.
void GameModel::AddEnemyTroop(engine::Transform* unit) {
    if (!CheckSideLists("AddEnemyTroop", unit)) return;
    ArmyTargets.emplace_back(unit->gameObject());
    PlayerTargets.emplace_back(unit->gameObject());
}

void GameModel::RemoveEnemyTroop(engine::Transform* unit) {
    if (!CheckSideLists("RemoveEnemyTroop", unit)) return;
    RemoveOne(ArmyTargets, unit->gameObject());
    RemoveOne(PlayerTargets, unit->gameObject());
}

void GameModel::AddArmyTroop(engine::Transform* unit) {
    if (!CheckSideLists("AddArmyTroop", unit)) return;
    PlayerTargets.emplace_back(unit->gameObject());
    EnemyTargets.emplace_back(unit->gameObject());
}

void GameModel::RemoveArmyTroop(engine::Transform* unit) {
    if (!CheckSideLists("RemoveArmyTroop", unit)) return;
    RemoveOne(PlayerTargets, unit->gameObject());
    RemoveOne(EnemyTargets, unit->gameObject());
}

// ---- orders and milestones ----

void GameModel::SetPlayerAttack() {
    // Stored before the events go out, so a listener that reads PlayerUnitAction finds the new
    // order. The general order event precedes the specific one, as in the other order methods.
    PlayerUnitAction = UnitAction::Attack;
    OnPlayerArmyOrder.Raise();
    OnPlayerArmyAttack.Raise();
}

void GameModel::SetPlayerDefend() {
    PlayerUnitAction = UnitAction::Defend;
    OnPlayerArmyOrder.Raise();
    OnPlayerArmyDefend.Raise();
}

// PlayerUnitAction is left alone, so after a stop it still names the last attack or defend order.
void GameModel::StopPlayerArmy() {
    OnPlayerArmyOrder.Raise();
    OnPlayerArmyStop.Raise();
}

// No action is stored for the enemy side; the order exists only as these events.
void GameModel::SetEnemyAttack() {
    OnEnemyArmyOrder.Raise();
    OnEnemyArmyAttack.Raise();
}

void GameModel::SetEnemyDefend() {
    OnEnemyArmyOrder.Raise();
    OnEnemyArmyDefend.Raise();
}

void GameModel::StopEnemyArmy() {
    OnEnemyArmyOrder.Raise();
    OnEnemyArmyStop.Raise();
}

void GameModel::RaiseBattleWon() { OnBattleWon.Raise(); }
void GameModel::RaiseBattleSceneStarted() { OnBattleSceneStarted.Raise(); }
void GameModel::RaiseLocationButtonPressed() { OnLocationButtonPressed.Raise(); }

void GameModel::ResetProcessState() {
    Gold = 0;
    PlayerUnitAction = UnitAction::Defend;
    // Two loops are needed because a braced list of pointers must have one element type, and
    // transform lists differ from game object lists.
    for (auto* list : {&PlayerTroops, &PlayerStrongTroops, &PlayerHumanTroops, &PlayerNonHumanTroops, &EnemyGoldMiners})
        list->clear();
    for (auto* list : {&PlayerTargets, &EnemyTargets, &ArmyTargets}) list->clear();
    GoldResources.clear();
    CrouchCovers.clear();
    LocationInfo = nullptr;
    EnemyHouseSprite.reset();
    MissionIndex = 0;
    EnemyColorIndex = 0;
    ArmyEnabled = false;
    CurrentTheme = TerrainTheme::Forest;
    ReinforcementsSent = false;
    // A fixed starting value; the next ResetBattle replaces it with 1 or a draw, depending on the
    // level.
    FewTroopsThreshold = 4;
    LastTroopsThreshold = 2;
    GoldLevelCap = 55;
    for (GameModelEvent* e : {&OnPlayerArmyOrder, &OnPlayerArmyAttack, &OnPlayerArmyDefend, &OnPlayerArmyStop,
                              &OnEnemyArmyOrder, &OnEnemyArmyAttack, &OnEnemyArmyDefend, &OnEnemyArmyStop,
                              &OnLocationButtonPressed, &OnBattleWon, &OnBattleSceneStarted})
        e->Clear();
    // Add and Remove calls are refused again until the next ResetBattle.
    _hasSideLists = false;
}

}  // namespace kestrune
