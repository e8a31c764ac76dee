// Start-up, target choice, the chase and its destination rule, the ranged decision, the armies' orders
// and the start-position check.
#include <cmath>
#include <vector>

#include "CharacterField.h"
#include "engine/physics/BoxCollider.h"

namespace kestrune::testing {
namespace {

// A bare object without Character or agent: it can be targeted, but it does not move or fight
// unless a test makes it.
GameObject* Dummy(const Vector3& at, const char* name = "Foe") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
}

// ---- target choice ----

struct TargetCase {
    const char* name;
    std::vector<Vector3> foes;  // PlayerTargets, in list order
    int current;                // index of the target held before the search, -1 for none
    int expected;
    float expectedDistance;  // kHeld: _targetDistance keeps the value it had
};
// Larger than any distance in the table, so finding it afterwards proves that the search left
// _targetDistance alone.
constexpr float kHeld = 99.0f;

class TargetChoice : public CharacterField, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetChoice, PicksNearestFirstAmongEqualsAndKeepsCloseFoe) {
    const TargetCase& tc = GetParam();
    // Not listed, and no frame is run: the search is called directly and sees only the entries
    // added below.
    Character* unit = Unit("Unit", {0, 0, 0}, Side::Player, false, false);
    std::vector<GameObject*> foes;
    for (const Vector3& p : tc.foes) {
        foes.push_back(Dummy(p));
        // Filled directly, so that the list order is exactly that of the table, which decides
        // between equal distances.
        GameModel::PlayerTargets.emplace_back(foes.back());
    }
    if (tc.current >= 0) unit->currentTarget = foes[static_cast<std::size_t>(tc.current)]->transform();
    Access::TargetDistance(*unit) = kHeld;

    unit->FindNearestTarget();

    ASSERT_TRUE(unit->currentTarget);
    EXPECT_EQ(unit->currentTarget.get(), foes[static_cast<std::size_t>(tc.expected)]->transform()) << tc.name;
    EXPECT_FLOAT_EQ(Access::TargetDistance(*unit), tc.expectedDistance) << tc.name;
}

// A held target is kept up to and including 2 and given up at 2.5, however near another foe is. In
// the row with 3, 8 and 4, comparing each entry only with the one before it would end on 4, while
// the minimum so far gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoice,
    ::testing::Values(TargetCase{"equal distances: first in list", {{5, 0, 0}, {-5, 0, 0}}, -1, 0, 5.0f},
                      TargetCase{"a nearer later entry wins", {{8, 0, 0}, {3, 0, 0}}, -1, 1, 3.0f},
                      TargetCase{"running minimum", {{3, 0, 0}, {8, 0, 0}, {4, 0, 0}}, -1, 0, 3.0f},
                      TargetCase{"target at 1.5 kept against one at 0.5", {{-0.5f, 0, 0}, {1.5f, 0, 0}}, 1, 1, kHeld},
                      TargetCase{"target at exactly 2 kept", {{-0.5f, 0, 0}, {2, 0, 0}}, 1, 1, kHeld},
                      TargetCase{"target at 2.5 replaced", {{2.5f, 0, 0}, {-0.5f, 0, 0}}, 0, 1, 0.5f},
                      TargetCase{"far target replaced by nearest", {{30, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0, 1, 10.0f}));

TEST_F(CharacterField, EachSideSearchesItsOwnList) {
    // The distances differ, so a search across all the lists would give every side the object at
    // 4.
    GameObject* p = Dummy({4, 0, 0}, "P");
    GameObject* e = Dummy({6, 0, 0}, "E");
    GameObject* a = Dummy({8, 0, 0}, "A");
    GameModel::PlayerTargets.emplace_back(p);
    GameModel::EnemyTargets.emplace_back(e);
    GameModel::ArmyTargets.emplace_back(a);
    struct Row {
        Side side;
        GameObject* expected;
    } rows[] = {{Side::Player, p}, {Side::Enemy, e}, {Side::Army, a}};
    for (const Row& r : rows) {
        Character* unit = Unit("Unit", {0, 0, 0}, r.side, false, false);
        // Each unit searches its own list by a direct call, without start-up or orders.
        unit->FindNearestTarget();
        EXPECT_EQ(unit->currentTarget.get(), r.expected->transform()) << static_cast<int>(r.side);
    }
    // Only the third side reports its list.
    EXPECT_EQ(log->Count(" ArmyTargets Count = 1"), 1);
}

TEST_F(CharacterField, EmptyListKeepsOldTargetAndLostTargetLeavesUnitIdle) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0});
    GameObject* foe = Dummy({20, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();
    // One decision is enough for the unit to take the foe as its target.
    Run(0.5f);
    ASSERT_EQ(unit->currentTarget.get(), foe->transform());

    // The list empties but the foe still stands: the search keeps it.
    GameModel::RemoveEnemyTroop(foe->transform());
    // An empty list does not clear currentTarget, so a unit can go on chasing a foe that is no
    // longer listed.
    unit->FindNearestTarget();
    EXPECT_EQ(unit->currentTarget.get(), foe->transform());

    // Destroying the object is what empties the reference. The unit then stops its agent but stays
    // in the chase action, so being idle shows in isStopped and not in the action.
    engine::Destroy(foe);
    Run(0.5f);
    EXPECT_FALSE(unit->currentTarget);
    EXPECT_TRUE(unit->GetComponent<engine::NavMeshAgent>()->isStopped());
    EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");
}

// ---- the chase ----

struct DestinationCase {
    float unitZ;
    float foeDx;
    bool detour;  // z of the destination replaced by 20
};

class ChaseDestination : public CharacterField, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(ChaseDestination, FarTargetsAreApproachedThroughZ20WhileUnitIsBelowZ8) {
    const DestinationCase& dc = GetParam();
    Field();
    Character* unit = Unit("Unit", {0, 0, dc.unitZ});
    // Same z as the unit, so foeDx is the whole distance and a different z in the destination can
    // only come from the detour.
    GameObject* foe = Dummy({dc.foeDx, 0, dc.unitZ});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();
    Run(0.5f);  // one decision
    const Vector3 d = unit->GetComponent<engine::NavMeshAgent>()->destination();
    // Only z is replaced. The x of the destination stays that of the foe in either case.
    EXPECT_NEAR(d.x, dc.foeDx, 0.2f);
    EXPECT_NEAR(d.z, dc.detour ? 20.0f : dc.unitZ, 0.2f);
}

// At distance 80, z 5 takes the detour, while exactly 8 does not, so the z limit is strict. At 60
// even z 5 goes straight, which puts the distance limit between 60 and 80.
INSTANTIATE_TEST_SUITE_P(Cases, ChaseDestination,
                         ::testing::Values(DestinationCase{5.0f, 80.0f, true}, DestinationCase{8.0f, 80.0f, false},
                                           DestinationCase{9.0f, 80.0f, false}, DestinationCase{5.0f, 60.0f, false}));

TEST_F(CharacterField, UnitWaitsForOrderUnlessReinforcementsWereSent) {
    Field();
    GameObject* foe = Dummy({20, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Character* early = Unit("Early", {0, 0, 0});
    Frame();
    EXPECT_EQ(Access::Action(*early), "NoAction");

    // The flag counts when a unit starts up. Late runs from its first frame without an order,
    // while Early, which started before the flag was set, keeps waiting.
    GameModel::ReinforcementsSent = true;
    Character* late = Unit("Late", {0, 0, 5});
    Frame();
    EXPECT_EQ(Access::Action(*late), "ActionRunningToOpponent");
    EXPECT_EQ(late->currentTarget.get(), foe->transform());
    EXPECT_EQ(Access::Action(*early), "NoAction");
}

// ---- the ranged decision ----

struct RangedCase {
    float distance;
    bool wall;
    bool attacks;
};

class RangedDecision : public CharacterField, public ::testing::WithParamInterface<RangedCase> {};

TEST_P(RangedDecision, AttacksInRangeAfterCooldownWithClearLineBeyond30) {
    const RangedCase& rc = GetParam();
    Field();
    Character* unit = Unit("Shooter", {0, 0, 0}, Side::Player, true);
    // Of the distances in the table, only 45 lies outside this range.
    unit->minAttackDistance = 40.0f;
    SetContent(unit, "AmmoMaxCount", 100);
    // Enough ammunition that no reload gets in the way, and any drop below 100 marks the first
    // shot.
    unit->AmmoCurrent = 100;
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(unit->transform(), false);
    eye->transform()->SetLocalPosition({0, 1.5f, 0});
    // Starts the line of sight 1.5 above the ground, at a height the wall covers.
    Access::SetRaycastPoint(*unit, eye->transform());
    GameObject* foe = Dummy({rc.distance, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    if (rc.wall) {
        GameObject* wall = GameObject::Create("Wall");
        // Halfway to the foe. With a height of 30 centred on y 5, the wall spans y -10 to 20 and
        // cuts the line at 1.5.
        wall->transform()->SetPosition({rc.distance * 0.5f, 5.0f, 0});
        wall->AddComponent<engine::BoxCollider>()->size = Vector3(1, 30, 10);
    }
    Frame();
    GameModel::SetPlayerAttack();

    // Long enough for the first decision past the cooldown, too short to walk within 30 or 40.
    const float attackedAt = RunUntil([&] { return unit->AmmoCurrent < 100; }, 1.6f);
    if (rc.attacks) {
        // Decisions come every 0.444 s but the first attack waits for the 1 s cooldown.
        EXPECT_GT(attackedAt, 1.0f);
        // Decisions fall at 0.444, 0.888 and 1.332 s. The third is the first one past the cooldown
        // of 1 s, so the shot comes between 1.0 and 1.5 s.
        EXPECT_LT(attackedAt, 1.5f);
        EXPECT_EQ(Access::Action(*unit), "ActionAttacking");
    } else {
        // Negative means that RunUntil reached its limit without seeing a shot.
        EXPECT_LT(attackedAt, 0.0f);
        EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");
    }
}

// The wall stops the attack at 35 but not at 25, since the line is checked only beyond 30.
INSTANTIATE_TEST_SUITE_P(Cases, RangedDecision,
                         ::testing::Values(RangedCase{35.0f, false, true}, RangedCase{35.0f, true, false},
                                           RangedCase{25.0f, true, true}, RangedCase{10.0f, false, true},
                                           RangedCase{45.0f, false, false}));

// ---- orders ----

TEST_F(CharacterField, EachSideHearsItsOwnOrders) {
    Field();
    // The third side obeys the player's orders and ignores the enemy's.
    struct Row {
        Side side;
        void (*order)();
        bool runs;
    } rows[] = {
        {Side::Player, &GameModel::SetPlayerAttack, true}, {Side::Player, &GameModel::SetEnemyAttack, false},
        {Side::Enemy, &GameModel::SetEnemyAttack, true},   {Side::Enemy, &GameModel::SetPlayerAttack, false},
        {Side::Army, &GameModel::SetPlayerAttack, true},   {Side::Army, &GameModel::SetEnemyAttack, false},
    };
    for (const Row& r : rows) {
        Character* unit = Unit("Unit", {0, 0, 0}, r.side, false, false);
        Frame();
        r.order();
        // No frame runs between the order and this check: the event changes the action during the
        // call itself.
        EXPECT_EQ(Access::Action(*unit), r.runs ? "ActionRunningToOpponent" : "NoAction") << static_cast<int>(r.side);
        engine::Destroy(unit->gameObject());
        // Lets the destruction finish before the next row starts and before the subscribers are
        // counted.
        Frame();
    }
    // Destroyed units leave nothing behind in the events.
    EXPECT_EQ(GameModel::OnPlayerArmyAttack.subscriberCount(), 0u);
    EXPECT_EQ(GameModel::OnPlayerArmyStop.subscriberCount(), 0u);
    EXPECT_EQ(GameModel::OnBattleWon.subscriberCount(), 0u);
    EXPECT_EQ(GameModel::OnEnemyArmyAttack.subscriberCount(), 0u);
    EXPECT_EQ(GameModel::OnEnemyArmyStop.subscriberCount(), 0u);
}

TEST_F(CharacterField, DisabledUnitIgnoresOrdersUntilEnabledAgain) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0});
    Frame();
    unit->SetEnabled(false);
    GameModel::SetPlayerAttack();
    EXPECT_EQ(Access::Action(*unit), "NoAction");
    unit->SetEnabled(true);
    // The order given while the unit was disabled is not remembered, so it has to be given again.
    GameModel::SetPlayerAttack();
    EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");
    // Exactly one: enabling the unit again must not leave a second subscription.
    EXPECT_EQ(GameModel::OnPlayerArmyAttack.subscriberCount(), 1u);
}

TEST_F(CharacterField, UnitThatChangedSideAfterStartStillLeavesItsEvents) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0});
    Frame();
    // The unit subscribed as a player unit. It has to leave those same events when destroyed, so
    // clean-up cannot go by the side it is on by then.
    unit->SetIsEnemy();
    engine::Destroy(unit->gameObject());
    Frame();
    EXPECT_EQ(GameModel::OnPlayerArmyAttack.subscriberCount(), 0u);
    EXPECT_EQ(GameModel::OnBattleWon.subscriberCount(), 0u);
    GameModel::RaiseBattleWon();  // would reach the destroyed unit
}

TEST_F(CharacterField, StopOrderHaltsChaseButFoeInRangeIsStillAttacked) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0});
    GameObject* foe = Dummy({30, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    GameModel::SetPlayerAttack();
    Run(1.0f);
    GameModel::StopPlayerArmy();
    auto* agent = unit->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent->isStopped());
    // The stop order halts only the agent. The action stays, so the unit goes on deciding, which
    // is why it can still attack below.
    EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");

    // Two units away, inside the attack range of 3, so the unit needs no movement to attack.
    foe->transform()->SetPosition(unit->transform()->position() + Vector3(2, 0, 0));
    Run(0.5f);
    EXPECT_EQ(Access::Action(*unit), "ActionAttacking");
}

// ---- start-position check ----

struct StuckCase {
    Side side;
    bool moves;
    bool dies;
};

class StartPositionCheck : public CharacterField, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StartPositionCheck, EnemyAndThirdSideUnitsThatDoNotMoveDie) {
    const StuckCase& sc = GetParam();
    Field();
    if (sc.moves) {
        // Makes the unit run from its first frame without an order. The foe at 90 keeps it walking
        // well past the moment of the check.
        GameModel::ReinforcementsSent = true;
        GameObject* foe = Dummy({90, 0, 0});
        GameModel::AddPlayerTroop(foe->transform(), false, true);  // in EnemyTargets and ArmyTargets
    }
    Character* unit = Unit("Unit", {0, 0, 0}, sc.side);
    // The count is static, so only its change during this test means anything.
    const int killsBefore = Manager::enemiesKilled;
    // A unit without a death clip is gone at the end of the frame it died in: read it through a reference.
    const engine::Ref<Character> ref(unit);
    // The reference is tested first, because the unit may already be gone when the condition is
    // evaluated.
    const float diedAt = RunUntil([&] { return !ref || Access::Dead(*ref); }, 7.0f);
    if (sc.dies) {
        EXPECT_NEAR(diedAt, 2.0f, 0.06f);
        EXPECT_EQ(log->Count("CheckStartPos Death"), 1);
        // No other unit is listed in these rows, so empty lists show that the dead unit was taken
        // out of the list it was in.
        EXPECT_TRUE(GameModel::PlayerTargets.empty() && GameModel::EnemyTargets.empty() &&
                    GameModel::ArmyTargets.empty());
        // A death on the third side does not count as an enemy kill.
        EXPECT_EQ(Manager::enemiesKilled - killsBefore, sc.side == Side::Enemy ? 1 : 0);
    } else {
        EXPECT_LT(diedAt, 0.0f);
        EXPECT_EQ(log->Count("CheckStartPos Death"), 0);
    }
}

// The player's unit survives without moving, and an enemy that moves survives too. Only the two
// that stand still on the other sides die.
INSTANTIATE_TEST_SUITE_P(Cases, StartPositionCheck,
                         ::testing::Values(StuckCase{Side::Enemy, false, true}, StuckCase{Side::Army, false, true},
                                           StuckCase{Side::Player, false, false}, StuckCase{Side::Enemy, true, false}));

// ---- model height ----

TEST_F(CharacterField, ModelIsRaisedOutsideThePavementBand) {
    Field();
    struct Row {
        float z;
        float y;
    } rows[] = {{1.8f, 0.25f}, {2.0f, 0.0f}, {10.0f, 0.0f}, {23.3f, 0.25f}, {0.0f, 0.25f}, {25.0f, 0.25f}};
    for (const Row& r : rows) {
        Character* unit = Unit("Unit", {0, 0, r.z}, Side::Player, false, false);
        Frame();
        // Only the model child is lifted, not the unit itself. z 2.0 already belongs to the band
        // and 1.8 does not; its upper end lies between 10 and 23.3.
        EXPECT_FLOAT_EQ(unit->transform()->Find("Model")->localPosition().y, r.y) << r.z;
    }
}

}  // namespace
}  // namespace kestrune::testing
