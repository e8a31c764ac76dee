/*
 * Checks which objects are told about trigger and collision contacts, in what order and how often.
 * The tests place colliders, give some of them a body, attach recorders and then run physics
 * steps. Recorders add lines such as "zone: enter mover" to a log shared by the whole test, so a
 * recorder must be attached before the step it should witness. The log is cleared between phases
 * so that counts and positions refer to the latest phase alone.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Only some tests need the zone and the mover, so a test calls SetUpZone itself; until then the
// three pointers are null.
class CallbacksTest : public PhysicsTest {
protected:
    // A kinematic sphere that a test moves by hand through a static trigger box at the origin.
    void SetUpZone() {
        // The box is 2 on a side and so reaches 1 from the origin; the mover starts at z = -5,
        // clear of it.
        zone = Make<BoxCollider>("zone", Vector3::zero);
        zone->isTrigger = true;
        zone->size = {2, 2, 2};
        mover = Make<SphereCollider>("mover", {0, 0, -5});
        // The mover needs a body because two static colliders do not report to each other. Being
        // kinematic, it stays where the test puts it.
        moverBody = Body(mover, 1.0f, true);
        Record(zone->gameObject());
        Record(mover->gameObject());
    }
    BoxCollider* zone = nullptr;
    SphereCollider* mover = nullptr;
    Rigidbody* moverBody = nullptr;
};

TEST_F(CallbacksTest, TriggerEnterStayExitComeInThePhysicsStepBeforeUpdate) {
    SetUpZone();
    Step();
    EXPECT_EQ(CountOf("zone: enter mover"), 0);
    // z = 0.5 lies inside the zone's half-depth of 1.
    mover->transform()->SetPosition({0, 0, 0.5f});
    log.clear();
    Step();
    // Copied because the log is cleared and reused below.
    const std::vector<std::string> firstFrame = log;
    // An ASSERT, since the indexing below needs the entries to exist. The trigger's own object is
    // told first, then the one that entered.
    ASSERT_GE(firstFrame.size(), 4u);
    EXPECT_EQ(firstFrame[0], "zone: enter mover");
    EXPECT_EQ(firstFrame[1], "mover: enter zone");
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "zone: stay mover"), 0) << "no stay on entry";

    log.clear();
    Step(3);
    // Stay starts on the step after entry and then comes once per step to each side.
    EXPECT_EQ(CountOf("zone: stay mover"), 3);
    EXPECT_EQ(CountOf("mover: stay zone"), 3);
    EXPECT_EQ(CountOf("zone: enter mover"), 0);

    mover->transform()->SetPosition({0, 0, 5});
    log.clear();
    Step();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "zone: exit mover");
    EXPECT_EQ(log[1], "mover: exit zone");
    log.clear();
    Step(2);
    EXPECT_EQ(CountOf("zone: exit mover"), 0);
}

TEST_F(CallbacksTest, IdleTriggersKeepReportingAndAMovedOneFindsItsNewNeighbours) {
    // Nothing moves for many steps: a static trigger and a kinematic body whose only collider is a trigger
    // still report every step. Then the static one is moved by its Transform onto another idle body.
    auto* zone = Make<BoxCollider>("zone", Vector3::zero);
    zone->isTrigger = true;
    zone->size = {2, 2, 2};
    auto* crate = Make<BoxCollider>("crate", {0.5f, 0, 0});
    crate->isTrigger = true;
    // The body makes this pair report at all, as the zone has none.
    Body(crate, 1.0f, true);
    auto* barrel = Make<BoxCollider>("barrel", {20, 0, 0});
    barrel->isTrigger = true;
    Body(barrel, 1.0f, true);
    Record(zone->gameObject());
    Step(120);
    EXPECT_EQ(CountOf("zone: enter crate"), 1);
    // The first of the 120 steps gives the enter and the other 119 each give a stay.
    EXPECT_EQ(CountOf("zone: stay crate"), 119);
    EXPECT_EQ(CountOf("zone: enter barrel"), 0);

    zone->transform()->SetPosition({20, 0, 0});
    log.clear();
    // The first step ends the pair with the crate and starts the one with the barrel; the second
    // gives the barrel's stay.
    Step(2);
    EXPECT_EQ(CountOf("zone: exit crate"), 1);
    EXPECT_EQ(CountOf("zone: enter barrel"), 1);
    EXPECT_EQ(CountOf("zone: stay barrel"), 1);
}

TEST_F(CallbacksTest, DisablingOneSideDropsThePairWithoutExit) {
    SetUpZone();
    mover->transform()->SetPosition(Vector3::zero);
    Step(2);
    ASSERT_EQ(CountOf("zone: enter mover"), 1);
    // Deactivating an object ends its pairs silently, so game code cannot count on an exit to undo
    // what it did on enter.
    mover->gameObject()->SetActive(false);
    log.clear();
    Step(2);
    EXPECT_EQ(CountOf("zone: exit mover"), 0);
    EXPECT_EQ(CountOf("zone: stay mover"), 0);
    mover->gameObject()->SetActive(true);
    Step();
    // The log was cleared after the first entry, so this 1 is a second enter, although the mover
    // has not moved.
    EXPECT_EQ(CountOf("zone: enter mover"), 1) << "back in: a new pair";
}

TEST_F(CallbacksTest, TriggerRules) {
    // Two static colliders never report; a trigger child of a body reports to the body's object as well.
    auto* staticTrigger = Make<SphereCollider>("static trigger", Vector3::zero);
    staticTrigger->isTrigger = true;
    Make<BoxCollider>("static box", Vector3::zero);
    Record(staticTrigger->gameObject());

    GameObject* arrow = GameObject::Create("arrow");
    arrow->transform()->SetPosition({10, 0, 0});
    auto* arrowBody = arrow->AddComponent<Rigidbody>();
    // Without gravity the arrow stays at x = 10 through the steps below.
    arrowBody->useGravity = false;
    GameObject* tip = GameObject::Create("tip");
    // Passing false keeps the tip's local position, so it sits on the arrow at x = 10 and not at
    // the world origin.
    tip->transform()->SetParent(arrow->transform(), false);
    tip->AddComponent<SphereCollider>()->isTrigger = true;
    Record(arrow);
    Record(tip);
    auto* target = Make<CapsuleCollider>("target", {10, 0, 0});
    Body(target, 1.0f, true);
    Step();
    EXPECT_EQ(CountOf("static trigger: enter static box"), 0);
    EXPECT_EQ(CountOf("tip: enter target"), 1);
    EXPECT_EQ(CountOf("arrow: enter target"), 1);

    // The layer matrix cuts the pair off.
    log.clear();
    // The target leaves first, so the old pair ends with a normal exit before the layers change.
    target->transform()->SetPosition({20, 0, 0});
    Step();
    ASSERT_EQ(CountOf("arrow: exit target"), 1);
    target->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(0, 9);
    // Asked with the layers swapped: the setting holds for both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    target->transform()->SetPosition({10, 0, 0});
    log.clear();
    Step(2);
    EXPECT_EQ(CountOf("arrow: enter target"), 0);
    Physics::IgnoreLayerCollision(0, 9, false);
    Step();
    // Lifting the ban is enough to start the pair; the target has been overlapping the tip all
    // along.
    EXPECT_EQ(CountOf("arrow: enter target"), 1);
}

TEST_F(CallbacksTest, CollisionEnterOnceWhenAFallingBodyLands) {
    auto* ground = Make<BoxCollider>("ground", Vector3::zero);
    ground->size = {20, 1, 20};
    // The ground's top is at 0.5 and the box's underside starts at 1.0, so the box falls 0.5 and
    // comes to rest with its centre at 1.0.
    auto* box = Make<BoxCollider>("box", {0, 1.5f, 0});
    auto* rb = Body(box, 2.0f);
    Recorder* groundLog = Record(ground->gameObject());
    Recorder* boxLog = Record(box->gameObject());
    int landedFrame = -1;
    for (int i = 0; i < 100 && landedFrame < 0; ++i) {
        // Clearing before each step leaves only the landing step in the log when the loop ends, so
        // front() is the first line of that step.
        log.clear();
        Step();
        if (CountOf("box: collision ground")) {
            landedFrame = i;
            EXPECT_EQ(log.front(), "ground: collision box") << "in the physics step, before Update";
        }
    }
    ASSERT_GE(landedFrame, 0);
    EXPECT_EQ(CountOf("ground: collision box"), 1);
    Step(80);  // resting: no repeats
    // The recorders' own collision lists are not touched by log.clear(), so they cover the whole
    // fall and the rest.
    EXPECT_EQ(boxLog->collisions.size(), 1u);
    EXPECT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.05f);

    const Collision& c = boxLog->collisions[0];
    EXPECT_EQ(c.collider, ground);
    // The collision describes the other party: the ground has no body, so the box sees null, while
    // the ground sees the box's body below.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
    EXPECT_EQ(c.contacts[0].thisCollider, box);
    EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the box was falling";
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.rigidbody, rb);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
    // Both sides get the same contact mirrored. The velocity is the receiver's own minus the
    // other's: negative y for the falling box, positive for the ground. The normal likewise points
    // towards the receiver.
    EXPECT_GT(g.relativeVelocity.y, 1.0f);
}

TEST_F(CallbacksTest, KinematicAndStaticSolidsDoNotCollide) {
    auto* wall = Make<BoxCollider>("wall", Vector3::zero);
    auto* unit = Make<CapsuleCollider>("unit", Vector3::zero);
    Body(unit, 1.0f, true);
    // Overlaps both the wall and the first unit, so kinematic against static and kinematic against
    // kinematic are both covered.
    auto* other = Make<CapsuleCollider>("other unit", {0.5f, 0, 0});
    Body(other, 1.0f, true);
    Record(wall->gameObject());
    Record(unit->gameObject());
    Step(3);
    // Searches for the word in any line, so a report from an unexpected pair fails too.
    EXPECT_TRUE(
        std::none_of(log.begin(), log.end(), [](const std::string& s) { return s.find("collision") != s.npos; }));
    EXPECT_EQ(unit->transform()->position(), Vector3::zero) << "kinematic bodies are not pushed";
}

}  // namespace
}  // namespace physics_test
