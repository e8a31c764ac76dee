#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/Transform.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::InputState;
using engine::Quaternion;
using engine::Vector3;

class CamControllerTest : public CameraFixture {
protected:
    // A camera turned to face +x, so its own axes differ from the world's.
    CamController* MakeCamera(const Vector3& euler = Vector3(0.0f, 90.0f, 0.0f)) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetRotation(Quaternion::Euler(euler));
        return go->AddComponent<CamController>();
    }
};

TEST_F(CamControllerTest, KeysPanAlongOwnAxesAndOppositeKeysCancel) {
    struct Case {
        std::vector<std::string> keys;
        Vector3 ownMove;  // per second, in the camera's own axes
    };
    const std::vector<Case> cases = {
        {{"a"}, {-10, 0, 0}}, {{"d"}, {10, 0, 0}},     {{"w"}, {0, 10, 0}},
        {{"s"}, {0, -10, 0}}, {{"a", "d"}, {0, 0, 0}}, {{"w", "d"}, {10, 10, 0}},
    };
    for (const Case& c : cases) {
        Clean();
        CamController* cam = MakeCamera();
        engine::Transform* t = cam->transform();
        Frames(1);
        const Vector3 start = t->position();
        for (const auto& k : c.keys) InputState::KeyDown(k);
        Frames(50, 0.02f);  // one second held
        const Vector3 expected = start + t->rotation() * c.ownMove;
        EXPECT_TRUE(Near(t->position(), expected, 0.05f))
            << c.keys.front() << ": at " << t->position().x << "," << t->position().y << "," << t->position().z;
    }
}

TEST_F(CamControllerTest, WheelMovesForwardInProportionToFrameTimeWithNoBounds) {
    auto wheelMove = [&](float dt, float steps) {
        Clean();
        CamController* cam = MakeCamera();
        Frames(1);
        const Vector3 start = cam->transform()->position();
        InputState::Wheel(steps);
        Frames(1, dt);
        return cam->transform()->InverseTransformDirection(cam->transform()->position() - start);
    };
    const Vector3 slow = wheelMove(0.02f, 1.0f);
    const Vector3 fast = wheelMove(0.04f, 1.0f);
    EXPECT_NEAR(slow.z, 0.1f * 0.02f * 50.0f, 1e-4f);
    EXPECT_NEAR(fast.z, 2.0f * slow.z, 1e-4f);
    EXPECT_NEAR(slow.x, 0.0f, 1e-5f);
    // Far beyond any battlefield: nothing holds it back.
    EXPECT_NEAR(wheelMove(0.02f, 100000.0f).z, 10000.0f, 1.0f);
}

TEST_F(CamControllerTest, DesktopTurnsWithMiddleButtonOnlyAndIgnoresTouches) {
    CamController* cam = MakeCamera(Vector3(10.0f, 0.0f, 0.0f));
    engine::Input::touchSupported = true;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->pitch, 10.0f);
    InputState::TouchBegin(0, 100, 100);
    Frames(1);
    InputState::TouchMove(0, 200, 150);
    InputState::MoveMouse(30, 0);  // pointer moves without the middle button: no turn
    Frames(1);
    EXPECT_FLOAT_EQ(cam->yaw, 0.0f);
    EXPECT_FLOAT_EQ(cam->pitch, 10.0f);

    InputState::MouseDown(2);
    InputState::MoveMouse(40, -10);  // Mouse X = 1, Mouse Y = -1 (pixels × 0.1)
    Frames(1, 0.02f);
    EXPECT_NEAR(cam->yaw, 100.0f * 1.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(cam->pitch, 10.0f + 100.0f * 1.0f * 0.02f, 1e-4f);  // dy = −"Mouse Y"
    const Vector3 e = cam->transform()->eulerAngles();
    EXPECT_NEAR(e.x, cam->pitch, 1e-3f);
    EXPECT_NEAR(e.y, cam->yaw, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST_F(CamControllerTest, PitchStaysWithinClampAngle) {
    struct Case {
        float clamp;
        float startTilt;    // the local x angle as the engine reports it (0..360)
        float mouseY;       // pixels per frame, the middle button held
        float expectPitch;  // after the first turn
    };
    const std::vector<Case> cases = {
        {30.0f, 350.0f, 0.0f, 30.0f},      // a tilt of −10 is read as 350 and snaps to the limit
        {0.0f, 20.0f, -5.0f, 0.0f},        // no tilt at all
        {45.0f, 0.0f, -100000.0f, 45.0f},  // a huge drag down stops at +limit
        {45.0f, 0.0f, 100000.0f, -45.0f},
    };
    for (const Case& c : cases) {
        Clean();
        CamController::clampAngle = c.clamp;
        CamController* cam = MakeCamera(Vector3(c.startTilt, 0.0f, 0.0f));
        Frames(1);
        InputState::MouseDown(2);
        InputState::MoveMouse(1, c.mouseY);  // a turn always happens: Mouse X is not zero
        Frames(1);
        EXPECT_NEAR(cam->pitch, c.expectPitch, 1e-3f) << "clamp " << c.clamp << " tilt " << c.startTilt;
        EXPECT_LE(std::abs(cam->pitch), c.clamp + 1e-4f);
    }
}

TEST_F(CamControllerTest, MultiplayerCameraOnTheNegativeSideFacesTheOtherWay) {
    for (float x : {-5.0f, 5.0f}) {
        Clean();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(x, 0, 0));
        go->transform()->SetRotation(Quaternion::Euler(0, 20, 0));
        auto* cam = go->AddComponent<CamController>();
        cam->multiplayer = true;
        go->SetActive(true);
        Frames(1);
        EXPECT_NEAR(cam->yaw, x < 0 ? 200.0f : 20.0f, 1e-3f);
    }
}

class CamControllerTouchTest : public CamControllerTest {
protected:
    void SetUp() override {
        CamControllerTest::SetUp();
        engine::Input::touchSupported = true;
        GameObject::Create(CamController::kMobileName);  // the on-screen controls' object
    }

    // Forward move (own z) of a pinch whose fingers spread from 100 px apart to 300 px apart in one frame.
    float PinchMove(float dt) {
        CamController* cam = MakeCamera();
        Frames(1, dt);
        InputState::TouchBegin(0, 400, 200);
        InputState::TouchBegin(1, 500, 200);
        Frames(1, dt);
        const Vector3 start = cam->transform()->position();
        InputState::TouchMove(0, 300, 200);
        InputState::TouchMove(1, 600, 200);
        Frames(1, dt);
        return cam->transform()->InverseTransformDirection(cam->transform()->position() - start).z;
    }
};

TEST_F(CamControllerTouchTest, PinchMovesTheSameAtAnyFrameRate) {
    const float slow = PinchMove(0.1f);
    Clean();
    SetUp();
    const float fast = PinchMove(0.01f);
    EXPECT_NEAR(slow, (100.0f - 300.0f) * -0.005f * 50.0f, 1e-3f);  // spreading moves forward
    EXPECT_NEAR(fast, slow, 1e-4f);
}

TEST_F(CamControllerTouchTest, OneFingerTurnsAtAFifthAndKeysAreIgnored) {
    CamController* cam = MakeCamera(Vector3::zero);
    Frames(1);
    const Vector3 start = cam->transform()->position();
    InputState::KeyDown("d");
    InputState::TouchBegin(0, 400, 200);
    Frames(1);
    InputState::TouchMove(0, 410, 195);
    Frames(1, 0.02f);
    EXPECT_NEAR(cam->yaw, 100.0f * 10.0f * 0.02f * 0.2f, 1e-4f);
    EXPECT_NEAR(cam->pitch, 100.0f * 5.0f * 0.02f * 0.2f, 1e-4f);
    EXPECT_TRUE(Near(cam->transform()->position(), start));
}

TEST_F(CamControllerTouchTest, FrozenControlsTakeNoInputAtAll) {
    Mobile::camEnabled = false;  // deploy or selection mode is on
    CamController* cam = MakeCamera();
    Frames(1);
    const Vector3 start = cam->transform()->position();
    InputState::TouchBegin(0, 400, 200);
    InputState::KeyDown("a");
    InputState::Wheel(3);
    Frames(1);
    InputState::TouchMove(0, 450, 250);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->yaw, 90.0f);
    EXPECT_FLOAT_EQ(cam->pitch, 0.0f);
    EXPECT_TRUE(Near(cam->transform()->position(), start));
}

}  // namespace
}  // namespace kestrune::test
