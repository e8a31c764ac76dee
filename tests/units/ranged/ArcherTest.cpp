// archer: launch forces, the shot cycles of both animation paths, arrows from clip events and their
// ammunition, grenade throws and the muzzle flashes.
#include <cmath>
#include <memory>

#include "RangedTestFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "units/ranged/Arrow.h"
#include "units/ranged/Grenade.h"
#include "units/ranged/ShootArrowAnimationEvent.h"
#include "units/ranged/archer.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

void ExpectYaw(const engine::Transform* t, float degrees) {
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t->eulerAngles().y, degrees), 0.0f, 0.01f);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ArcherTest : public RangedTest {
protected:
    enum class Anim { Clips, StateMachine };

    void SetUp() override {
        RangedTest::SetUp();
        // Flies straight with mass 1: one physics step after the launch its velocity is force × step.
        arrowTemplate = GameObject::Create("Arrow", templates);
        arrowTemplate->AddComponent<Arrow>();
        arrowTemplate->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* trigger = arrowTemplate->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.05f;
    }

    // An archer at the origin facing +z with a spawner, a grenade point, a clip player (always) and, for
    // the state-machine path, an Animator frozen in a looping "Attack" state.
    void MakeArcher(Anim anim, bool activateShootOverride = true, GameObject* flashA = nullptr,
                    GameObject* flashB = nullptr) {
        character = MakeUnit("Archer", Vector3::zero);
        character->AmmoMaxCount = 5;
        character->AmmoCurrent = 5;
        unit = character->gameObject();
        clips = unit->AddComponent<engine::Animation>();
        clips->playAutomatically = false;
        engine::AnimationClip attack;
        attack.name = "Attacking";
        attack.length = 1.0f;
        clips->AddClip(attack);
        engine::AnimationClip grenade;
        grenade.name = "ThrowGrenade";
        grenade.length = 2.0f;
        clips->AddClip(grenade);
        if (anim == Anim::StateMachine) {
            controller = std::make_unique<engine::AnimatorController>();
            engine::AnimatorStateDef state;
            state.name = "Attack";
            state.length = 1.0f;
            state.loop = true;
            controller->states.push_back(state);
            engine::AnimatorParameter attacking;
            attacking.name = "Attacking";
            controller->parameters.push_back(attacking);
            animator = unit->AddComponent<engine::Animator>();
            animator->controller = controller.get();
            animator->speed = 0.0f;  // the tests set the play position themselves
        }
        spawner = Child("Spawner", {0.0f, 1.5f, 0.5f});
        grenadePoint = Child("GrenadePos", {0.3f, 1.6f, 0.2f});
        handArrow = Child("HandArrow", Vector3::zero)->gameObject();
        shooter = unit->AddComponent<archer>();
        SetRef(shooter, "arrow", arrowTemplate);
        SetRef(shooter, "arrowSpawner", spawner);
        SetRef(shooter, "animationArrow", handArrow);
        SetRef(shooter, "_character", character);
        SetRef(shooter, "_animation", clips);
        SetRef(shooter, "_grenadePos", grenadePoint);
        SetField(shooter, "_activateShootOverride", activateShootOverride);
        if (flashA) SetRef(shooter, "_muzzleFlash", flashA);
        if (flashB) SetRef(shooter, "_muzzleFlashB", flashB);
        Frame();  // every component starts
    }

    engine::Transform* Child(const char* name, const Vector3& local) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(unit->transform(), false);
        go->transform()->SetLocalPosition(local);
        return go->transform();
    }

    GameObject* Target(const Vector3& pos) {
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(pos);
        character->currentTarget = t->transform();
        return t;
    }

    // The state-machine unit's play position in its attack state (the Animator is frozen).
    void PlayAttackAt(float normalizedTime) { animator->Play("Attack", 0, normalizedTime); }

    static Vector3 Velocity(GameObject* arrow) { return arrow->GetComponent<engine::Rigidbody>()->velocity(); }
    static std::size_t Count(const char* name) {
        std::size_t n = 0;
        for (auto& go : engine::LiveObjects().objects())
            if (go->name == name && !go->isPendingDestroy()) ++n;
        return n;
    }

    GameObject* arrowTemplate = nullptr;
    std::unique_ptr<engine::AnimatorController> controller;
    Character* character = nullptr;
    GameObject* unit = nullptr;
    engine::Animation* clips = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* spawner = nullptr;
    engine::Transform* grenadePoint = nullptr;
    GameObject* handArrow = nullptr;
    archer* shooter = nullptr;
};

// ---- launch ----

struct LaunchCase {
    const char* name;
    bool hasTarget;
    Vector3 aim;  // the target's position, or castleAttackPosition without a target
    Vector3 worldForce;
    float facingY;  // the unit's turn about the vertical axis after the shot
};

class ArcherLaunchTest : public ArcherTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ArcherLaunchTest, OneForceFromTheDistanceToTheAimPoint) {
    const LaunchCase& c = GetParam();
    MakeArcher(Anim::Clips);
    if (c.hasTarget)
        Target(c.aim);
    else
        character->castleAttackPosition = c.aim;

    shooter->ShootVisualArrow();
    GameObject* shot = shooter->lastArrow();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shooter->launchPending());
    Frame();  // the launch, after the frame's work
    EXPECT_FALSE(shooter->launchPending());
    EXPECT_NEAR(shooter->targetDistance(), Vector3::Distance(Vector3::zero, c.aim), 1e-3f);
    Frame();  // the physics step that carries the force
    const float step = engine::Time::fixedDeltaTime;
    ExpectNear(Velocity(shot) / step, c.worldForce, 0.5f);
    ExpectYaw(unit->transform(), c.facingY);
    Run(0.2f);
    ExpectNear(Velocity(shot) / step, c.worldForce, 0.5f);  // once: no further push
}

INSTANTIATE_TEST_SUITE_P(
    Aims, ArcherLaunchTest,
    ::testing::Values(LaunchCase{"LowerTargetAt10", true, {0.0f, -1.0f, std::sqrt(99.0f)}, {0, 75, 550}, 0.0f},
                      LaunchCase{"LevelTargetAt20", true, {0.0f, 0.0f, 20.0f}, {0, 240, 1100}, 0.0f},
                      // The force is local: a unit turned to a target on +x pushes along +x.
                      LaunchCase{"TargetToTheRight", true, {20.0f, 0.0f, 0.0f}, {1100, 240, 0}, 90.0f},
                      LaunchCase{"NoTargetAimsAtCastle", false, {0.0f, 0.0f, 10.0f}, {0, 120, 550}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherTest, OnlyTheLatestArrowOfAFrameIsLaunched) {
    MakeArcher(Anim::Clips);
    Target({0, 0, 10});
    shooter->ShootVisualArrow();
    GameObject* first = shooter->lastArrow();
    shooter->ShootVisualArrow();
    GameObject* second = shooter->lastArrow();
    ASSERT_NE(first, second);
    Run(0.06f);
    EXPECT_EQ(Velocity(first), Vector3::zero);
    EXPECT_GT(Velocity(second).z, 0.0f);
}

TEST_F(ArcherTest, ArrowTakesSpawnerPoseOwnerAndShooterSide) {
    MakeArcher(Anim::Clips);
    character->SetIsEnemy();
    Target({0, 0, 10});
    shooter->ShootVisualArrow();
    GameObject* shot = shooter->lastArrow();
    ASSERT_NE(shot, nullptr);
    ExpectNear(shot->transform()->position(), spawner->position(), 1e-4f);
    auto* arrow = shot->GetComponent<Arrow>();
    EXPECT_EQ(arrow->arrowOwner.get(), unit);
    EXPECT_TRUE(arrow->IsZombie);  // event arrows carry the shooter's side; routine arrows never do
}

TEST_F(ArcherTest, ShotFliesThroughShooterAndBystanderAndLandsOnTheGround) {
    arrowTemplate->GetComponent<engine::Rigidbody>()->useGravity = true;
    GameObject* groundHit = GameObject::Create("GroundHit", templates);
    SetRef(arrowTemplate->GetComponent<Arrow>(), "_hitFx", groundHit);
    MakeArcher(Anim::Clips);
    // An enemy archer whose own body encloses the spawner.
    unit->tag = "Enemy";
    auto* body = unit->AddComponent<engine::CapsuleCollider>();
    body->center = {0, 1, 0};
    body->radius = 0.7f;
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Battle ground";
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    GameObject* bystander = GameObject::Create("Bystander");
    bystander->transform()->SetPosition({0, 1, 3});
    bystander->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.5f};
    Target({0, 0, 10});

    shooter->ShootVisualArrow();
    engine::Ref<GameObject> shot = shooter->lastArrow();
    Run(1.2f);
    EXPECT_FALSE(shot);  // gone before its 1.5 s: the ground ended it
    std::vector<GameObject*> hits;
    for (auto& go : engine::LiveObjects().objects())
        if (go->name == "GroundHit") hits.push_back(go.get());
    ASSERT_EQ(hits.size(), 1u);
    const Vector3 at = hits[0]->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 0.3f);
    EXPECT_GT(at.z, 8.0f);  // well past the bystander, near the aim point
    EXPECT_LT(at.z, 12.0f);
}

TEST_F(ArcherTest, MissingRequiredContentIsReportedOnceAndSkipped) {
    GameObject* bare = GameObject::Create("Bare archer");
    auto* lone = bare->AddComponent<archer>();
    SetRef(lone, "arrow", arrowTemplate);  // but no spawner, no character, no clip player, no grenade point
    Frame();
    EXPECT_TRUE(log->Contains("archer on 'Bare archer': arrow is set but arrowSpawner is not"));
    EXPECT_TRUE(log->Contains("archer on 'Bare archer': no _animation"));
    lone->ShootVisualArrow();
    lone->ShootVisualArrow();
    lone->StartActionThrowGrenade();
    lone->ForceShootParticles();
    Run(1.0f);
    int characterLines = 0;
    for (const std::string& line : log->lines())
        if (line.find("_character is not set") != std::string::npos) ++characterLines;
    EXPECT_EQ(characterLines, 1);
    EXPECT_TRUE(log->Contains("_grenadePos is not set"));
    EXPECT_EQ(lone->lastArrow(), nullptr);
    EXPECT_EQ(Count("GrenadeExplosive"), 0u);
}

// ---- arrows from clip events ----

struct AmmoCase {
    int ammoBefore;
    bool makesArrow;
    int ammoAfter;
};

class ArcherAmmoTest : public ArcherTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(ArcherAmmoTest, EventShotUsesAmmunitionAndReloadsBelowZero) {
    const AmmoCase& c = GetParam();
    MakeArcher(Anim::Clips);
    Target({0, 0, 10});
    character->AmmoCurrent = c.ammoBefore;
    // The event reaches the archer through the forwarder on the model object.
    auto* forwarder = unit->AddComponent<ShootArrowAnimationEvent>();
    SetRef(forwarder, "_archer", shooter);
    ASSERT_TRUE(unit->SendMessage("OnShoot"));
    EXPECT_EQ(shooter->lastArrow() != nullptr, c.makesArrow);
    EXPECT_EQ(character->AmmoCurrent, c.ammoAfter);
}

// A reload puts the magazine (5) back at once.
INSTANTIATE_TEST_SUITE_P(Ammo, ArcherAmmoTest,
                         ::testing::Values(AmmoCase{2, true, 1}, AmmoCase{1, true, 0}, AmmoCase{0, false, 5}),
                         [](const auto& info) { return "Ammo" + std::to_string(info.param.ammoBefore); });

TEST_F(ArcherTest, EventArrowsCloseTheRoutineGateForGood) {
    MakeArcher(Anim::Clips);
    Target({0, 0, 10});
    shooter->ShootVisualArrow();
    GameObject* eventArrow = shooter->lastArrow();
    ASSERT_NE(eventArrow, nullptr);
    // The legacy state machine now restarts its shoot routine every frame (idle clip player) ...
    character->IsAttacking = true;
    Run(1.0f);
    EXPECT_EQ(shooter->shootStateName(), "ShootingAction");
    // ... but no routine makes an arrow once one exists, however long the unit keeps shooting.
    EXPECT_EQ(shooter->lastArrow(), eventArrow);
    // Every event still makes its own.
    shooter->ShootVisualArrow();
    EXPECT_NE(shooter->lastArrow(), eventArrow);
    EXPECT_NE(shooter->lastArrow(), nullptr);
}

// ---- legacy-clip shot cycle ----

TEST_F(ArcherTest, LegacyCycleStartsOnAttackAndEndsOnlyOnForceStop) {
    MakeArcher(Anim::Clips);
    Target({0, 0, 10});
    ASSERT_FALSE(shooter->usesAnimator());
    Run(0.1f);
    EXPECT_EQ(shooter->shootStateName(), "WaitForAttack");
    EXPECT_EQ(shooter->lastArrow(), nullptr);

    clips->Play("Attacking");
    character->IsAttacking = true;
    Frame();
    EXPECT_EQ(shooter->shootStateName(), "ShootingAction");
    EXPECT_TRUE(shooter->shooting);
    GameObject* routineArrow = shooter->lastArrow();
    ASSERT_NE(routineArrow, nullptr);
    EXPECT_FALSE(routineArrow->GetComponent<Arrow>()->IsZombie);

    // A permitted shot during the clip restarts shooting and uses the permission up.
    shooter->ArcherCanShoot = true;
    Frame();
    EXPECT_FALSE(shooter->ArcherCanShoot);
    EXPECT_EQ(shooter->lastArrow(), routineArrow);  // the gate stays closed after the first arrow

    // Leaving the attack does not end shooting; only the forced stop does.
    character->IsAttacking = false;
    Run(0.6f);
    EXPECT_EQ(shooter->shootStateName(), "ShootingAction");
    character->IsAttacking = true;
    shooter->ForceStopShooting();
    EXPECT_EQ(shooter->shootStateName(), "WaitForAttack");
    EXPECT_FALSE(character->IsAttacking);  // Character went back to idle
}

TEST_F(ArcherTest, PermissionWithoutArrowTemplateDoesNotRestartDuringTheClip) {
    MakeArcher(Anim::Clips);
    SetField(shooter, "arrow", engine::Json(nullptr));
    clips->Play("Attacking");
    character->IsAttacking = true;
    Frame();
    shooter->ArcherCanShoot = true;
    Frame();
    EXPECT_TRUE(shooter->ArcherCanShoot);  // the clip plays and there is no arrow: nothing restarts
    Run(1.2f);                             // the clip ends: the idle player restarts shooting
    EXPECT_FALSE(shooter->ArcherCanShoot);
}

TEST_F(ArcherTest, WithoutShootOverrideOnlyEventsMakeArrowsAndNoGrenadeFlies) {
    MakeArcher(Anim::Clips, /*activateShootOverride=*/false);
    Target({0, 0, 10});
    character->IsAttacking = true;
    Run(0.5f);
    EXPECT_EQ(shooter->shootStateName(), "ShootingAction");
    EXPECT_EQ(shooter->lastArrow(), nullptr);
    EXPECT_FALSE(shooter->shooting);
    shooter->StartActionThrowGrenade();
    Run(1.0f);
    EXPECT_EQ(Count("GrenadeExplosive"), 0u);
    shooter->ShootVisualArrow();
    EXPECT_NE(shooter->lastArrow(), nullptr);
}

// ---- state-machine shot cycle ----

struct FractionCase {
    float normalizedTime;
    bool attacking;
    bool shoots;
    bool handArrowShown;
};

class ArcherFractionTest : public ArcherTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(ArcherFractionTest, ShootsFromNinetyFivePercentOfTheCycle) {
    const FractionCase& c = GetParam();
    MakeArcher(Anim::StateMachine);
    Target({0, 0, 10});
    ASSERT_TRUE(shooter->usesAnimator());
    animator->SetBool("Attacking", c.attacking);
    PlayAttackAt(c.normalizedTime);
    Frame();
    EXPECT_EQ(shooter->shooting, c.shoots);
    EXPECT_EQ(shooter->lastArrow() != nullptr, c.shoots);
    EXPECT_EQ(handArrow->activeSelf(), c.handArrowShown);
}

// Looping state: the fraction of 2.96 is 0.96.
INSTANTIATE_TEST_SUITE_P(
    Fractions, ArcherFractionTest,
    ::testing::Values(FractionCase{0.94f, true, false, true}, FractionCase{0.95f, true, true, false},
                      FractionCase{2.96f, true, true, false}, FractionCase{0.97f, false, false, false},
                      FractionCase{0.25f, true, false, false}, FractionCase{0.5f, false, false, true}),
    [](const auto& info) {
        return "At" + std::to_string(static_cast<int>(info.param.normalizedTime * 100.0f + 0.5f)) +
               (info.param.attacking ? "Attacking" : "NotAttacking");
    });

TEST_F(ArcherTest, StateMachineRunsOneShootRoutineAtATime) {
    MakeArcher(Anim::StateMachine);
    Target({10, 0, 0});
    animator->SetBool("Attacking", true);
    PlayAttackAt(0.96f);
    Frame();
    ASSERT_TRUE(shooter->shooting);
    ExpectYaw(unit->transform(), 90.0f);  // the routine's first step faced it

    // While that routine runs, no other starts: the unit stays turned the way it was put.
    unit->transform()->SetEulerAngles({0, 0, 0});
    Run(0.4f);
    EXPECT_TRUE(shooter->shooting);
    ExpectYaw(unit->transform(), 0.0f);

    // The routine ends 0.5 s after it began; the next frame past 95 % starts a new one.
    Run(0.16f);
    ExpectYaw(unit->transform(), 90.0f);
    EXPECT_TRUE(shooter->shooting);
}

// ---- grenades ----

TEST_F(ArcherTest, GrenadeLeavesTheHandAfterTheAimAndTakesTheThrowerSide) {
    MakeArcher(Anim::Clips);
    character->SetIsArmy();
    Target({10, 0, 0});
    shooter->StartActionThrowGrenade();
    clips->Play("ThrowGrenade");  // as Character does right after; while it plays the throw is not cut short
    EXPECT_EQ(shooter->shootStateName(), "ThrowGrenadeAction");
    EXPECT_TRUE(shooter->shooting);
    Run(0.5f);
    EXPECT_EQ(Count("GrenadeExplosive"), 0u);
    Run(0.2f);
    ASSERT_EQ(Count("GrenadeExplosive"), 1u);
    auto* grenade = engine::FindObjectOfType<Grenade>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(grenade->IsArmy);
    EXPECT_FALSE(grenade->IsZombie);
    EXPECT_TRUE(shooter->shooting);  // one more second of recovery
    EXPECT_EQ(shooter->shootStateName(), "ThrowGrenadeAction");
    Run(1.0f);
    EXPECT_FALSE(shooter->shooting);
    // Once the throw's clip has ended, the unit goes back to shooting.
    Run(0.5f);
    EXPECT_EQ(shooter->shootStateName(), "ShootingAction");
}

TEST_F(ArcherTest, TwoThrowsWithinTheAimMakeOneGrenade) {
    MakeArcher(Anim::Clips);
    Target({10, 0, 0});
    shooter->StartActionThrowGrenade();
    Run(0.3f);
    shooter->StartActionThrowGrenade();
    Run(0.9f);  // both routines have passed their second step
    EXPECT_EQ(Count("GrenadeExplosive"), 1u);
}

struct ThrowCase {
    const char* name;
    bool targetDies;
    Vector3 direction;
};

class ArcherThrowTest : public ArcherTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ArcherThrowTest, GrenadeFliesAtTheTargetOrWhereItWas) {
    const ThrowCase& c = GetParam();
    MakeArcher(Anim::Clips);
    GameObject* target = Target({10, 0, 0});
    shooter->StartActionThrowGrenade();
    Run(0.2f);
    target->transform()->SetPosition({0, 0, 10});
    if (c.targetDies) engine::Destroy(target);
    Run(0.5f);
    auto* grenade = engine::FindObjectOfType<Grenade>();
    ASSERT_NE(grenade, nullptr);
    const Vector3 v = grenade->GetComponent<engine::Rigidbody>()->velocity();
    ASSERT_GT(v.magnitude(), 0.0f);
    ExpectNear(v.normalized(), c.direction, 1e-3f);
    // 700 … 899 of force over one step of mass 1.
    EXPECT_GE(v.magnitude(), 700.0f * engine::Time::fixedDeltaTime - 1e-3f);
    EXPECT_LE(v.magnitude(), 899.0f * engine::Time::fixedDeltaTime + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArcherThrowTest,
                         ::testing::Values(ThrowCase{"TargetAliveWhereItIsNow", false, {0, 0, 1}},
                                           ThrowCase{"TargetDeadWhereItWas", true, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- muzzle flashes ----

struct FlashCase {
    const char* name;
    bool hasA, hasB;
    // Active state of A and B after the hide at start-up and: a show; a hide 0.1 s later (dropped); a
    // show; a hide.
    bool a1, b1, a2, b2, a3, b3;
};

class ArcherFlashTest : public ArcherTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(ArcherFlashTest, RequestsAlternateAndTooEarlyOnesAreDropped) {
    const FlashCase& c = GetParam();
    GameObject* a = GameObject::Create("FlashA");
    GameObject* b = GameObject::Create("FlashB");
    a->AddComponent<engine::ParticleSystem>();
    MakeArcher(Anim::Clips, true, c.hasA ? a : nullptr, c.hasB ? b : nullptr);
    EXPECT_FALSE(c.hasA && a->activeSelf()) << "start-up hides the first flash";

    Run(0.3f);
    shooter->ForceShootParticles();
    EXPECT_EQ(a->activeSelf(), c.a1);
    EXPECT_EQ(b->activeSelf(), c.b1);
    Run(0.1f);
    shooter->ForceStopShooting();  // within the interval: dropped, hide requests too
    EXPECT_EQ(a->activeSelf(), c.a1);
    EXPECT_EQ(b->activeSelf(), c.b1);
    Run(0.2f);
    shooter->ForceShootParticles();
    EXPECT_EQ(a->activeSelf(), c.a2);
    EXPECT_EQ(b->activeSelf(), c.b2);
    Run(0.3f);
    shooter->ForceStopShooting();
    EXPECT_EQ(a->activeSelf(), c.a3);
    EXPECT_EQ(b->activeSelf(), c.b3);
}

INSTANTIATE_TEST_SUITE_P(Flashes, ArcherFlashTest,
                         ::testing::Values(
                             // Start-up hid A and handed the next request to B; then A again.
                             FlashCase{"Both", true, true, false, true, true, true, true, false},
                             FlashCase{"OnlyFirst", true, false, true, true, true, true, false, true},
                             // With only the second one nothing ever reaches it.
                             FlashCase{"OnlySecond", false, true, true, true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune::testing
