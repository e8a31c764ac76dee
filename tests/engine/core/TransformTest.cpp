/*
 * Checks how a transform turns local values into world values and back through its parents. Poses
 * are chosen so that scale, rotation and translation each change the result visibly, which makes a
 * wrong order give different numbers. Other tests cover changing parents, turning about own or
 * world axes, and finding and ordering children. Misuse, such as a parent cycle or a bad child
 * index, must be logged.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class Transforms : public CoreTest {};

TEST_F(Transforms, WorldPoseFollowsTheParentChain) {
    auto* p = GameObject::Create("p")->transform();
    auto* c = GameObject::Create("c")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    // With false, the local values are kept and now read relative to the new parent.
    c->SetParent(p, false);
    c->SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (12, 0, 0).
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), Vector3::right);
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    // A direction is only rotated and keeps its length, while a vector is scaled too, hence the 2
    // on the next line.
    ExpectNear(p->TransformDirection(Vector3::forward), Vector3::right);
    ExpectNear(p->TransformVector(Vector3::forward), {2, 0, 0});
    c->SetPosition({10, 0, 4});
    // The same steps backwards: the offset (0, 0, 4) turns to (-4, 0, 0) and is halved by the
    // scale.
    ExpectNear(c->localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
    auto* p = GameObject::Create("p")->transform();
    p->SetPosition({5, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    auto* kept = GameObject::Create("kept")->transform();
    kept->SetPosition({1, 2, 3});
    kept->SetParent(p, true);
    ExpectNear(kept->position(), {1, 2, 3});
    ExpectNear(kept->eulerAngles(), {0, 0, 0}, 1e-3f);
    auto* moved = GameObject::Create("moved")->transform();
    moved->SetPosition({1, 2, 3});
    moved->SetParent(p, false);
    ExpectNear(moved->localPosition(), {1, 2, 3});
    // Local (1, 2, 3) turned 90 degrees about y is (3, 2, -1), and the parent adds 5 in x.
    ExpectNear(moved->position(), {8, 2, -1});
    // With no second argument the world pose is kept.
    moved->SetParent(nullptr);
    ExpectNear(moved->position(), {8, 2, -1});
    LogCapture log;
    p->SetParent(moved, true);
    moved->SetParent(kept);  // kept is a child of p, which is now a child of moved: a cycle
    EXPECT_TRUE(log.Contains("its own descendant"));
}

TEST_F(Transforms, LookAtAndRotateAboutOwnOrWorldAxes) {
    auto* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), Vector3::back);
    // The target is the transform's own position, which gives no direction, so the earlier
    // rotation stays.
    t->LookAt(t->position());  // no turn at zero distance
    ExpectNear(t->forward(), Vector3::back);

    auto* a = GameObject::Create("a")->transform();
    a->SetEulerAngles({0, 0, 90});  // rolled: own up is world left
    auto* b = GameObject::Create("b")->transform();
    b->SetEulerAngles({0, 0, 90});
    a->Rotate({0, 90, 0}, Space::Self);   // about its own up (world -x)
    b->Rotate({0, 90, 0}, Space::World);  // about world up
    // A quarter turn about world -x lifts forward to up. For b, the turn about world up takes
    // forward to right, as the roll had left forward alone.
    ExpectNear(a->forward(), Vector3::up);
    ExpectNear(b->forward(), Vector3::right);
    a->Translate(Vector3::forward, Space::Self);
    // A move in own space follows the turned forward axis, so a goes up by 1.
    ExpectNear(a->position(), Vector3::up);
}

TEST_F(Transforms, ChildrenFindAndSiblings) {
    auto* root = GameObject::Create("Root")->transform();
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n)->transform()->SetParent(root);
    // Index 1 is B, since children are kept in the order in which they were attached.
    GameObject::Create("Deep")->transform()->SetParent(root->GetChild(1));
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->Find("B/Deep")->gameObject()->name, "Deep");
    EXPECT_EQ(root->Find("Nope"), nullptr);
    root->GetChild(2)->SetAsFirstSibling();
    // Moving C to the front shifts the others back: C, A, B.
    EXPECT_EQ(root->GetChild(0)->gameObject()->name, "C");
    LogCapture log;
    // A bad index is logged and gives null.
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_TRUE(log.Contains("out of range"));
}
