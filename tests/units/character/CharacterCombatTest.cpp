// The damage rule, reloading, death and the won battle.
#include <vector>

#include "CharacterField.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune::testing {
namespace {

// ---- the damage rule ----

struct DamageCase {
    const char* name;
    Side side;
    // Number of entries the test puts into PlayerTroops. The rule compares this count with both
    // thresholds, whichever side the attacker is on.
    int playerTroops;
    // Values for FewTroopsThreshold and LastTroopsThreshold. A step applies when the troop count
    // is strictly below its threshold: 4 troops with few = 4 is still the plain rate.
    int few, last;
    const char* factors;  // content of _unitDamageFactors, or nullptr
    float perSecond;      // against a Giant, with damage 10
};

class DamageRule : public CharacterField, public ::testing::WithParamInterface<DamageCase> {};

// Measures the rule from outside: the target's lives are read just after the attack starts and
// again one second later, so the loss is the damage per second.
TEST_P(DamageRule, TargetLosesFrameTimeTimesDamageTimesFactors) {
    const DamageCase& dc = GetParam();
    Field();
    GameModel::FewTroopsThreshold = dc.few;
    GameModel::LastTroopsThreshold = dc.last;
    // Bare objects are enough here, because the rule needs the length of the list and not living
    // units.
    for (int i = 0; i < dc.playerTroops; ++i)
        GameModel::PlayerTroops.emplace_back(GameObject::Create("Troop")->transform());
    Character* attacker = Unit("Attacker", {0, 0, 0}, dc.side, false, false);
    Character* target = Unit("Target", {2, 0, 0}, Side::Player, false, false);
    target->UnitType = UnitType::Giant;
    if (dc.factors) SetContent(attacker, "_unitDamageFactors", engine::Json::parse(dc.factors));
    Frame();

    attacker->currentTarget = target->transform();
    attacker->StartAttack();
    const float before = target->lives;
    Run(1.0f);  // two attack clips and a range check between them
    EXPECT_EQ(Access::Action(*attacker), "ActionAttacking") << dc.name;
    // The margin is a thousandth of the expected loss plus a small constant. The constant keeps it
    // above zero for the case that expects no damage at all.
    EXPECT_NEAR(before - target->lives, dc.perSecond, dc.perSecond * 1e-3f + 1e-4f) << dc.name;
}

// Base damage is 10. For a player or third-side attacker each threshold passed multiplies by 2.5:
// 3 troops give 25, the last troop 10 * 2.5 * 2.5 = 62.5. For an enemy each one halves: 2 troops
// give 5, the last 2.5. With few = 1 a single troop is not below it, so just the second step
// counts. The factor of the target's type multiplies on top: 10 * 2 * 2.5 = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageRule,
    ::testing::Values(
        DamageCase{"player, 4 troops", Side::Player, 4, 4, 2, nullptr, 10.0f},
        DamageCase{"player, 3 troops", Side::Player, 3, 4, 2, nullptr, 25.0f},
        DamageCase{"player, 2 troops", Side::Player, 2, 4, 2, nullptr, 25.0f},
        DamageCase{"player, last troop", Side::Player, 1, 4, 2, nullptr, 62.5f},
        DamageCase{"enemy, 4 troops", Side::Enemy, 4, 4, 2, nullptr, 10.0f},
        DamageCase{"enemy, 2 troops", Side::Enemy, 2, 4, 2, nullptr, 5.0f},
        DamageCase{"enemy, last troop", Side::Enemy, 1, 4, 2, nullptr, 2.5f},
        DamageCase{"third side, last troop", Side::Army, 1, 4, 2, nullptr, 62.5f},
        DamageCase{"low level: second step only", Side::Player, 1, 1, 2, nullptr, 25.0f},
        DamageCase{"low level enemy", Side::Enemy, 1, 1, 2, nullptr, 5.0f},
        DamageCase{"factor 0 makes harmless", Side::Player, 1, 4, 2, R"({"keys": ["Giant"], "values": [0]})", 0.0f},
        DamageCase{"other type's factor: 1", Side::Player, 4, 4, 2, R"({"keys": ["Goblin"], "values": [3]})", 10.0f},
        DamageCase{"factor and catch-up", Side::Player, 3, 4, 2, R"({"keys": ["Giant"], "values": [2]})", 50.0f}));

// A target may be a plain object with no Character: the attack keeps going on it and simply has no
// lives to lower.
TEST_F(CharacterField, TargetWithoutCharacterTakesNoDamageAndLostTargetEndsAttack) {
    Field();
    Character* attacker = Unit("Attacker", {0, 0, 0});
    GameObject* castle = GameObject::Create("Castle");
    castle->transform()->SetPosition({2, 0, 0});
    Frame();
    attacker->currentTarget = castle->transform();
    attacker->StartAttack();
    Run(0.3f);
    EXPECT_EQ(Access::Action(*attacker), "ActionAttacking");
    EXPECT_TRUE(attacker->IsAttacking);

    // Only about 0.4 s of the attack have passed by the end of the next run, less than one 0.5 s
    // clip. A destroyed target therefore ends the attack at once, while one that merely walks away
    // is hit until the clip ends.
    engine::Destroy(castle);
    Run(0.1f);
    EXPECT_EQ(Access::Action(*attacker), "ActionRunningToOpponent");
    EXPECT_FALSE(attacker->IsAttacking);
}

TEST_F(CharacterField, TargetLeavingRangeIsHitUntilClipEndsAndCheckIsDue) {
    Field();
    Character* attacker = Unit("Attacker", {0, 0, 0});
    Character* target = Unit("Target", {2, 0, 0});
    Frame();
    attacker->currentTarget = target->transform();
    attacker->StartAttack();
    Run(0.1f);
    target->transform()->SetPosition({10, 0, 0});
    // Read after the move, so the loss checked below comes entirely from hits on a target already
    // out of range.
    const float before = target->lives;
    // The 0.5 s clip runs on; the range is checked once it has ended.
    const float left = RunUntil([&] { return Access::Action(*attacker) != "ActionAttacking"; }, 2.0f);
    // 0.5 s of clip less the 0.1 s already run leaves 0.4 s; at the base 10 per second that costs
    // about 4 lives, hence the bound of 3 below.
    EXPECT_NEAR(left, 0.4f, 0.11f);
    EXPECT_GT(before - target->lives, 3.0f);
}

// ---- reloading ----

TEST_F(CharacterField, EmptyMagazineReloadsBeforeDecidingAndChaseResumesAtOnce) {
    Field();
    Character* unit = Unit("Shooter", {0, 0, 0}, Side::Player, true);
    unit->minAttackDistance = 40.0f;
    SetContent(unit, "AmmoMaxCount", 3);
    unit->AmmoCurrent = 0;
    // The foe has no Character, so it cannot be hurt or die and stays a valid target for the whole
    // test.
    GameObject* foe = GameObject::Create("Foe");
    foe->transform()->SetPosition({20, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();

    ASSERT_GT(RunUntil([&] { return Access::Action(*unit) == "ActionReloading"; }, 1.0f), 0.4f);
    EXPECT_EQ(unit->AmmoCurrent, 3);  // refilled when the reload starts
    Frame();
    EXPECT_EQ(Access::DebugText(*unit), "ActionReloading isPlaying=True");
    EXPECT_TRUE(unit->GetComponent<engine::NavMeshAgent>()->isStopped());

    // The reload clip lasts 1 s; the decision timer was not reset, so the first chase frame decides.
    ASSERT_GT(RunUntil([&] { return Access::Action(*unit) == "ActionRunningToOpponent"; }, 1.5f), 0.8f);
    EXPECT_FALSE(unit->GetComponent<engine::NavMeshAgent>()->isStopped());
    Frame();
    EXPECT_NEAR(unit->GetComponent<engine::NavMeshAgent>()->destination().x, 20.0f, 0.2f);
}

TEST_F(CharacterField, UnitThatNeedsNoReloadRefillsWithoutReloading) {
    Field();
    Character* unit = Unit("Shooter", {0, 0, 0}, Side::Player, true);
    SetContent(unit, "_needsReload", false);
    SetContent(unit, "AmmoMaxCount", 2);
    unit->minAttackDistance = 40.0f;
    unit->AmmoCurrent = 0;
    GameObject* foe = GameObject::Create("Foe");
    foe->transform()->SetPosition({10, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();
    // A count below zero can only come from a shot taken with nothing left, which shows that the
    // empty magazine did not hold the unit back.
    ASSERT_GT(RunUntil([&] { return unit->AmmoCurrent < 0; }, 2.0f), 1.0f);  // attacks on an empty count
    EXPECT_EQ(Access::Action(*unit), "ActionAttacking");

    // Called by hand in the middle of an attack: the count goes back to AmmoMaxCount, and the
    // current action is left alone.
    unit->StartReloading();
    EXPECT_EQ(unit->AmmoCurrent, 2);
    EXPECT_EQ(Access::Action(*unit), "ActionAttacking");
}

// ---- death ----

struct DeathCase {
    Side side;
    // An empty name means no death clip, and the object goes with the unit. Otherwise the body
    // stays to play the clip.
    const char* deathClip;
    int kills;
};

class UnitDeath : public CharacterField, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(UnitDeath, LeavesItsListsAndCountsEnemyKills) {
    const DeathCase& dc = GetParam();
    Field();
    Character* unit = Unit("Unit", {0, 0, 0}, dc.side);
    SetContent(unit, "DEATH", dc.deathClip);
    // Two references, because the component and its object can end at different times: with a
    // death clip the Character goes first and the body later.
    engine::Ref<GameObject> go = unit->gameObject();
    engine::Ref<Character> ref = unit;
    Frame();
    const int killsBefore = Manager::enemiesKilled;
    // A unit of any side is listed as a target twice over the three lists, so the sum is 2 in
    // every case.
    ASSERT_EQ(GameModel::PlayerTargets.size() + GameModel::EnemyTargets.size() + GameModel::ArmyTargets.size(), 2u);

    // Nothing hits the unit here. The next frame alone must notice the low lives, and half a life
    // left already counts as dead.
    unit->lives = 0.5f;
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(GameModel::PlayerTargets.empty() && GameModel::EnemyTargets.empty() && GameModel::ArmyTargets.empty() &&
                GameModel::PlayerTroops.empty());
    // Compared as a difference, since the counter is static and may hold kills from earlier tests.
    EXPECT_EQ(Manager::enemiesKilled - killsBefore, dc.kills);
    if (*dc.deathClip == '\0') {
        EXPECT_FALSE(go);
    } else {
        // The body stays while the death clip plays, then goes 5 s later.
        ASSERT_TRUE(go);
        EXPECT_NE(go->GetComponent<DestroyAfterTime>(), nullptr);
        EXPECT_TRUE(
            go->transform()->Find("Model")->gameObject()->GetComponent<engine::Animation>()->IsPlaying(dc.deathClip));
        Run(5.2f);
        EXPECT_FALSE(go);
    }
}

// The kill count depends on the side and not on the clip: an enemy adds 1 with or without one, the
// other sides add 0.
INSTANTIATE_TEST_SUITE_P(Cases, UnitDeath,
                         ::testing::Values(DeathCase{Side::Enemy, "", 1}, DeathCase{Side::Player, "", 0},
                                           DeathCase{Side::Army, "", 0}, DeathCase{Side::Enemy, "Reload", 1},
                                           DeathCase{Side::Player, "Reload", 0}));

TEST_F(CharacterField, DeathAskedTwiceInOneFrameCountsOnce) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0}, Side::Enemy);
    GameModel::AddEnemyTroop(unit->transform());  // listed twice: a second removal would show
    Frame();
    const int killsBefore = Manager::enemiesKilled;
    unit->GrenadeDamage(2000.0f);
    unit->Death();
    unit->Death();
    Frame();
    EXPECT_EQ(Manager::enemiesKilled - killsBefore, 1);
    // Two entries less one removal leaves one; a second pass through the removal would leave none.
    EXPECT_EQ(GameModel::PlayerTargets.size(), 1u);
}

// The missing effect must not cut the death short: the unit still leaves its list and its object
// is still destroyed.
TEST_F(CharacterField, MissingBloodTemplateIsLoggedNotFatal) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0}, Side::Enemy);
    SetContent(unit, "_useBlood", true);
    engine::Ref<GameObject> go = unit->gameObject();
    Frame();
    unit->Death();
    Frame();
    EXPECT_FALSE(go);
    EXPECT_TRUE(GameModel::PlayerTargets.empty());
}

// ---- the won battle ----

struct WinCase {
    Side side;
    bool ranged;
    // True if winning takes the Character off the unit; enemy units keep theirs.
    bool freezes;
};

class BattleWon : public CharacterField, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BattleWon, UnitsNotOfEnemySideStandWithoutTheirBehaviour) {
    const WinCase& wc = GetParam();
    Field();
    Character* unit = Unit("Unit", {0, 0, 0}, wc.side, wc.ranged);
    engine::Ref<GameObject> go = unit->gameObject();
    GameObject* foe = GameObject::Create("Foe");
    foe->transform()->SetPosition({20, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();
    GameModel::SetEnemyAttack();
    // Lets the attack orders take hold first, so the win has to stop units that are already
    // acting.
    Run(0.5f);

    GameModel::RaiseBattleWon();
    Frame();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Character>() == nullptr, wc.freezes);
    if (wc.freezes) {
        // The object itself stays, with its agent halted and its model idling; the behaviour
        // components are what go.
        EXPECT_EQ(go->GetComponent<archer>(), nullptr);
        EXPECT_TRUE(go->GetComponent<engine::NavMeshAgent>()->isStopped());
        EXPECT_TRUE(go->transform()->Find("Model")->gameObject()->GetComponent<engine::Animation>()->IsPlaying("Idle"));
        // Still listed: the won battle removes nobody.
        const auto& list = wc.side == Side::Army ? GameModel::PlayerTargets : GameModel::EnemyTargets;
        // The unit is at the front because it was created before the foe was added. For the third
        // side both share PlayerTargets, so swapping those steps would break this check.
        EXPECT_EQ(list.front().get(), go.get());
        // A further second shows that no delayed removal follows, unlike the body of a dead unit.
        Run(1.0f);
        EXPECT_TRUE(go);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleWon,
                         ::testing::Values(WinCase{Side::Player, false, true}, WinCase{Side::Player, true, true},
                                           WinCase{Side::Army, false, true}, WinCase{Side::Enemy, false, false}));

}  // namespace
}  // namespace kestrune::testing
