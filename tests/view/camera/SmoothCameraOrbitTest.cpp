/*
 * Steps an orbiting camera frame by frame and checks its idle circling, zoom, angle limits and
 * choice of target. The tests read the component's angles, speeds and distances directly, so many
 * expected values are exact frame counts at the fixture's 0.02 s step. Init runs when the
 * component is enabled and again at the first frame, so whatever it reads has to be set before the
 * object becomes active.
 */
#include <vector>

#include "CameraFixture.h"
#include "engine/core/Transform.h"
#include "view/camera/SmoothCameraOrbit.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::InputState;
using engine::Quaternion;
using engine::Vector3;

class SmoothCameraOrbitTest : public CameraFixture {
protected:
    SmoothCameraOrbit* Make(const Vector3& euler = Vector3::zero, float autoRotate = 1.0f, bool withTarget = true) {
        GameObject* go = GameObject::Create("Orbit camera");
        // Kept inactive until the rotation, autoRotate and target are set, since activation runs
        // Init. Activated earlier, it would find no target and make one of its own.
        go->SetActive(false);
        go->transform()->SetRotation(Quaternion::Euler(euler));
        auto* orbit = go->AddComponent<SmoothCameraOrbit>();
        orbit->autoRotate = autoRotate;
        if (withTarget) orbit->target = GameObject::Create("target")->transform();
        go->SetActive(true);
        return orbit;
    }
    // Objects waiting to be destroyed are skipped, so only targets that will remain are counted.
    static int CamTargets() {
        int n = 0;
        for (auto& go : engine::LiveObjects().objects())
            if (go->name == SmoothCameraOrbit::kTargetName && !go->isPendingDestroy()) ++n;
        return n;
    }
};

TEST_F(SmoothCameraOrbitTest, CirclingStartsInThe51stIdleFrameAndRampsToItsCap) {
    SmoothCameraOrbit* orbit = Make();
    const float startHeading = orbit->xDeg;
    // 50 frames add up to one second of idling, which is not yet enough; the next frame is the
    // first to turn the camera.
    Frames(50);
    EXPECT_FLOAT_EQ(orbit->xDeg, startHeading);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 0.0f);
    Frames(1);
    EXPECT_GT(orbit->xDeg, startHeading);

    // The 51st frame was step 1 of the speed, so 787 more make 788, and step 789 reaches the cap
    // of 1.
    Frames(787);  // 788 steps of the speed so far: one short of the cap
    EXPECT_LT(orbit->autoRotateSpeed, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 1.0f);
    const float before = orbit->xDeg;
    Frames(1);
    // At the cap the heading gains 0.2° a frame.
    EXPECT_NEAR(orbit->xDeg - before, 200.0f * 0.001f, 1e-4f);

    InputState::MouseDown(0);  // a drag stops it and starts the count again
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 0.0f);
    EXPECT_FLOAT_EQ(orbit->idleTime, 0.0f);
    // The idle count starts from zero again, so 50 frames after the release the heading must still
    // be where the drag left it.
    InputState::MouseUp(0);
    const float released = orbit->xDeg;
    Frames(50);
    EXPECT_FLOAT_EQ(orbit->xDeg, released);
}

TEST_F(SmoothCameraOrbitTest, AutoRotateOfZeroNeverCircles) {
    SmoothCameraOrbit* orbit = Make(Vector3::zero, 0.0f);
    const float startHeading = orbit->xDeg;
    Frames(300);
    EXPECT_FLOAT_EQ(orbit->xDeg, startHeading);
}

TEST_F(SmoothCameraOrbitTest, ZoomIsProportionalAndStaysWithinLimits) {
    SmoothCameraOrbit* orbit = Make();
    Frames(1);
    InputState::Wheel(1);  // "Mouse ScrollWheel" 0.1: desired × (1 − 0.1 × 0.02 × 40)
    Frames(1);
    EXPECT_NEAR(orbit->desiredDistance, 5.0f * 0.92f, 1e-4f);
    // By the formula above, 1000 steps give a factor of −79, which the lower limit turns into 0.6.
    // Then −1000 steps give 81, and 0.6 × 81 = 48.6 is cut to 20. Last, 50 steps give −3, and −60
    // is lifted to 0.6 again.
    for (float steps : {1000.0f, -1000.0f, 50.0f}) {
        for (int i = 0; i < 20; ++i) {
            InputState::Wheel(steps);
            Frames(1);
            EXPECT_GE(orbit->desiredDistance, 0.6f);
            EXPECT_LE(orbit->desiredDistance, 20.0f);
        }
    }
    // Circling sets in during these frames, but it changes only the heading and not the distance.
    Frames(500);  // the eased distance follows and the camera sits at it
    EXPECT_NEAR(orbit->currentDistance, orbit->desiredDistance, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(orbit->transform()->position(), orbit->target->position()), orbit->currentDistance,
                1e-3f);
}

TEST_F(SmoothCameraOrbitTest, DragKeepsTheVerticalAngleWithinItsLimits) {
    SmoothCameraOrbit* orbit = Make();
    Frames(1);
    InputState::MouseDown(0);
    for (float dy : {-5000.0f, 8000.0f, -300.0f}) {
        InputState::MoveMouse(10, dy);  // a new position each time: a fresh movement every frame
        Frames(1);
        EXPECT_GE(orbit->yDeg, -80.0f);
        EXPECT_LE(orbit->yDeg, 80.0f);
    }
}

TEST_F(SmoothCameraOrbitTest, ClampAngleWrapsOnceEachWayThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn at most is added or taken off before the limits apply: −800 becomes −440 and stays
    // there, although another turn would bring it nearer zero. 100 needs no wrap and is cut to 80,
    // while −361 wraps to −1, which is within the limits.
    const std::vector<Case> cases = {{-370, -400, 400, -10}, {370, -400, 400, 10}, {-800, -900, 900, -440},
                                     {800, -900, 900, 440},  {100, -80, 80, 80},   {-361, -80, 80, -1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SmoothCameraOrbit::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(SmoothCameraOrbitTest, MakesOneTargetPerInitWithoutOne) {
    SmoothCameraOrbit* orbit = Make(Vector3::zero, 1.0f, /*withTarget=*/false);
    Frames(1);  // Init on enable and again at the first frame: still one
    EXPECT_EQ(CamTargets(), 1);
    // The camera stands unturned at the origin, so the target it makes lies 5 ahead along z, the
    // same as the starting distance.
    EXPECT_TRUE(Near(orbit->target->position(), Vector3(0, 0, 5)));
    orbit->SetEnabled(false);
    orbit->SetEnabled(true);  // a target is set: none more
    EXPECT_EQ(CamTargets(), 1);
}

TEST_F(SmoothCameraOrbitTest, StartAnglesAreUnsigned) {
    // Turned 30° to the left (a heading of −30) and tilted up 20° (−20 about x).
    SmoothCameraOrbit* orbit = Make(Vector3(-20.0f, -30.0f, 0.0f), 0.0f);
    EXPECT_NEAR(orbit->xDeg, 30.0f, 0.05f);
    EXPECT_NEAR(orbit->yDeg, 20.0f, 0.05f);
    // Enough frames for the eased rotation to settle on the unsigned angles, so the camera ends
    // turned to +30 and not back at −30. autoRotate is 0 here because circling would otherwise
    // change the heading from the 51st frame on.
    Frames(400);
    const Vector3 e = orbit->transform()->eulerAngles();
    EXPECT_NEAR(e.y, 30.0f, 0.1f);
    EXPECT_NEAR(e.x, 20.0f, 0.1f);
}

}  // namespace
}  // namespace kestrune::test
