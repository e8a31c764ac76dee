/*
 * Covers two components that place the camera. MoveCamera waits for a press that hits a collider,
 * then parents the main camera to its root and points Inertia at that root, so that later swipes
 * move the root; the camera must not jump in the world while this happens. CameraAspect picks one
 * of two local positions from the screen's aspect ratio when it starts and keeps it.
 */
#include <vector>

#include "CameraFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "view/camera/CameraAspect.h"
#include "view/camera/MoveCamera.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::InputState;
using engine::Vector3;

class MoveCameraTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = GameObject::Create("Main Camera");
        camera->tag = engine::Camera::kMainCameraTag;
        camera->transform()->SetPosition(Vector3(3, 4, 0));
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, 10, 0));
        camera->AddComponent<engine::Camera>();
        GameObject* wall = GameObject::Create("wall");  // fills the middle of the view, 20 ahead
        // TransformPoint puts the wall straight ahead along the turned view, where it covers about
        // 6° to each side of the centre.
        wall->transform()->SetPosition(camera->transform()->TransformPoint(Vector3(0, 0, 20)));
        wall->transform()->SetRotation(camera->transform()->rotation());
        wall->AddComponent<engine::BoxCollider>()->size = Vector3(4, 4, 1);
        root = GameObject::Create("root");
        // Away from the origin, so that parenting without keeping the world position would show:
        // the camera at x 3 must get local x 53 under this root.
        root->transform()->SetPosition(Vector3(-50, 0, 0));
        GameObject* host = GameObject::Create("rig");
        // refObject is not set here, so it equals the root only once MoveCamera has put it there.
        inertia = host->AddComponent<Inertia>();
        auto* move = host->AddComponent<MoveCamera>();
        move->inertia = inertia;
        move->_root = root->transform();
    }

    GameObject* camera = nullptr;
    GameObject* root = nullptr;
    Inertia* inertia = nullptr;
};

TEST_F(MoveCameraTest, APressOnSomethingSolidHandsTheCameraToTheRoot) {
    struct Case {
        float px, py;
        bool press;
        bool handedOver;
    };
    const std::vector<Case> cases = {
        {500, 250, true, true},    // the wall in the middle of the screen
        {10, 490, true, false},    // empty sky in a corner
        {500, 250, false, false},  // over the wall, no press
    };
    for (const Case& c : cases) {
        // A handover changes the camera's parent for good, so each case rebuilds the whole scene
        // by calling the fixture's own steps.
        TearDown();
        SetUp();
        const Vector3 worldPos = camera->transform()->position();
        const engine::Quaternion worldRot = camera->transform()->rotation();
        InputState::MoveMouse(c.px, c.py);
        // The pointer gets a frame to arrive before the button goes down, so the press is read at
        // the new position.
        Frames(1);
        if (c.press) InputState::MouseDown(0);
        Frames(1);
        EXPECT_EQ(camera->transform()->parent() == root->transform(), c.handedOver) << c.px << "," << c.py;
        EXPECT_EQ(inertia->refObject.get() == root->transform(), c.handedOver);
        EXPECT_TRUE(Near(camera->transform()->position(), worldPos));
        EXPECT_LT(engine::Quaternion::Angle(camera->transform()->rotation(), worldRot), 0.01f);
    }
}

TEST_F(MoveCameraTest, ATapCountsAsAPress) {
    engine::Input::touchSupported = true;
    InputState::TouchBegin(0, 500, 250);
    Frames(1);
    EXPECT_EQ(camera->transform()->parent(), root->transform());
}

class CameraAspectTest : public CameraFixture {};

TEST_F(CameraAspectTest, OnlyAspectsAboveThreeToTwoGetTheWidePosition) {
    struct Case {
        int w, h;
        bool wide;
    };
    // The limit is strict: 1500 × 1000 is exactly 1.5 and stays narrow, while 1501 × 1000 is 1.501
    // and is wide. A height of 0 has no aspect and must give the narrow position.
    const std::vector<Case> cases = {
        {1500, 1000, false}, {1501, 1000, true}, {1280, 720, true}, {1024, 768, false}, {800, 0, false}};
    for (const Case& c : cases) {
        Clean();
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        GameObject* parent = GameObject::Create("rig");
        // The offset parent tells local from world placement: writing the wide x of −112.2 as a
        // world position would leave a local x of −212.2.
        parent->transform()->SetPosition(Vector3(100, 0, 0));
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetParent(parent->transform(), false);
        auto* aspect = go->AddComponent<CameraAspect>();
        Frames(1);
        const Vector3 expected = c.wide ? Vector3(-112.2f, -2.2f, -42.4f) : Vector3(-111.9f, 2.07f, -46.85f);
        EXPECT_TRUE(Near(go->transform()->localPosition(), expected)) << c.w << "x" << c.h;
        // For example 1280 × 720 becomes 100 × 720, an aspect of 0.14, which would select the
        // narrow position if the size were read again.
        engine::Screen::width = c.wide ? 100 : 10000;  // later size changes are not followed
        Frames(1);
        EXPECT_TRUE(Near(go->transform()->localPosition(), expected));
        (void)aspect;
    }
}

}  // namespace
}  // namespace kestrune::test
