/*
 * Runs bodies through short simulations and compares their velocities and positions with values
 * worked out by hand, then covers invalid input and joints. A test usually makes a collider, adds
 * a body to the same object, sets its fields and steps the world by 0.02 s at a time. Gravity is
 * turned off where it would blur the expected numbers. Results are read from the body and from the
 * transform, because a step writes the simulated pose back to the object.
 */
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityOverOneStep) {
    // Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
    // also multiplied by the step time. For 10 on a mass of 2 this gives 0.1, 0.2, 5 and 10.
    struct Case {
        ForceMode mode;
        float expected;  // Δv for 10 N on 2 kg over one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World::Get().Reset();
        auto* sphere = Make<SphereCollider>("ball", Vector3::zero);
        Rigidbody* rb = Body(sphere, 2.0f);
        rb->useGravity = false;
        Step();
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
        // The new velocity already moves the body in the same step, so an impulse that gives 5 m/s
        // shifts it by 0.1.
        EXPECT_NEAR(sphere->transform()->position().x, c.expected * 0.02f, 1e-4f) << "pose written back";
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "the force lasted one step";
    }
}

TEST_F(RigidbodyTest, GravityDragAndFrozenAxes) {
    auto* a = Make<SphereCollider>("falls", Vector3::zero);
    Rigidbody* falling = Body(a);
    auto* b = Make<SphereCollider>("floats", {5, 0, 0});
    Rigidbody* floating = Body(b);
    floating->useGravity = false;
    auto* c = Make<SphereCollider>("frozen", {10, 0, 0});
    Rigidbody* frozen = Body(c);
    frozen->constraints = kFreezePositionY | kFreezeRotation;
    auto* d = Make<SphereCollider>("dragged", {15, 0, 0});
    Rigidbody* dragged = Body(d);
    dragged->useGravity = false;
    dragged->drag = 5.0f;
    dragged->SetVelocity({10, 0, 0});
    Step(50);  // one second
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-2f);
    // The exact fall in one second is 4.905. Stepping with the updated velocity falls a little
    // further, 9.81 × 0.02² × (50 × 51 / 2) = 5.003, hence the wide tolerance.
    EXPECT_NEAR(a->transform()->position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));
    EXPECT_NEAR(c->transform()->position().y, 0.0f, 1e-6f);
    // Each step divides the velocity by 1 + 5 × 0.02 = 1.1, so fifty steps leave about 0.085 of
    // the initial 10.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f / 1.1f, 50.0f), 1e-2f);
    // The changed global gravity has to reach a body that already exists: ten steps at 5 m/s² add
    // about 1 along z.
    Physics::gravity = {0, 0, 5};
    Step(10);
    EXPECT_GT(falling->velocity().z, 0.9f);
}

TEST_F(RigidbodyTest, TransformsDriveKinematicBodiesAndTeleportDynamicOnes) {
    auto* pusher = Make<BoxCollider>("pusher", {-2, 0, 0});
    Rigidbody* kin = Body(pusher, 1.0f, true);
    auto* ball = Make<SphereCollider>("ball", {0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->useGravity = false;
    Step();
    // The next target is taken from the transform, which the step has just written back, so twenty
    // moves of 0.1 lead from -2 to 0.
    for (int i = 0; i < 20; ++i) {
        kin->MovePosition(pusher->transform()->position() + Vector3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f) << "kinematic bodies are not pushed back";
    // The pusher ends with its front face at 0.5, and the ball's radius adds another 0.5, so the
    // ball's centre must be near 1 or beyond.
    EXPECT_GT(ball->transform()->position().x, 0.9f) << "the moving kinematic body pushed the ball";

    ball->transform()->SetPosition({50, 3, 0});
    // The push left the ball with some speed, which would otherwise carry it on from the new place
    // during the step.
    rb->SetVelocity(Vector3::zero);
    Step();
    EXPECT_NEAR(rb->position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionForcePushesAwayAndFallsOff) {
    auto* nearBall = Make<SphereCollider>("near", {2, 0, 0});
    auto* farBall = Make<SphereCollider>("far", {0, 0, 20});
    Rigidbody* n = Body(nearBall);
    Rigidbody* f = Body(farBall);
    n->useGravity = f->useGravity = false;
    n->AddExplosionForce(10.0f, Vector3::zero, 4.0f, 0.0f, ForceMode::VelocityChange);
    f->AddExplosionForce(10.0f, Vector3::zero, 4.0f, 0.0f, ForceMode::VelocityChange);
    // The velocity is read before any step, so the change has to show at once. The push falls off
    // linearly with distance: 10 × (1 - 2 / 4) = 5. The other ball is 20 away, outside the radius
    // of 4, and gets nothing.
    EXPECT_NEAR(n->velocity().x, 5.0f, 1e-4f);  // half-way to the edge: half the force
    EXPECT_EQ(f->velocity(), Vector3::zero);
}

TEST_F(RigidbodyTest, BadInputIsLoggedAndNeverReachesTheTransform) {
    LogCapture capture;
    auto* a = Make<SphereCollider>("massless", Vector3::zero);
    Rigidbody* rb = Body(a, -1.0f);
    rb->useGravity = false;
    // Both values must be dropped entirely. If either got through, the velocity after the later
    // impulse could not be 2.
    rb->AddForce({std::nanf(""), 0, 0});
    rb->SetVelocity({INFINITY, 0, 0});
    auto* flat = Make<BoxCollider>("flat", {5, 0, 0});
    flat->size = {0, 1, -2};
    auto* blob = Make<SphereCollider>("blob", {10, 0, 0});
    blob->radius = std::nanf("");
    // Several steps run with the bad values in place, so a warning repeated per step would show up
    // in the count below.
    Step(3);
    rb->AddForce({2, 0, 0}, ForceMode::Impulse);
    Step();
    EXPECT_TRUE(capture.Contains("Rigidbody on 'massless': mass -1 is not positive; using 1"));
    EXPECT_TRUE(capture.Contains("Rigidbody on 'massless': force"));
    EXPECT_TRUE(capture.Contains("Rigidbody on 'massless': velocity"));
    EXPECT_TRUE(capture.Contains("BoxCollider on 'flat': invalid shape"));
    EXPECT_TRUE(capture.Contains("SphereCollider on 'blob': invalid shape"));
    EXPECT_EQ(capture.Count("Rigidbody on 'massless': mass -1 is not positive; using 1"), 1) << "logged once";
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f) << "mass read as 1";
    const Vector3 p = a->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The zero width becomes the smallest allowed size, while the depth of -2 is read as 2.
    EXPECT_NEAR(flat->bounds().size().x, Collider::kMinSize, 1e-6f);
    EXPECT_NEAR(flat->bounds().size().z, 2.0f, 1e-6f);
    EXPECT_NEAR(blob->bounds().size().x, 1.0f, 1e-6f) << "the default radius";
}

TEST_F(RigidbodyTest, ThrownRagdollStaysJoined) {
    auto* ground = Make<BoxCollider>("ground", {0, -0.5f, 0});
    ground->size = {100, 1, 100};
    auto* torso = Make<CapsuleCollider>("torso", {0, 3, 0});
    Rigidbody* torsoBody = Body(torso, 5.0f);
    auto* leg = Make<CapsuleCollider>("leg", {0, 1, 0});
    leg->radius = 0.3f;
    Body(leg, 2.0f);
    auto* joint = leg->gameObject()->AddComponent<CharacterJoint>();
    joint->connectedBody = torsoBody;
    joint->anchor = {0, 1, 0};  // the hip, where the torso's bottom meets the leg's top
    // The hip is kept in the torso's local space before anything moves. Later it is turned back
    // into a world point and compared with the leg's anchor, and the distance between the two is
    // how far the joint has come apart.
    const Vector3 hipOnTorso = torso->transform()->InverseTransformPoint({0, 2, 0});
    Step();
    ASSERT_TRUE(joint->isConnected());
    // Only the torso is pushed, so the leg can travel with it only through the joint.
    torsoBody->AddForce({60, 40, 0}, ForceMode::Impulse);
    float worst = 0.0f;
    // The largest gap over all 150 steps, 3 seconds, is kept, so a joint that opens for a moment
    // and closes again still fails.
    for (int i = 0; i < 150; ++i) {
        Step();
        const Vector3 a = leg->transform()->TransformPoint(joint->anchor);
        const Vector3 b = torso->transform()->TransformPoint(hipOnTorso);
        worst = std::max(worst, Vector3::Distance(a, b));
    }
    EXPECT_GT(torso->transform()->position().x, 5.0f) << "it was thrown";
    EXPECT_GT(leg->transform()->position().x, 5.0f) << "the leg came along";
    EXPECT_LT(worst, 0.1f);
}

TEST_F(RigidbodyTest, FixedJointToTheWorldHoldsABody) {
    auto* hanging = Make<BoxCollider>("hanging", {0, 5, 0});
    Body(hanging, 3.0f);
    // No connected body is set, so the joint holds the box to the world. Without it, one second of
    // gravity would drop the box by about 5 units.
    hanging->gameObject()->AddComponent<FixedJoint>();
    Step(50);
    EXPECT_NEAR(hanging->transform()->position().y, 5.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
