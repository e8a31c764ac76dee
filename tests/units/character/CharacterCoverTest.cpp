// Cover points, the cover decision, the camping timers and actions, and the attack radius.
#include <cmath>
#include <vector>

#include "CharacterField.h"
#include "units/character/SetAgentRadiusOnAttack.h"

namespace kestrune::testing {
namespace {

engine::Transform* Point(const Vector3& at) {
    GameObject* go = GameObject::Create("Point");
    go->transform()->SetPosition(at);
    return go->transform();
}

// Hands the points over as one unsorted list. The tests run a few frames before they read
// CoverPointsL and CoverPointsR, which have been filled from that list by then.
CrouchCover* Cover(const Vector3& at, const std::vector<engine::Transform*>& points) {
    GameObject* go = GameObject::Create("Cover");
    go->transform()->SetPosition(at);
    auto* cover = go->AddComponent<CrouchCover>();
    SetContent(cover, "_assignLRPointsAtStart", true);
    for (engine::Transform* p : points) cover->CoverPointsToAssign.emplace_back(p);
    return cover;
}

// Used on cooldowns read right after they are set. 7.0 passes, but 6.95, one frame of 0.05 s
// later, does not.
bool IsWhole(float v) { return std::floor(v) == v; }

TEST_F(CharacterField, CoverHandsOutPointsFromFarSideThenSpotsBesideIt) {
    engine::Transform* r1 = Point({11, 0, 5});
    engine::Transform* l1 = Point({9, 0, 5});
    engine::Transform* r2 = Point({12, 0, 5});
    engine::Transform* l2 = Point({8, 0, 5});
    CrouchCover* cover = Cover({10, 0, 5}, {r1, l1, r2, l2});
    // Four frames of 0.05 s, enough for the cover to register itself in the game model and sort
    // its points.
    Run(0.2f);
    ASSERT_EQ(GameModel::CrouchCovers.size(), 1u);
    // The list alternates between the sides. The points at x 9 and 8 lie below the cover's x of 10
    // and land in L in their given order, the points at 11 and 12 in R.
    ASSERT_EQ(cover->CoverPointsL.size(), 2u);
    EXPECT_EQ(cover->CoverPointsL[0].get(), l1);
    EXPECT_EQ(cover->CoverPointsL[1].get(), l2);
    EXPECT_EQ(cover->CoverPointsR[0].get(), r1);

    // Only x matters for the side here: 20 lies above the cover's 10, 0 below it and 10 level with
    // it.
    engine::Transform* east = Point({20, 0, 0});
    engine::Transform* west = Point({0, 0, 0});
    engine::Transform* level = Point({10, 0, 0});
    // Level with the cover: the first low-x point, nothing taken.
    EXPECT_EQ(cover->GetCoverPoint(level, nullptr), l1->position());
    // Gets l1 although the level call has just returned it, which shows that the level call
    // reserved nothing. This call does reserve it.
    EXPECT_EQ(cover->GetCoverPoint(east, nullptr), l1->position());
    EXPECT_EQ(cover->GetCoverPoint(west, nullptr), r1->position());
    EXPECT_TRUE(cover->CoverPointsAvailable());
    // Takes the second and last L point. CoverPointsAvailable turns false as soon as one side is
    // used up, although r2 is still free on the other.
    EXPECT_EQ(cover->GetCoverPoint(east, nullptr), l2->position());
    EXPECT_FALSE(cover->CoverPointsAvailable());

    // One side is full: random spots 2 to 3 from the cover's x on the unit's side, 2 to 4 beyond in z.
    for (int i = 0; i < 20; ++i) {
        // With the cover at (10, 0, 5), x falls in 10 + 2 to 10 + 3 and z in 5 + 2 to 5 + 4.
        // Twenty rounds sample the random range instead of trusting one draw.
        const Vector3 e = cover->GetCoverPoint(east, nullptr);
        EXPECT_GE(e.x, 12.0f);
        EXPECT_LE(e.x, 13.0f);
        EXPECT_GE(e.z, 7.0f);
        EXPECT_LE(e.z, 9.0f);
        // The west unit is sent beside the cover too, at x 10 - 3 to 10 - 2, even though its own
        // side still has r2.
        const Vector3 w = cover->GetCoverPoint(west, nullptr);
        EXPECT_GE(w.x, 7.0f);
        EXPECT_LE(w.x, 8.0f);
    }
    EXPECT_FALSE(cover->CoverPointsTakenR[1]);  // nothing more was taken
}

TEST_F(CharacterField, CoverWithEmptySideIsLoggedAndSendsUnitsBesideIt) {
    // The single point at x 9 goes to the low-x side, so the high-x side stays empty.
    CrouchCover* cover = Cover({10, 0, 5}, {Point({9, 0, 5})});
    Run(0.2f);
    EXPECT_TRUE(log->Contains("has a side without cover points"));
    EXPECT_FALSE(cover->CoverPointsAvailable());
    // The point at x 9 would suit a unit from the east and is free, yet the unit gets a random
    // spot at x 12 to 13, because one empty side rules out the points of both.
    const Vector3 p = cover->GetCoverPoint(Point({20, 0, 0}), nullptr);
    EXPECT_GE(p.x, 12.0f);
    EXPECT_LE(p.x, 13.0f);
}

// ---- the cover decision ----

struct CoverDecisionCase {
    const char* name;
    // Measured along x from the unit at the origin. The cover stands at 30 on the same line.
    float targetDistance;
    bool ranged;
    bool canCrouch;
    bool takesCover;
};

class CoverDecision : public CharacterField, public ::testing::WithParamInterface<CoverDecisionCase> {};

TEST_P(CoverDecision, RangedCrouchingUnitsRunToNearerCover) {
    const CoverDecisionCase& cc = GetParam();
    Field();
    Cover({30, 0, 0}, {Point({29, 0, 0}), Point({31, 0, 0})});
    Character* unit = Unit("Unit", {0, 0, 0}, Side::Player, cc.ranged);
    // The nearest foe in the table stands at 25, well outside this range, so the unit has to move
    // and the choice is between cover and chase.
    unit->minAttackDistance = 10.0f;
    SetContent(unit, "_canCrouch", cc.canCrouch);
    GameObject* foe = GameObject::Create("Foe");
    foe->transform()->SetPosition({cc.targetDistance, 0, 0});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    // Written after the first frame, so it overrides whatever start-up left there. Below zero, no
    // camping pause is running when the decision falls.
    Access::CampCooldown(*unit) = -1.0f;
    GameModel::SetPlayerAttack();
    // Decisions come every 0.444 s, so half a second holds exactly one.
    Run(0.5f);
    EXPECT_EQ(Access::Action(*unit), cc.takesCover ? "ActionRunningToCover" : "ActionRunningToOpponent") << cc.name;
}

// Each row after the first changes one value of the first, so a failure points at a single
// condition. The row with 45 shows that a cover nearer than the target is not enough by itself.
INSTANTIATE_TEST_SUITE_P(Cases, CoverDecision,
                         ::testing::Values(CoverDecisionCase{"cover 30, target 35", 35.0f, true, true, true},
                                           CoverDecisionCase{"target 45: too far", 45.0f, true, true, false},
                                           CoverDecisionCase{"target nearer than cover", 25.0f, true, true, false},
                                           CoverDecisionCase{"melee", 35.0f, false, true, false},
                                           CoverDecisionCase{"cannot crouch", 35.0f, true, false, false}));

TEST_F(CharacterField, UnitReachesCoverAndCrouches) {
    Field();
    Cover({8, 0, 0}, {Point({7, 0, 0}), Point({9, 0, 0})});
    Character* unit = Unit("Unit", {0, 0, 0}, Side::Player, true);
    unit->minAttackDistance = 10.0f;
    SetContent(unit, "_canCrouch", true);
    GameObject* foe = GameObject::Create("Foe");
    // Unit and foe both stand at x 0, below the cover's 8, so the point handed out is the far one
    // at x 9, which the last check relies on.
    foe->transform()->SetPosition({0, 0, 25});
    GameModel::AddEnemyTroop(foe->transform());
    Frame();
    Access::CampCooldown(*unit) = -1.0f;
    GameModel::SetPlayerAttack();
    // RunUntil gives -1 on a timeout, so this one comparison rejects both a unit that never camps
    // and one that camps without having run there.
    ASSERT_GT(RunUntil([&] { return Access::Action(*unit) == "ActionCamping"; }, 4.0f), 0.4f);
    EXPECT_TRUE(unit->Crouching());
    EXPECT_TRUE(unit->GetComponent<engine::NavMeshAgent>()->isStopped());
    EXPECT_LT(Vector3::Distance(unit->transform()->position(), {9, 0, 0}), Access::CoverReachDistance(*unit));
}

// ---- camping ----

class Camping : public CharacterField {
protected:
    // A crouching ranged unit whose only foe stands beyond its range.
    Character* Camper(float foeDistance = 30.0f) {
        Field();
        Character* unit = Unit("Camper", {0, 0, 0}, Side::Player, true);
        unit->minAttackDistance = 10.0f;
        SetContent(unit, "_canCrouch", true);
        SetContent(unit, "AmmoMaxCount", 5);
        unit->AmmoCurrent = 5;
        // The foe is a full unit with lives, not a bare object, so that damage done to it can be
        // measured.
        foe = Unit("Foe", {foeDistance, 0, 0}, Side::Enemy);
        // Lets both units start up. No attack order follows: the camping tests enter the state
        // directly through Spell.
        Frame();
        return unit;
    }
    // Equal minimum and maximum pin the length of the spell. Calling StartCamping directly skips
    // the cover decision and the run.
    void Spell(Character* unit, float length) {
        SetContent(unit, "_minCampTime", length);
        SetContent(unit, "_maxCampTime", length);
        Access::StartCamping(*unit);
    }
    // Returns -1 if the unit is still camping after 12 s, so limits on the result also catch a
    // spell that does not end.
    float CampFor(Character* unit) {
        return RunUntil([&] { return Access::Action(*unit) != "ActionCamping"; }, 12.0f);
    }
    Character* foe = nullptr;
};

TEST_F(Camping, CampTimerCountsOverAllSpells) {
    Character* unit = Camper();
    Spell(unit, 6.0f);
    EXPECT_NEAR(CampFor(unit), 6.0f, 0.06f);
    EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");
    // A whole number shows that the cooldown was drawn in this very frame and that no frame time
    // has been taken off it yet.
    const float cooldown = Access::CampCooldown(*unit);
    EXPECT_TRUE(IsWhole(cooldown) && cooldown >= 7.0f && cooldown <= 11.0f) << cooldown;

    Spell(unit, 4.0f);  // shorter than the 6 s already camped: over in its first frame
    EXPECT_NEAR(CampFor(unit), 0.05f, 0.01f);
    Spell(unit, 9.0f);
    // The timer already stands at about 6 s, so a 9 s spell has only 3 s left. The tolerance of
    // two frames absorbs the overshoot of the earlier spells.
    EXPECT_NEAR(CampFor(unit), 3.0f, 0.11f);
    EXPECT_NEAR(Access::CampTimer(*unit), 9.0f, 0.11f);
}

TEST_F(Camping, EmptyMagazineReloadsCrouchedThenCampsAgain) {
    Character* unit = Camper();
    Spell(unit, 10.0f);
    Frame();
    unit->AmmoCurrent = 0;
    Frame();
    EXPECT_EQ(Access::Action(*unit), "ActionCampingReloading");
    // The magazine is full again in the frame in which reloading starts, not when the clip ends.
    EXPECT_EQ(unit->AmmoCurrent, 5);
    auto* anim = unit->transform()->Find("Model")->gameObject()->GetComponent<engine::Animation>();
    EXPECT_TRUE(anim->IsPlaying("CrouchReload"));
    // The CrouchReload clip lasts 1 s, so leaving the state before 0.9 s would mean that the clip
    // was cut short.
    EXPECT_GT(RunUntil([&] { return Access::Action(*unit) == "ActionCamping"; }, 2.0f), 0.9f);
    EXPECT_TRUE(anim->IsPlaying("CrouchIdle"));
}

TEST_F(Camping, AttackFromCoverUsesNoCatchUpAndEndsWhenTargetLeaves) {
    Character* unit = Camper(5.0f);
    // Cleared first, so that the list holds exactly one entry whether or not the unit was already
    // in it.
    GameModel::PlayerTroops.clear();
    GameModel::PlayerTroops.emplace_back(unit->transform());  // one troop left: the chase attack would be ×6.25
    Spell(unit, 10.0f);
    Run(0.5f);  // a target search, then the attack from cover
    ASSERT_EQ(Access::Action(*unit), "ActionCampingAttacking");
    EXPECT_TRUE(unit->IsAttacking);
    const float before = foe->lives;
    Run(1.0f);
    // The loss equals the unit's plain damage of 10. With the chase factor it would be 62.5.
    EXPECT_NEAR(before - foe->lives, 10.0f, 0.01f);
    EXPECT_EQ(unit->AmmoCurrent, 5);  // no ammunition is taken

    foe->transform()->SetPosition({15, 0, 0});
    // Moves the agent along with the transform, so that both agree on the position. At 15 the foe
    // is outside the range of 10.
    foe->GetComponent<engine::NavMeshAgent>()->Warp({15, 0, 0});
    Frame();  // the chase would start counting the cooldown down from the next frame on
    EXPECT_EQ(Access::Action(*unit), "ActionRunningToOpponent");
    const float cooldown = Access::CampCooldown(*unit);
    EXPECT_TRUE(IsWhole(cooldown) && cooldown >= 7.0f && cooldown <= 11.0f) << cooldown;
}

// ---- attack radius ----

TEST_F(CharacterField, AttackRadiusFollowsAttacksAfterItsDelay) {
    Field();
    Character* unit = Unit("Unit", {0, 0, 0});
    unit->gameObject()->AddComponent<SetAgentRadiusOnAttack>();
    auto* agent = unit->GetComponent<engine::NavMeshAgent>();
    Frame();
    EXPECT_FLOAT_EQ(agent->radius, 1.0f);

    // An attack of 0.3 s with the default delay of 0.5 s.
    unit->IsAttacking = true;
    Run(0.3f);
    // The switch to the attack radius is due at 0.5 s, so nothing has changed at 0.3 s, nor at 0.4
    // s below.
    EXPECT_FLOAT_EQ(agent->radius, 1.0f);
    unit->IsAttacking = false;
    Run(0.1f);
    EXPECT_FLOAT_EQ(agent->radius, 1.0f);
    // The pending switch is not cancelled: it lands after the normal radius came back, and stays.
    Run(0.15f);
    // 0.3 + 0.1 + 0.15 = 0.55 s since the attack began, just past the delay.
    EXPECT_FLOAT_EQ(agent->radius, 2.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(agent->radius, 2.0f);
    // Until the next attack ends.
    unit->IsAttacking = true;
    Run(1.0f);
    EXPECT_FLOAT_EQ(agent->radius, 2.0f);
    unit->IsAttacking = false;
    // The way back to the normal radius has no delay: one frame is enough.
    Frame();
    EXPECT_FLOAT_EQ(agent->radius, 1.0f);
}

}  // namespace
}  // namespace kestrune::testing
