/*
 * Checks the static battle state in GameModel: start gold, the per-battle reset, the lists of
 * units on each side, the order events and the values kept in PlayerPrefs. The state is global, so
 * the tests write known values before the call they examine and then read the fields, the lists,
 * the preference keys or the captured log. Side lists exist only after the first ResetBattle,
 * which is why the list tests call it first, except for the one about earlier calls. Units are
 * plain engine objects, entered in troop lists by transform and in target lists by object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "ModelTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameModel.h"

namespace kestrune::testing {
namespace {

using GameModelTest = ModelTest;

// ---- start gold ----

struct GoldCase {
    int level;
    int gold;
};

// The rows follow three ranges. Below level 4 the gold is 82 + 15 per level, so level 3 gives 127.
// From 4 to 23 a further 12 per level and a flat 40 are added: level 4 gives 82 + 60 + 48 + 40 =
// 230, and level 23 gives 82 + 345 + 276 + 40 = 743. From 24 on it is a flat 1250.
TEST_F(GameModelTest, StartGoldByStoredLevel) {
    const GoldCase cases[] = {{0, 82},   {1, 97},   {2, 112},   {3, 127},   {4, 230},
                              {10, 392}, {23, 743}, {24, 1250}, {55, 1250}, {100, 1250}};
    for (const GoldCase& c : cases) {
        GameModel::SetLevel(c.level);
        // An impossible amount, so that a reset which left the gold alone could not pass on the
        // previous row's value; the last three rows all expect 1250.
        GameModel::Gold = -1;
        GameModel::ResetBattle();
        EXPECT_EQ(GameModel::Gold, c.gold) << "level " << c.level;
    }
}

// With nothing stored the level reads as 1, not 0, which gives 82 + 15 = 97.
TEST_F(GameModelTest, FreshInstallReadsLevelOneAndGold97) {
    EXPECT_EQ(GameModel::GetLevel(), 1);
    GameModel::ResetGold();
    EXPECT_EQ(GameModel::Gold, 97);
}

TEST_F(GameModelTest, GoldLevelCapLimitsOnlyThePerLevelTerm) {
    // Below level 4 only the per-level term counts, so a cap of 2 shows up at level 3.
    GameModel::GoldLevelCap = 2;
    EXPECT_EQ(GameModel::StartGold(3), 15 * 2 + 82);
    // The 120 is 12 times the real level 10, untouched by the cap. Capping the 15-per-level term
    // at 2 turns the usual 392 into 272.
    EXPECT_EQ(GameModel::StartGold(10), 15 * 2 + 120 + 40 + 82);
}

// Put straight into the formula, level -30 would give 82 - 450 = -368. The per-level part is
// dropped instead and the odd value is reported in the log.
TEST_F(GameModelTest, NegativeStoredLevelGivesBaseGoldAndLogs) {
    GameModel::SetLevel(-30);
    GameModel::ResetGold();
    EXPECT_EQ(GameModel::Gold, 82);
    EXPECT_TRUE(log->Contains("LEVEL is -30"));
}

TEST_F(GameModelTest, StoredLevelIsReadWithinTheLevelsTheGameCountsTo) {
    const std::pair<int, int> cases[] = {{7, 7},
                                         {GameModel::kMaxLevel, GameModel::kMaxLevel},
                                         {GameModel::kMaxLevel + 1, GameModel::kMaxLevel},
                                         {INT_MAX, GameModel::kMaxLevel},
                                         {INT_MIN, -GameModel::kMaxLevel}};
    // The bounds are applied on reading and are the same on both sides of zero. The stored number
    // is not rewritten, so the preference still holds INT_MAX after GetLevel has returned
    // kMaxLevel.
    for (const auto& [stored, read] : cases) {
        GameModel::SetLevel(stored);
        EXPECT_EQ(GameModel::GetLevel(), read) << stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL"), stored) << "the file keeps what it holds";
    }
}

// Zone and level are two names for one stored number, so writing either one replaces the other.
TEST_F(GameModelTest, ZoneAndLevelAccessorsShareTheOneKey) {
    // The map writes a zone that the level flow then reads as a level, and the other way round.
    GameModel::SetStoredZone(2);
    EXPECT_EQ(GameModel::StoredLevel(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL"), 2);
    GameModel::SetStoredLevel(INT_MAX);
    EXPECT_EQ(GameModel::StoredZone(), GameModel::kMaxLevel) << "both read within the same bounds";
    // Without the key both accessors fall back to the same default as a fresh install.
    engine::PlayerPrefs::DeleteKey("LEVEL");
    EXPECT_EQ(GameModel::StoredZone(), 1);
    EXPECT_EQ(GameModel::StoredLevel(), 1);
}

// ---- per-battle reset ----

struct ThresholdCase {
    int level;
    // Compared as a whole set, so a value outside the range fails the row just as a value that
    // never turns up does.
    std::set<int> fewThresholds;  // every value seen over many resets, exactly
    // Inclusive bounds on the fraction of resets that enable the third side; 0.0 for both means
    // not even one reset may do so.
    double armyShareMin, armyShareMax;
};

// The two rules change at different levels. The few-troops threshold is 1 up to level 7 and one of
// 2, 3 or 4 from level 8, while the third side stays out up to level 10 and can appear from level
// 11. The rows sit on both sides of each step.
TEST_F(GameModelTest, ResetBattleThresholdsAndThirdSideChanceByLevel) {
    const ThresholdCase cases[] = {
        {1, {1}, 0.0, 0.0},        {7, {1}, 0.0, 0.0},          {8, {2, 3, 4}, 0.0, 0.0},
        {10, {2, 3, 4}, 0.0, 0.0}, {11, {2, 3, 4}, 0.25, 0.35}, {40, {2, 3, 4}, 0.25, 0.35},
    };
    engine::Random::InitState(1234);
    // For a chance of 0.3, the share over 2000 resets has a standard deviation of about 0.01, so
    // the band from 0.25 to 0.35 leaves some five deviations each way. Fewer resets would need a
    // wider band.
    constexpr int kResets = 2000;
    for (const ThresholdCase& c : cases) {
        GameModel::SetLevel(c.level);
        std::set<int> seen;
        int armies = 0;
        for (int i = 0; i < kResets; ++i) {
            // Spoiled before each reset, so the check for 2 proves that this reset wrote the
            // value.
            GameModel::LastTroopsThreshold = 99;
            GameModel::ResetBattle();
            seen.insert(GameModel::FewTroopsThreshold);
            armies += GameModel::ArmyEnabled ? 1 : 0;
            // An assert, so that a wrong value ends the test at once instead of being reported up
            // to 2000 times.
            ASSERT_EQ(GameModel::LastTroopsThreshold, 2) << "level " << c.level;
        }
        EXPECT_EQ(seen, c.fewThresholds) << "level " << c.level;
        const double share = double(armies) / kResets;
        EXPECT_GE(share, c.armyShareMin) << "level " << c.level;
        EXPECT_LE(share, c.armyShareMax) << "level " << c.level;
    }
}

TEST_F(GameModelTest, ResetBattleClearsBattleStateAndKeepsTheMapChoice) {
    // This first reset creates the side lists. Without it the adds below would be ignored and the
    // later checks for empty lists would show nothing.
    GameModel::ResetBattle();
    auto* unit = engine::GameObject::Create("Unit");
    GameModel::AddPlayerTroop(unit->transform(), true, true);
    GameModel::AddEnemyTroop(unit->transform());
    GameModel::ReinforcementsSent = true;
    GameModel::SetPlayerAttack();
    GameModel::MissionIndex = 3;
    GameModel::EnemyColorIndex = 2;
    GameModel::CurrentTheme = TerrainTheme::Alien;
    int orders = 0;
    // Subscribed after SetPlayerAttack has raised its events, so a count above 0 can come from the
    // reset alone.
    GameModel::OnPlayerArmyOrder.Subscribe(this, [&] { ++orders; });

    GameModel::ResetBattle();

    EXPECT_FALSE(GameModel::ReinforcementsSent);
    // The order goes from Attack back to Defend without passing through SetPlayerDefend, which
    // would raise two events.
    EXPECT_EQ(GameModel::PlayerUnitAction, UnitAction::Defend);
    EXPECT_EQ(orders, 0) << "the reset raises no event";
    for (auto* list : {&GameModel::PlayerTroops, &GameModel::PlayerStrongTroops, &GameModel::PlayerHumanTroops,
                       &GameModel::PlayerNonHumanTroops})
        EXPECT_TRUE(list->empty());
    for (auto* list : {&GameModel::PlayerTargets, &GameModel::EnemyTargets, &GameModel::ArmyTargets})
        EXPECT_TRUE(list->empty());
    // These three are chosen outside the battle and have to survive into it, so the reset must not
    // return them to defaults.
    EXPECT_EQ(GameModel::MissionIndex, 3);
    EXPECT_EQ(GameModel::EnemyColorIndex, 2);
    EXPECT_EQ(GameModel::CurrentTheme, TerrainTheme::Alien);
}

// ---- side lists ----

enum class Side { Player, Enemy, Army };

// The names of the lists that hold `unit` (transform lists by transform, target lists by object), once per
// occurrence.
std::multiset<std::string> ListsHolding(engine::GameObject* unit) {
    // A multiset, so a unit entered twice in one list shows up twice and the comparison also
    // catches duplicates.
    std::multiset<std::string> out;
    auto scanT = [&](const GameModel::TransformList& l, const char* name) {
        for (auto& r : l)
            if (r.get() == unit->transform()) out.insert(name);
    };
    auto scanO = [&](const GameModel::ObjectList& l, const char* name) {
        for (auto& r : l)
            if (r.get() == unit) out.insert(name);
    };
    scanT(GameModel::PlayerTroops, "PlayerTroops");
    scanT(GameModel::PlayerStrongTroops, "PlayerStrongTroops");
    scanT(GameModel::PlayerHumanTroops, "PlayerHumanTroops");
    scanT(GameModel::PlayerNonHumanTroops, "PlayerNonHumanTroops");
    // None of the adds used here should reach this list. It is scanned so that a stray entry would
    // make the comparison fail.
    scanT(GameModel::EnemyGoldMiners, "EnemyGoldMiners");
    scanO(GameModel::PlayerTargets, "PlayerTargets");
    scanO(GameModel::EnemyTargets, "EnemyTargets");
    scanO(GameModel::ArmyTargets, "ArmyTargets");
    return out;
}

// The strong and human flags sort player units alone; the other two sides ignore them.
void Add(Side side, engine::Transform* t, bool strong, bool human) {
    switch (side) {
        case Side::Player:
            GameModel::AddPlayerTroop(t, strong, human);
            break;
        case Side::Enemy:
            GameModel::AddEnemyTroop(t);
            break;
        case Side::Army:
            GameModel::AddArmyTroop(t);
            break;
    }
}

void Remove(Side side, engine::Transform* t) {
    switch (side) {
        case Side::Player:
            GameModel::RemovePlayerTroop(t);
            break;
        case Side::Enemy:
            GameModel::RemoveEnemyTroop(t);
            break;
        case Side::Army:
            GameModel::RemoveArmyTroop(t);
            break;
    }
}

struct SideCase {
    const char* label;
    Side side;
    bool strong, human;
    // The exact lists expected after the add; their order in the row does not matter.
    std::multiset<std::string> lists;
};

// A unit becomes a target for the two sides it does not belong to: a player unit joins
// EnemyTargets and ArmyTargets, an enemy joins PlayerTargets and ArmyTargets. Player units also
// join PlayerTroops and either the human or the non-human list, and strength adds one more list
// independently of that.
TEST_F(GameModelTest, EachSideJoinsItsListsAndRemoveTakesItOutOfAll) {
    const SideCase cases[] = {
        {"player strong, not human",
         Side::Player,
         true,
         false,
         {"PlayerTroops", "EnemyTargets", "ArmyTargets", "PlayerStrongTroops", "PlayerNonHumanTroops"}},
        {"player human",
         Side::Player,
         false,
         true,
         {"PlayerTroops", "EnemyTargets", "ArmyTargets", "PlayerHumanTroops"}},
        {"player strong human",
         Side::Player,
         true,
         true,
         {"PlayerTroops", "EnemyTargets", "ArmyTargets", "PlayerStrongTroops", "PlayerHumanTroops"}},
        {"player queue-built",
         Side::Player,
         false,
         false,
         {"PlayerTroops", "EnemyTargets", "ArmyTargets", "PlayerNonHumanTroops"}},
        {"enemy", Side::Enemy, false, false, {"ArmyTargets", "PlayerTargets"}},
        {"third side", Side::Army, false, false, {"PlayerTargets", "EnemyTargets"}},
    };
    for (const SideCase& c : cases) {
        GameModel::ResetBattle();
        auto* bystander = engine::GameObject::Create("Bystander");
        // The bystander joins as a player unit and as an enemy, so it is in all three target lists
        // and most of the troop lists. A remove that took out the wrong entry or emptied a list
        // would change its snapshot.
        GameModel::AddPlayerTroop(bystander->transform(), true, true);
        GameModel::AddEnemyTroop(bystander->transform());
        const auto bystanderLists = ListsHolding(bystander);

        auto* unit = engine::GameObject::Create(c.label);
        Add(c.side, unit->transform(), c.strong, c.human);
        EXPECT_EQ(ListsHolding(unit), c.lists) << c.label;

        Remove(c.side, unit->transform());
        EXPECT_TRUE(ListsHolding(unit).empty()) << c.label;
        EXPECT_EQ(ListsHolding(bystander), bystanderLists) << c.label << ": others stay";
    }
}

// The lists do not filter duplicates, so adds and removes have to be paired. Two adds leave two
// entries in each of the enemy's two lists, and one remove takes one from each.
TEST_F(GameModelTest, AddingTwiceListsTwiceAndOneRemoveTakesOneOccurrence) {
    GameModel::ResetBattle();
    auto* unit = engine::GameObject::Create("Twice");
    GameModel::AddEnemyTroop(unit->transform());
    GameModel::AddEnemyTroop(unit->transform());
    GameModel::RemoveEnemyTroop(unit->transform());
    EXPECT_EQ(ListsHolding(unit), (std::multiset<std::string>{"ArmyTargets", "PlayerTargets"}));
    // Removing what a list does not hold changes nothing and is not an error.
    auto* stranger = engine::GameObject::Create("Stranger");
    GameModel::RemovePlayerTroop(stranger->transform());
    EXPECT_EQ(GameModel::PlayerTargets.size(), 1u);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(GameModelTest, SideListOperationsBeforeTheFirstResetAreLoggedNoOps) {
    auto* unit = engine::GameObject::Create("Early");
    GameModel::AddPlayerTroop(unit->transform(), false, true);
    GameModel::AddEnemyTroop(unit->transform());
    GameModel::RemoveArmyTroop(unit->transform());
    EXPECT_TRUE(ListsHolding(unit).empty());
    // Each of the three calls logs one line. The assert protects the index below, which would be
    // out of range on an empty log.
    ASSERT_EQ(log->lines().size(), 3u);
    EXPECT_EQ(log->lines()[0],
              "GameModel.AddPlayerTroop: no side lists before the first ResetBattle; unit \"Early\" ignored");
    EXPECT_FALSE(GameModel::HasSideLists());
}

TEST_F(GameModelTest, NullUnitIsLoggedAndIgnored) {
    // The lists must exist here, so that the message about missing side lists cannot take the
    // place of the one about a null unit.
    GameModel::ResetBattle();
    GameModel::AddPlayerTroop(nullptr, false, false);
    GameModel::RemoveEnemyTroop(nullptr);
    EXPECT_TRUE(GameModel::PlayerTroops.empty());
    EXPECT_EQ(log->Count("GameModel.AddPlayerTroop: null unit ignored"), 1);
    EXPECT_EQ(log->Count("GameModel.RemoveEnemyTroop: null unit ignored"), 1);
}

// ---- orders and milestones ----

struct OrderCase {
    const char* label;
    // A plain function pointer is enough because the orders are static functions without
    // arguments.
    void (*order)();
    std::vector<std::string> events;
    UnitAction actionAfter;  // starting from Attack for Stop/Set*, to see what changes
};

TEST_F(GameModelTest, EachOrderRaisesItsSidesOrderEventThenItsOwn) {
    std::vector<std::string> raised;
    struct Named {
        GameModelEvent* event;
        const char* name;
    };
    const Named events[] = {
        {&GameModel::OnPlayerArmyOrder, "PlayerOrder"},
        {&GameModel::OnPlayerArmyAttack, "PlayerAttack"},
        {&GameModel::OnPlayerArmyDefend, "PlayerDefend"},
        {&GameModel::OnPlayerArmyStop, "PlayerStop"},
        {&GameModel::OnEnemyArmyOrder, "EnemyOrder"},
        {&GameModel::OnEnemyArmyAttack, "EnemyAttack"},
        {&GameModel::OnEnemyArmyDefend, "EnemyDefend"},
        {&GameModel::OnEnemyArmyStop, "EnemyStop"},
        {&GameModel::OnBattleWon, "BattleWon"},
        {&GameModel::OnBattleSceneStarted, "SceneStarted"},
        {&GameModel::OnLocationButtonPressed, "LocationPressed"},
    };
    // One recorder listens to all eleven events, so a row fails on a wrong order and also on an
    // event that should not have been raised.
    for (const Named& e : events) e.event->Subscribe(this, [&raised, name = e.name] { raised.push_back(name); });

    const OrderCase cases[] = {
        {"SetPlayerAttack", &GameModel::SetPlayerAttack, {"PlayerOrder", "PlayerAttack"}, UnitAction::Attack},
        {"SetPlayerDefend", &GameModel::SetPlayerDefend, {"PlayerOrder", "PlayerDefend"}, UnitAction::Defend},
        {"StopPlayerArmy", &GameModel::StopPlayerArmy, {"PlayerOrder", "PlayerStop"}, UnitAction::Attack},
        {"SetEnemyAttack", &GameModel::SetEnemyAttack, {"EnemyOrder", "EnemyAttack"}, UnitAction::Attack},
        {"SetEnemyDefend", &GameModel::SetEnemyDefend, {"EnemyOrder", "EnemyDefend"}, UnitAction::Attack},
        {"StopEnemyArmy", &GameModel::StopEnemyArmy, {"EnemyOrder", "EnemyStop"}, UnitAction::Attack},
        {"RaiseBattleWon", &GameModel::RaiseBattleWon, {"BattleWon"}, UnitAction::Attack},
        {"RaiseBattleSceneStarted", &GameModel::RaiseBattleSceneStarted, {"SceneStarted"}, UnitAction::Attack},
        {"RaiseLocationButtonPressed", &GameModel::RaiseLocationButtonPressed, {"LocationPressed"}, UnitAction::Attack},
    };
    for (const OrderCase& c : cases) {
        // Starting from Attack makes a change visible: SetPlayerDefend is the one row that ends in
        // Defend, while stops, enemy orders and milestones must leave the player's action as it
        // was.
        GameModel::PlayerUnitAction = UnitAction::Attack;
        raised.clear();
        c.order();
        EXPECT_EQ(raised, c.events) << c.label;
        EXPECT_EQ(GameModel::PlayerUnitAction, c.actionAfter) << c.label;
    }
}

// ---- persisted flags ----

TEST_F(GameModelTest, PersistedFlagsUseTheirKeysAndDefaults) {
    // Nothing is stored yet, so these are the defaults: a missing first-launch key means that this
    // is the first launch, while the other flags read as not set.
    EXPECT_TRUE(GameModel::IsFirstLaunch());
    EXPECT_FALSE(GameModel::IsTutorialFinished());
    EXPECT_EQ(GameModel::GetPlayerColor(), 0);
    EXPECT_FALSE(GameModel::IsPlayerColorSet());
    EXPECT_FALSE(GameModel::IsTabShown(3));

    GameModel::SetFirstLaunch(false);
    GameModel::SetTutorialFinished(true);
    GameModel::SetPlayerColor(5);
    GameModel::SetPlayerColorSet(true);
    GameModel::SetTabShown(3);
    GameModel::SetFirstMissionPressed(true);
    GameModel::SetLevel(12);

    using engine::PlayerPrefs;
    // The fallback of -1 tells a stored 0 from a missing key, which matters most for the flag that
    // was set to false.
    EXPECT_EQ(PlayerPrefs::GetInt("FIRST_LAUNCH", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL_FINISHEDA", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_COLOR", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_COLOR_SET", -1), 1);
    // The tab number is appended to the key, so each tab has its own entry; tab 2 below stays
    // unshown.
    EXPECT_EQ(PlayerPrefs::GetInt("TAB_SHOWN3", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FIRST_MISSION_PRESSED", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL", -1), 12);
    EXPECT_TRUE(GameModel::IsTabShown(3));
    EXPECT_FALSE(GameModel::IsTabShown(2));

    // Only a stored 1 counts as finished; another non-zero number such as 2 reads as false.
    PlayerPrefs::SetInt("TUTORIAL_FINISHEDA", 2);
    EXPECT_FALSE(GameModel::IsTutorialFinished());
}

}  // namespace
}  // namespace kestrune::testing
