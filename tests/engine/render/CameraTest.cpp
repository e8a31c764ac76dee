/*
 * Checks how Camera maps between world, viewport and screen, and which camera counts as the main
 * one. The pose tests run once per entry of kPoses and derive their points from the camera's own
 * axes, so the same expectations hold for moved, rolled and orthographic cameras. Their pixel
 * figures assume a 1280 by 720 screen. The remaining tests use a camera at its default pose, or
 * only the camera registry, and change one setting at a time.
 */
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false},
    {"moved and turned", {10, 5, -20}, {20, 135, 0}, false},
    {"rolled", {-3, 2, 7}, {-30, -60, 25}, false},
    {"orthographic", {4, 8, -2}, {45, 30, 0}, true},
};

class CameraPoseTest : public RenderTest, public ::testing::WithParamInterface<Pose> {
protected:
    // Builds the camera for the current parameter, so it works only inside a TEST_P body, where
    // GetParam is valid.
    Camera* MakeCamera() {
        const Pose& pose = GetParam();
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(pose.position);
        go->transform()->SetRotation(Quaternion::Euler(pose.euler));
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = pose.orthographic;
        return cam;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Straight ahead is the centre; the camera's own right and up move the point right and up on screen.
TEST_P(CameraPoseTest, AheadRightAndUpLandWhereTheViewerSeesThem) {
    Camera* cam = MakeCamera();
    Transform* t = cam->transform();
    const Vector3 ahead = t->position() + t->forward() * 10.0f;

    Vector3 centre = cam->WorldToScreenPoint(ahead);
    // The centre of 1280 by 720 is (640, 360). The third component is the distance along the view
    // direction in world units, here the 10 used to build the point.
    ExpectNear(centre, Vector3(640, 360, 10), 1e-2f);

    Vector3 right = cam->WorldToScreenPoint(ahead + t->right() * 2.0f);
    EXPECT_GT(right.x, 650.0f);
    // The point moved along the camera's own right axis, so its height on screen must not change
    // even when the camera is rolled.
    EXPECT_NEAR(right.y, 360.0f, 1e-2f);

    Vector3 up = cam->WorldToScreenPoint(ahead + t->up() * 2.0f);
    EXPECT_GT(up.y, 370.0f);
    EXPECT_NEAR(up.x, 640.0f, 1e-2f);

    Vector3 viewport = cam->WorldToViewportPoint(ahead + t->right() * 2.0f + t->up() * 2.0f);
    EXPECT_GT(viewport.x, 0.5f);
    EXPECT_GT(viewport.y, 0.5f);
    // Right and up are perpendicular to forward, so the sideways shift leaves the depth at 10.
    EXPECT_NEAR(viewport.z, 10.0f, 1e-3f);
}

TEST_P(CameraPoseTest, ScreenRaysAndPointsRoundTrip) {
    Camera* cam = MakeCamera();
    // The centre, two opposite corners and two uneven points, so that a swapped or flipped axis
    // cannot cancel out.
    const Vector3 screenPoints[] = {{640, 360, 0}, {0, 0, 0}, {1280, 720, 0}, {100, 650, 0}, {1111, 42, 0}};
    for (const Vector3& s : screenPoints) {
        SCOPED_TRACE(testing::Message() << "screen " << s.x << ", " << s.y);
        Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane and goes away from the camera.
        Vector3 local = cam->transform()->InverseTransformPoint(ray.origin);
        EXPECT_NEAR(local.z, cam->nearClipPlane, 1e-3f);
        EXPECT_GT(Vector3::Dot(ray.direction, cam->transform()->forward()), 0.0f);

        // A ray covers a single pixel, so points at different distances must all project back to
        // it. Depth is left out because it changes along the ray.
        for (float distance : {1.0f, 25.0f, 400.0f}) {
            Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, s.x, 0.05f);
            EXPECT_NEAR(back.y, s.y, 0.05f);
        }
        // The 30 is depth along the camera's forward axis, not distance along the ray; away from
        // the centre the two differ in perspective.
        Vector3 world = cam->ScreenToWorldPoint(Vector3(s.x, s.y, 30.0f));
        Vector3 again = cam->WorldToScreenPoint(world);
        ExpectNear(again, Vector3(s.x, s.y, 30.0f), 0.05f);
        // The point at depth 30 lies on the ray through the same pixel.
        Vector3 toWorld = world - ray.origin;
        // The ray direction has length 1, so the length of this cross product is the distance from
        // the point to the ray's line.
        EXPECT_NEAR(Vector3::Cross(toWorld, ray.direction).magnitude(), 0.0f, 0.02f);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "moved and turned"
// becomes "moved_and_turned".
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest, ::testing::ValuesIn(kPoses), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST_F(RenderTest, PerspectiveFieldOfViewIsVertical) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;
    // At depth 10 a 90° vertical view spans ±10 units up and ±10 × aspect across.
    Vector3 top = cam->WorldToViewportPoint(Vector3(0, 10, 10));
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // The aspect is 1280 / 720, about 1.78, so the right edge at depth 10 lies about 17.8 units
    // across.
    Vector3 side = cam->WorldToViewportPoint(Vector3(10.0f * 1280.0f / 720.0f, 0, 10));
    EXPECT_NEAR(side.x, 1.0f, 1e-4f);

    cam->orthographic = true;
    cam->orthographicSize = 4.0f;
    // orthographicSize is half the view's height, so y = 4 is the top edge. Depths 50 and 3 must
    // agree because this projection does not shrink with distance.
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(0, 4, 50)).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(0, 4, 3)).y, 1.0f, 1e-4f);
}

TEST_F(RenderTest, ScreenSizeDrivesPixelsAndAspect) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    Screen::width = 800;
    Screen::height = 400;
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(400, 200, 5), 1e-3f);
    Screen::height = 0;  // a minimised window
    // Width divided by a height of zero has no usable result, so the aspect must stay positive by
    // other means.
    EXPECT_GT(cam->aspect(), 0.0f);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOneOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject* first = GameObject::Create("First");
    first->tag = "MainCamera";
    auto* firstCam = first->AddComponent<Camera>();
    GameObject* second = GameObject::Create("Second");
    second->tag = "MainCamera";
    auto* secondCam = second->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), firstCam);
    // The count includes the untagged camera, which main() passes over.
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    firstCam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCam);
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the untagged camera is left: the first is disabled and the second sits on an inactive
    // object.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    firstCam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), firstCam);

    World::Get().Reset();
    // Resetting the world must also empty the camera registry, or main() would return a camera
    // that no longer exists.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
}  // namespace engine
