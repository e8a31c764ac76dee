// Arrow impacts and splash, the grenade's blast, the energy ball's target, flight and strike, the
// energy-ball emitter and the suicide blast.
#include <algorithm>
#include <vector>

#include "RangedTestFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "model/ResourceSpawner.h"
#include "units/ranged/Arrow.h"
#include "units/ranged/EnergyBall.h"
#include "units/ranged/ExplodeNearEnemy.h"
#include "units/ranged/Grenade.h"
#include "units/ranged/ShootEnergyBall.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Checks projectiles and blasts by the lives they take and the objects they leave behind. Each
// section places an attacker and its victims at fixed distances with the RangedTest helpers. Arrow
// impacts are then mostly triggered by calling OnTriggerEnter directly, while grenades, energy
// balls, the emitter and the bomber run on time through Frame and Run. Expected losses are taken
// from the 100 lives a unit starts with, unless a test gives it fewer. Effects are counted by
// object name, and objects that may vanish during a run are watched through engine::Ref.
std::size_t CountLive(const char* name) {
    std::size_t n = 0;
    // A destroyed object can stay in this list, flagged, for the rest of its frame, so flagged
    // ones are not counted.
    for (auto& go : engine::LiveObjects().objects())
        if (go->name == name && !go->isPendingDestroy()) ++n;
    return n;
}

// Selects the helper that places a victim. For a grenade's thrower it also selects the flag: Army
// sets IsArmy, Enemy sets IsZombie, Player sets neither.
enum class Side { Player, Enemy, Army };

// ---- Arrow ----

class ArrowTest : public RangedTest {
protected:
    void SetUp() override {
        RangedTest::SetUp();
        // This template carries the very name that CountLive looks for. It is created in
        // `templates` so that it does not count as a live effect; the pass-through cases rely on a
        // count of 0.
        hitFx = GameObject::Create("HitFx", templates);
    }

    // A live arrow in flight at `pos`, with a trail child and the given content.
    Arrow* MakeArrow(const Vector3& pos, bool withHitFx, bool destroyOnEnemy = false, bool splash = false) {
        GameObject* go = GameObject::Create("Arrow");
        go->transform()->SetPosition(pos);
        auto* arrow = go->AddComponent<Arrow>();
        go->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.05f;
        trail = GameObject::Create("Trail");
        trail->transform()->SetParent(go->transform(), false);
        trail->AddComponent<engine::ParticleSystem>();
        SetRef(arrow, "_detachableParticles", trail);
        if (withHitFx) SetRef(arrow, "_hitFx", hitFx);
        SetField(arrow, "_destroyOnEnemyCollision", destroyOnEnemy);
        SetField(arrow, "_splashDamage", splash);
        // The frame runs after the content is set, so the arrow starts with it, and before the
        // velocity is given, so the arrow is still at `pos` when a test triggers the impact.
        Frame();
        // The speed must not be zero: a stopped arrow is recognised by its zero velocity.
        go->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 30});
        return arrow;
    }

    // Something the arrow can touch, with a collider as physics would report it.
    engine::Collider* Obstacle(const char* tag, const Vector3& pos = {0, 0, 1}) {
        GameObject* go = GameObject::Create(std::string("Obstacle ") + tag);
        // The obstacle has a tag but no Character, so splash takes no lives from it. Any loss a
        // test measures belongs to the separate victim.
        go->tag = tag;
        go->transform()->SetPosition(pos);
        return go->AddComponent<engine::BoxCollider>();
    }

    GameObject* hitFx = nullptr;
    // Each MakeArrow call overwrites this, so it is the trail of the latest arrow.
    GameObject* trail = nullptr;
};

// The results are independent columns: the ground destroys an arrow without stopping it, while an
// enemy hit with destroyOnEnemy does both. A row with all results false is an arrow that flies on.
struct ImpactCase {
    const char* name;
    const char* tag;
    bool isOwner;
    bool destroyOnEnemy;
    bool stops;  // velocity zero and kinematic
    bool destroyed;
    bool stuck;  // parented to what it hit
};

class ArrowImpactTest : public ArrowTest, public ::testing::WithParamInterface<ImpactCase> {};

// No frame follows the trigger call, so the checks read the state just as the handler left it. A
// destroyed arrow can still be inspected at this point, which is why its pending flag is tested
// and not its absence.
TEST_P(ArrowImpactTest, StopsOnEnemiesLandsOnGroundPassesTheRest) {
    const ImpactCase& c = GetParam();
    Arrow* arrow = MakeArrow({0, 1, 0}, /*withHitFx=*/true, c.destroyOnEnemy);
    engine::Collider* other = Obstacle(c.tag);
    // The owner must be known before the touch. The obstacle keeps its Enemy tag in that row, so
    // ownership alone has to let the arrow through.
    if (c.isOwner) arrow->arrowOwner = other->gameObject();
    arrow->OnTriggerEnter(other);

    auto* body = arrow->GetComponent<engine::Rigidbody>();
    // Either result counts as an impact. For the ground, stops is false and destroyed is true, so
    // the hit effect, hasHit and the detached trail are all expected; for an army unit both are
    // false and none of them is.
    const bool hit = c.stops || c.destroyed;
    EXPECT_EQ(body->isKinematic, c.stops);
    EXPECT_EQ(body->velocity() == Vector3::zero, c.stops);
    EXPECT_EQ(arrow->gameObject()->isPendingDestroy(), c.destroyed);
    EXPECT_EQ(arrow->transform()->parent() == other->transform(), c.stuck);
    EXPECT_EQ(CountLive("HitFx"), hit ? 1u : 0u);
    EXPECT_EQ(arrow->hasHit(), hit);
    // The trail is left behind to fade on every impact.
    EXPECT_EQ(trail->transform()->parent() == nullptr, hit);
    // Once detached, the trail no longer goes away with the arrow, so it needs a timer of its own.
    // Emission is switched off so that only the particles already in the air remain to fade.
    EXPECT_EQ(trail->GetComponent<DestroyAfterTime>() != nullptr, hit);
    EXPECT_EQ(trail->GetComponent<engine::ParticleSystem>()->emission().enabled, !hit);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ArrowImpactTest,
    ::testing::Values(ImpactCase{"EnemyKeepsArrowStuck", "Enemy", false, false, true, false, true},
                      ImpactCase{"EnemyDestroysArrow", "Enemy", false, true, true, true, false},
                      ImpactCase{"OwnShooterPassedThrough", "Enemy", true, false, false, false, false},
                      ImpactCase{"Ground", "Battle ground", false, false, false, true, false},
                      ImpactCase{"PlayerUnitPassedThrough", "Untagged", false, false, false, false, false},
                      ImpactCase{"ArmyUnitPassedThrough", "Army", false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, AHitEffectEndsTheArrowsReactionsWithoutOneItGoesOn) {
    // Two touches each time, with a splash of 20. With an effect the first touch ends the
    // reactions: 100 - 20 = 80. Without one both touches count: 100 - 20 - 20 = 60.
    for (bool withHitFx : {true, false}) {
        SCOPED_TRACE(withHitFx ? "with hit effect" : "without hit effect");
        Character* victim = EnemyUnit({0, 0, 3});
        Arrow* arrow = MakeArrow({0, 1, 0}, withHitFx, false, /*splash=*/true);
        arrow->OnTriggerEnter(Obstacle("Enemy"));
        arrow->OnTriggerEnter(Obstacle("Enemy"));
        EXPECT_FLOAT_EQ(victim->lives, withHitFx ? 80.0f : 60.0f);
        EXPECT_EQ(CountLive("HitFx"), withHitFx ? 1u : 0u);
        // Both resets are needed between the rounds: the first round's HitFx would break the count
        // of 0 expected in the second, and its victim would stay in the troop lists.
        engine::World::Get().Reset();
        GameModel::ResetBattle();
    }
}

TEST_F(ArrowTest, LivesOneAndAHalfSeconds) {
    Arrow* arrow = MakeArrow({0, 100, 0}, true);
    // The Ref turns false when the object is destroyed, which the raw arrow pointer cannot show.
    engine::Ref<GameObject> go = arrow->gameObject();
    // MakeArrow has already used one frame of the lifetime. Its frame plus 1.44 s stays below 1.5
    // s, and the next 0.1 s goes past it.
    Run(1.44f);
    EXPECT_TRUE(go);
    Run(0.1f);
    EXPECT_FALSE(go);
}

struct SplashCase {
    const char* name;
    bool shooterIsEnemy;
    Side victim;
    float distance;
    float loss;
};

class ArrowSplashTest : public ArrowTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(ArrowSplashTest, StrictRadiusOnTheShootersFoes) {
    const SplashCase& c = GetParam();
    const Vector3 at{0, 0, c.distance};
    Character* victim = c.victim == Side::Player  ? PlayerUnit(at)
                        : c.victim == Side::Enemy ? EnemyUnit(at)
                                                  : ArmyUnit(at);
    // The arrow sits at the origin and no frame runs after its launch, so c.distance is exactly
    // the distance from the impact to the victim. The edge case depends on that.
    Arrow* arrow = MakeArrow(Vector3::zero, true, false, /*splash=*/true);
    // The arrow's side comes from this flag and must be set before the impact that deals the
    // splash.
    arrow->IsZombie = c.shooterIsEnemy;
    arrow->OnTriggerEnter(Obstacle("Battle ground", {0, -1, 0}));
    EXPECT_FLOAT_EQ(victim->lives, 100.0f - c.loss);
}

// The loss is a flat 20, the same at 5 and at 19.9, and a victim at exactly 20 loses nothing. Army
// units are foes of both sides and are hit in either case.
INSTANTIATE_TEST_SUITE_P(Radius, ArrowSplashTest,
                         ::testing::Values(SplashCase{"EnemyInside", false, Side::Enemy, 19.9f, 20.0f},
                                           SplashCase{"EnemyOnTheEdge", false, Side::Enemy, 20.0f, 0.0f},
                                           SplashCase{"ArmyHitByPlayerShot", false, Side::Army, 5.0f, 20.0f},
                                           SplashCase{"PlayerSparedByPlayerShot", false, Side::Player, 5.0f, 0.0f},
                                           SplashCase{"PlayerHitByEnemyShot", true, Side::Player, 5.0f, 20.0f},
                                           SplashCase{"ArmyHitByEnemyShot", true, Side::Army, 5.0f, 20.0f},
                                           SplashCase{"EnemySparedByEnemyShot", true, Side::Enemy, 5.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, SplashSkipsListMembersWithoutCharacter) {
    GameObject* wall = GameObject::Create("Castle wall");
    // The wall enters the enemy list ahead of the victim, so the splash must step over an entry
    // without a Character and carry on to reach the unit behind it.
    GameModel::AddEnemyTroop(wall->transform());
    Character* victim = EnemyUnit({0, 0, 2});
    Arrow* arrow = MakeArrow(Vector3::zero, true, false, true);
    arrow->OnTriggerEnter(Obstacle("Battle ground"));
    EXPECT_FLOAT_EQ(victim->lives, 80.0f);
}

// ---- Grenade ----

struct BlastCase {
    const char* name;
    Side thrower;
    Side victim;
    float distance;
    float loss;
};

class GrenadeTest : public RangedTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GrenadeTest, BlastsTheThrowersFoesStrictlyInsideFourteen) {
    const BlastCase& c = GetParam();
    const Vector3 at{c.distance, 0, 0};
    Character* victim = c.victim == Side::Player  ? PlayerUnit(at)
                        : c.victim == Side::Enemy ? EnemyUnit(at)
                                                  : ArmyUnit(at);
    // The grenade is created at the origin and nobody throws it, so c.distance is the distance
    // from the blast to the victim.
    GameObject* go = GameObject::Create("Grenade");
    auto* grenade = go->AddComponent<Grenade>();
    grenade->IsArmy = c.thrower == Side::Army;
    grenade->IsZombie = c.thrower == Side::Enemy;
    // The two runs enclose the end of the fuse: nothing has happened after 1.28 s, and by 1.34 s
    // the blast has dealt its damage, left one explosion and removed the grenade.
    Run(1.28f);
    EXPECT_FLOAT_EQ(victim->lives, 100.0f);
    EXPECT_EQ(CountLive("Explosion3"), 0u);
    Run(0.06f);
    EXPECT_FLOAT_EQ(victim->lives, 100.0f - c.loss);
    EXPECT_EQ(CountLive("Explosion3"), 1u);
    EXPECT_EQ(CountLive("Grenade"), 0u);
}

// The loss does not fall with distance: 4.1 at 5 as well as at 13.9, and nothing at exactly 14.
// Each thrower spares its own side and hurts both others.
INSTANTIATE_TEST_SUITE_P(Blasts, GrenadeTest,
                         ::testing::Values(BlastCase{"EnemyInside", Side::Player, Side::Enemy, 13.9f, 4.1f},
                                           BlastCase{"EnemyOnTheEdge", Side::Player, Side::Enemy, 14.0f, 0.0f},
                                           BlastCase{"PlayerGrenadeHitsArmy", Side::Player, Side::Army, 5.0f, 4.1f},
                                           BlastCase{"PlayerGrenadeSparesPlayer", Side::Player, Side::Player, 5.0f,
                                                     0.0f},
                                           BlastCase{"ArmyGrenadeHitsPlayer", Side::Army, Side::Player, 5.0f, 4.1f},
                                           BlastCase{"ArmyGrenadeHitsEnemy", Side::Army, Side::Enemy, 5.0f, 4.1f},
                                           BlastCase{"ArmyGrenadeSparesArmy", Side::Army, Side::Army, 5.0f, 0.0f},
                                           // An enemy's grenade hurts the enemy's foes, never the enemy's own units.
                                           BlastCase{"EnemyGrenadeHitsPlayer", Side::Enemy, Side::Player, 5.0f, 4.1f},
                                           BlastCase{"EnemyGrenadeHitsArmy", Side::Enemy, Side::Army, 5.0f, 4.1f},
                                           BlastCase{"EnemyGrenadeSparesEnemy", Side::Enemy, Side::Enemy, 5.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangedTest, GrenadeKillMarksTheUnitAsKilledByExplosion) {
    // GrenadeDamage, not a plain reduction: the unit below 1 dies of the blast (its ragdoll is pushed).
    Character* victim = EnemyUnit({3, 0, 0}, 3.0f);
    GameObject::Create("Grenade")->AddComponent<Grenade>();
    Run(1.4f);
    EXPECT_LT(victim->lives, 1.0f);
    // Lives are not held at zero: 3 - 4.1 leaves -1.1.
    EXPECT_NEAR(victim->lives, 3.0f - 4.1f, 1e-5f);
}

// ---- EnergyBall ----

class EnergyBallTest : public RangedTest {
protected:
    EnergyBall* MakeBall(const Vector3& pos, bool enemy = false) {
        GameObject* go = ResourceSpawner::Spawn("Game/EnergyBall", pos);
        auto* ball = go->GetComponent<EnergyBall>();
        // The side has to be set before the first frame, because the ball starts in that frame and
        // has its target by the end of it.
        if (enemy) ball->SetIsEnemy();
        return ball;
    }
};

// Both bounds are inclusive and apply to the loss from a single ball.
struct StrikeCase {
    UnitType type;
    int minLoss, maxLoss;
};

class EnergyBallStrikeTest : public EnergyBallTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(EnergyBallStrikeTest, LossDependsOnTheTargetType) {
    const StrikeCase& c = GetParam();
    // One ball right at each target's aim point, far from the others: each strikes in its first frame.
    std::vector<Character*> targets;
    // The aim point lies 2 above a unit's position, so each ball starts right on it: for i = 3 the
    // unit is at (60, 0, 0) and the ball at (60, 2, 0). Neighbours are 20 apart, so the nearest
    // unit is the ball's own and no target is struck twice.
    for (int i = 0; i < 40; ++i) {
        Character* t = EnemyUnit({20.0f * static_cast<float>(i), 0, 0});
        t->UnitType = c.type;
        targets.push_back(t);
        MakeBall({20.0f * static_cast<float>(i), 2, 0});
    }
    Frame();
    // A ball is used up by its strike even if the target loses nothing, as in the Skeleton row.
    EXPECT_EQ(CountLive("EnergyBall"), 0u);
    // Both start values lie outside the possible losses, so the first target replaces them.
    int lo = 1000, hi = -1;
    for (Character* t : targets) {
        const float loss = 100.0f - t->lives;
        // The cast drops any fraction, so a loss of 7.5 would be compared with 7 and fail.
        EXPECT_FLOAT_EQ(loss, static_cast<float>(static_cast<int>(loss)));  // whole numbers
        lo = std::min(lo, static_cast<int>(loss));
        hi = std::max(hi, static_cast<int>(loss));
    }
    EXPECT_GE(lo, c.minLoss);
    EXPECT_LE(hi, c.maxLoss);
    if (c.type == UnitType::Knight) {
        EXPECT_EQ(lo, 7);  // both ends of 7 … 14 come up in 40 draws
        EXPECT_EQ(hi, 14);
    }
    if (c.type == UnitType::Bot || c.type == UnitType::BotAlien) {
        EXPECT_GT(hi, 14);  // two draws
    }
}

// The bot rows are the knight's range drawn twice: 2 × 7 = 14 up to 2 × 14 = 28. A single draw
// ends at 14, so a highest loss above 14 shows that the second draw took place.
INSTANTIATE_TEST_SUITE_P(Types, EnergyBallStrikeTest,
                         ::testing::Values(StrikeCase{UnitType::Knight, 7, 14}, StrikeCase{UnitType::Skeleton, 0, 0},
                                           StrikeCase{UnitType::Bot, 14, 28}, StrikeCase{UnitType::BotAlien, 14, 28}),
                         [](const auto& info) { return std::string(UnitTypeName(info.param.type)); });

struct ChoiceCase {
    const char* name;
    std::vector<float> distances;  // of PlayerTargets members, in list order
    // Index into `distances`, and so into the units created from it.
    int chosen;
};

class EnergyBallChoiceTest : public EnergyBallTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EnergyBallChoiceTest, NearestUnlessOneWithinTwoWasChosen) {
    const ChoiceCase& c = GetParam();
    std::vector<Character*> units;
    // Creation order is list order, and the choice depends on it. With the ball at the origin,
    // each d is the distance to the unit's position, which is what the limit of 2 is measured
    // against, not the aim point above it.
    for (float d : c.distances) units.push_back(EnemyUnit({d, 0, 0}));
    EnergyBall* ball = MakeBall({0, 0, 0});
    // One frame moves the ball only 0.2, while even a unit at distance 1 has its aim point about
    // 2.24 away. The ball therefore cannot strike yet, and its target can still be read.
    Frame();
    ASSERT_NE(ball->target(), nullptr);
    EXPECT_EQ(ball->target(), units[static_cast<std::size_t>(c.chosen)]->transform());
}

// The list is walked once with a current choice, which a strictly nearer unit replaces unless the
// choice is already within 2. In {5.0, 1.9, 1.0}, 1.9 replaces 5.0 and is then kept, though 1.0 is
// nearer; in {2.1, 1.0}, 2.1 is just too far to be kept.
INSTANTIATE_TEST_SUITE_P(Lists, EnergyBallChoiceTest,
                         ::testing::Values(ChoiceCase{"Nearest", {5.0f, 3.0f, 4.0f}, 1},
                                           ChoiceCase{"FirstOfEquals", {3.0f, 3.0f}, 0},
                                           ChoiceCase{"WithinTwoKept", {1.5f, 1.0f}, 0},
                                           ChoiceCase{"ExactlyTwoKept", {2.0f, 1.0f}, 0},
                                           ChoiceCase{"BeyondTwoReplaced", {2.1f, 1.0f}, 1},
                                           ChoiceCase{"KeptOnceChosenLater", {5.0f, 1.9f, 1.0f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyBallTest, EnemyBallHuntsPlayerSideOnly) {
    // The enemy unit is placed much nearer, at 1 against 8, so a choice by distance alone would
    // take it.
    Character* enemy = EnemyUnit({1, 0, 0});
    Character* player = PlayerUnit({8, 0, 0});
    EnergyBall* ball = MakeBall(Vector3::zero, /*enemy=*/true);
    Frame();
    EXPECT_EQ(ball->target(), player->transform());
    EXPECT_NE(ball->target(), enemy->transform());
}

TEST_F(EnergyBallTest, HomesOnTheTargetsChestWithoutOvershooting) {
    Character* target = EnemyUnit({0, 0, 10});
    EnergyBall* ball = MakeBall(Vector3::zero);
    Frame();  // start and the first step of 0.02 s at 10 units per second
    // The direction includes the climb of 2 to the chest, so the ball must rise from its first
    // step and not fly level at the unit's feet.
    const Vector3 toAim = Vector3(0, 2, 10).normalized();
    const Vector3 moved = ball->transform()->position();
    EXPECT_NEAR(moved.magnitude(), 0.2f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(moved.normalized(), toAim), 1.0f, 1e-5f);
    // A long frame covers more than the rest of the way: the ball stops at the aim point and strikes.
    ball->transform()->SetPosition({0, 2, 8});
    engine::Ref<EnergyBall> ballRef(ball);
    // 0.3 s at 10 units per second is a step of 3, but only 2 remain from z = 8 to the aim point
    // at z = 10. Unclamped, the ball would land at z = 11, beyond the target.
    Frame(0.3f);
    EXPECT_LT(target->lives, 100.0f);
    EXPECT_FALSE(ballRef) << "a ball that struck is gone at the end of that frame";
}

struct FizzleCase {
    const char* name;
    bool noCandidates;
    bool targetDestroyed;
    float farAway;  // distance of the only target; a ball 30 s away fizzles at 20 s
    // The second time is counted from the end of the first. An aliveAfter of 0 means that no time
    // passes before the check.
    float aliveAfter, goneAfter;
};

class EnergyBallFizzleTest : public EnergyBallTest, public ::testing::WithParamInterface<FizzleCase> {};

TEST_P(EnergyBallFizzleTest, FizzlesLeavingItsParticlesToFade) {
    const FizzleCase& c = GetParam();
    // The pointer is null in the row without candidates, so a row must not set noCandidates and
    // targetDestroyed together: the destroy step below uses the target.
    Character* target = c.noCandidates ? nullptr : EnemyUnit({0, 0, c.farAway});
    EnergyBall* ball = MakeBall(Vector3::zero);
    engine::Ref<GameObject> go = ball->gameObject();
    // The glow is looked up while it is still a child of the ball; after the fizzle there is no
    // ball left to search from.
    engine::Ref<GameObject> glow = go->transform()->Find("Glow")->gameObject();
    if (c.aliveAfter > 0.0f) Run(c.aliveAfter, 0.1f);
    ASSERT_TRUE(go);
    if (c.targetDestroyed) engine::Destroy(target->gameObject());
    Run(c.goneAfter, 0.1f);
    EXPECT_FALSE(go);
    // The glow must outlive the ball, which it can only do by being detached before the ball is
    // destroyed.
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->transform()->parent(), nullptr);
    EXPECT_NE(glow->GetComponent<DestroyAfterTime>(), nullptr);
    EXPECT_FALSE(glow->GetComponent<engine::ParticleSystem>()->emission().enabled);
}

// The distances keep the balls from striking first. At 10 units per second, 1 s covers 10 of 100
// units, and 300 units would take 30 s. The last row is still alive at 19.8 s and gone by 20.2 s.
INSTANTIATE_TEST_SUITE_P(Ends, EnergyBallFizzleTest,
                         ::testing::Values(FizzleCase{"NoCandidates", true, false, 0.0f, 0.0f, 0.1f},
                                           FizzleCase{"TargetDestroyed", false, true, 100.0f, 1.0f, 0.2f},
                                           FizzleCase{"TwentySeconds", false, false, 300.0f, 19.8f, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ShootEnergyBall ----

class ShootEnergyBallTest : public RangedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShootEnergyBallTest, EmitsEveryTwoSecondsOnTheShootersSide) {
    const bool enemyShooter = GetParam();
    ArmyUnit({0, 0, 500});  // on both victim lists, far away: the balls fly on
    Character* shooter = MakeUnit("Caster", {0, 0, 0}, enemyShooter ? "Enemy" : "Untagged");
    auto* emitter = shooter->gameObject()->AddComponent<ShootEnergyBall>();
    // The emitter takes its side from this Character, and the balls inherit it.
    SetRef(emitter, "_character", shooter);
    // The checks fall at 1.96, 2.06 and 4.06 s, around the shots due at 2 and 4 s. The first ball
    // is then about 2 s old and still far from the unit at 500, so it is counted with the second.
    Run(1.96f);
    EXPECT_EQ(CountLive("EnergyBall"), 0u);
    Run(0.1f);
    auto balls = engine::FindObjectsOfType<EnergyBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->isEnemy(), enemyShooter);
    Run(2.0f);
    EXPECT_EQ(engine::FindObjectsOfType<EnergyBall>().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShootEnergyBallTest, ::testing::Bool());

// ---- ExplodeNearEnemy ----

struct SuicideCase {
    const char* name;
    float targetDistance;
    bool explodes;
};

class ExplodeNearEnemyTest : public RangedTest, public ::testing::WithParamInterface<SuicideCase> {};

TEST_P(ExplodeNearEnemyTest, BlowsUpNextToItsTargetHurtingPlayerUnitsInsideSix) {
    const SuicideCase& c = GetParam();
    // Like the arrow's hit effect, this template stays in `templates` so that only spawned copies
    // are counted.
    GameObject* blast = GameObject::Create("Blast", templates);
    Character* bomber = EnemyUnit({0, 0, 0});
    SetField(bomber, "_useBlood", false);
    auto* suicide = bomber->gameObject()->AddComponent<ExplodeNearEnemy>();
    SetRef(suicide, "_character", bomber);
    SetRef(suicide, "_explosion", blast);
    Character* target = PlayerUnit({0, 0, c.targetDistance});
    // This unit is within 6 of the bomber in both rows. In the OnTheEdge row there is still no
    // explosion, so it is the distance to currentTarget that sets off the blast, not that of any
    // player unit nearby.
    Character* inside = PlayerUnit({-5.9f, 0, 0});
    Character* edge = PlayerUnit({6.0f, 0, 0});
    Character* enemyNear = EnemyUnit({1, 0, 0});
    bomber->currentTarget = target->transform();
    // Taken before the run, because the bomber may be destroyed during it and must not be reached
    // through the raw pointer afterwards.
    engine::Ref<GameObject> bomberObject = bomber->gameObject();
    // Several frames pass with the target in reach, so a blast repeated in each frame would take
    // more than the single 25.
    Run(0.1f);
    // The component goes with its object, so it is asked only while the bomber exists. A missing
    // bomber counts as exploded.
    EXPECT_EQ(suicide && bomberObject ? suicide->exploded() : true, c.explodes);
    EXPECT_EQ(bool(bomberObject), !c.explodes);  // Death removes a unit without a death clip at once
    EXPECT_EQ(CountLive("Blast"), c.explodes ? 1u : 0u);
    EXPECT_FLOAT_EQ(inside->lives, c.explodes ? 75.0f : 100.0f);  // once, not every frame
    EXPECT_FLOAT_EQ(target->lives, c.explodes ? 75.0f : 100.0f);
    EXPECT_FLOAT_EQ(edge->lives, 100.0f);
    EXPECT_FLOAT_EQ(enemyNear->lives, 100.0f);  // only PlayerTroops are hurt
}

// The reach is strict, for the trigger as well as for the damage: 5.9 sets off the blast and costs
// the target 25, while exactly 6 does neither.
INSTANTIATE_TEST_SUITE_P(Distances, ExplodeNearEnemyTest,
                         ::testing::Values(SuicideCase{"Inside", 5.9f, true}, SuicideCase{"OnTheEdge", 6.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune::testing
