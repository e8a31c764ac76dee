/*
 * Checks raycasts, line casts, sphere casts, overlap queries and the triangle export of colliders
 * against scenes small enough to work out by hand. Most scenes lie along the z axis and are
 * queried from the origin, so a unit box at z = 10 is met at 9.5. Only the tests about moved
 * transforms and changed fields step the world; the others query right after creating their
 * colliders.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

class QueriesTest : public PhysicsTest {};

// A ray straight down onto each kind of collider, placed at x = 10 with its top at y = 1.
struct ShapeCase {
    const char* name;
    // Called after the world has been reset for the case, so its collider stands alone in the
    // scene.
    std::function<Collider*()> make;
};

TEST_F(QueriesTest, RayAndLineHitTheTopOfEachColliderKind) {
    const std::vector<ShapeCase> cases = {
        {"box", [] {
             auto* b = Make<BoxCollider>("box", {10, 0, 0});
             b->size = {2, 2, 2};
             return b;
         }},
        {"sphere", [] {
             auto* s = Make<SphereCollider>("sphere", {10, 0, 0});
             s->radius = 1.0f;
             return s;
         }},
        {"capsule", [] {
             auto* c = Make<CapsuleCollider>("capsule", {10, -1, 0});
             c->radius = 0.5f;
             c->height = 4.0f;  // top at y = 1
             return c;
         }},
        {"scaled box with offset centre", [] {
             // The centre offset is in local space, so the scale applies to it as well: -3 + 2 ×
             // 1.5 = 0.
             auto* b = Make<BoxCollider>("scaled", {10, -3, 0});
             b->transform()->SetLocalScale({2, 2, 2});
             b->center = {0, 1.5f, 0};  // world centre y = 0, half-height 1
             return b;
         }},
        {"rigidbody child", [] {
             // The collider sits on a child with no body of its own, so the hit has to name the
             // parent's body. Parent at -5 plus local 5 puts the sphere's centre at y = 0.
             GameObject* parent = GameObject::Create("parent");
             parent->transform()->SetPosition({10, -5, 0});
             parent->AddComponent<Rigidbody>()->isKinematic = true;
             GameObject* child = GameObject::Create("child");
             child->transform()->SetParent(parent->transform(), false);
             child->transform()->SetLocalPosition({0, 5, 0});
             return child->AddComponent<SphereCollider>();  // radius 0.5: top at 0.5
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Collider* col = c.make();
        // The expected height comes from the collider's own bounds, so the ray and the bounds have
        // to agree. It is 1 for the first four cases and 0.5 for the child sphere.
        const float top = col->bounds().max().y;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vector3::down, hit));
        EXPECT_EQ(hit.collider, col);
        EXPECT_NEAR(hit.point.y, top, 1e-3f);
        EXPECT_NEAR(hit.distance, 10.0f - top, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.rigidbody, col->attachedRigidbody());
        // A hit gives the body's transform when there is a body, which in the last case is the
        // parent's, and otherwise the collider's own.
        EXPECT_EQ(hit.transform, hit.rigidbody ? hit.rigidbody->transform() : col->transform());

        // The surface is 10 - top away, so a limit of 9 - top ends the ray one unit above it.
        EXPECT_FALSE(Physics::Raycast({10, 10, 0}, Vector3::down, hit, 9.0f - top)) << "short of the top";
        EXPECT_FALSE(Physics::Raycast({10, 10, 0}, Vector3::up, hit)) << "pointing away";
        EXPECT_TRUE(Physics::Linecast({10, 10, 0}, {10, -10, 0}, hit));
        // This segment stops 0.01 above the surface, and it also covers the overload that takes no
        // hit.
        EXPECT_FALSE(Physics::Linecast({10, 10, 0}, {10, top + 0.01f, 0}));
    }
}

TEST_F(QueriesTest, LayerMasksAndTheIgnoreRaycastLayer) {
    auto* near = Make<BoxCollider>("near", {0, 0, 5});
    auto* far = Make<BoxCollider>("far", {0, 0, 10});
    near->gameObject()->layer = LayerMask::kIgnoreRaycastLayer;
    RaycastHit hit;
    // No mask is passed, so the box at z = 5 is skipped although it is the closer one, and the ray
    // goes on to the box at z = 10.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, far) << "layer 2 is left out by default";
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, LayerMask::kAllLayers));
    EXPECT_EQ(hit.collider, near);

    far->gameObject()->layer = 8;
    // The boxes are now on layers 2 and 8. A mask holding only bit 0 matches neither, bit 8
    // matches the far box, and bit 3 again matches neither.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, 1 << 0));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, 1 << 8));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, {0, 0, 20}, 1 << 3));
}

TEST_F(QueriesTest, TriggersAreHitUnlessTheQueryOrTheGlobalSwitchSaysNo) {
    auto* trigger = Make<SphereCollider>("trigger", {0, 0, 5});
    trigger->isTrigger = true;
    auto* wall = Make<BoxCollider>("wall", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity,
                                 LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    // The global switch decides only for queries that do not state a choice. The last raycast asks
    // for Collide and so still hits the trigger while the switch is off.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity,
                                 LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST_F(QueriesTest, RayFromInsideAColliderSkipsIt) {
    // A unit's line of sight starts inside its own capsule.
    auto* own = Make<CapsuleCollider>("own", Vector3::zero);
    auto* other = Make<BoxCollider>("other", {0, 0, 6});
    RaycastHit hit;
    // The line starts at the centre of the capsule, which must not be reported at distance 0. The
    // first hit is the near face of the other box, at 6 - 0.5 = 5.5.
    ASSERT_TRUE(Physics::Linecast(Vector3::zero, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, other);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    (void)own;
}

TEST_F(QueriesTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Created out of distance order, so results in creation order would fail the checks below.
    Make<BoxCollider>("c", {0, 0, 9});
    Make<BoxCollider>("a", {0, 0, 3});
    Make<SphereCollider>("b", {0, 0, 6});
    Make<BoxCollider>("off the ray", {5, 0, 6});
    auto hits = Physics::RaycastAll(Vector3::zero, Vector3::forward, 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "a");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "b");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "c");
    // The sphere keeps its default radius of 0.5, so its surface is at 6 - 0.5.
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    auto* box = Make<BoxCollider>("box", {0, 0, 5});
    auto* kin = Make<SphereCollider>("kinematic", {0, 0, 50});
    Body(kin, 1.0f, true);
    // The step makes the engine take in the first poses, so the moves below are changes to
    // colliders it already knows.
    Step();
    RaycastHit hit;
    box->transform()->SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
    // At z = 10 the sphere is now in front of the box at z = 30. No step has run since the move,
    // and a kinematic body must not hold back the new pose.
    kin->transform()->SetPosition({0, 0, 10});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, kin);
    // Two ways to take a collider out are covered, deactivating its object and disabling the
    // component. Both have to show in the next query without a step.
    box->gameObject()->SetActive(false);
    kin->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit)) << "disabled colliders are gone";
}

// A query reads only moved poses; field changes wait for the step, even when a query read the
// collider's new pose in between.
TEST_F(QueriesTest, FieldChangesTakeEffectAtTheNextStepWhateverQueriesSawBefore) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});  // 1 × 1 × 1: its near face at z = 9.5
    Step();
    RaycastHit hit;
    box->size = {1, 1, 5};
    box->center = {0, 0, 1};
    // Moving the transform is what makes the next query refresh this collider. The refresh places
    // it with the current centre but leaves the size alone: the near face is at 11 + 1 - 0.5 =
    // 11.5. Had the new size been read too, it would be at 11 + 1 - 2.5 = 9.5, which is the result
    // after the step.
    box->transform()->SetPosition({0, 0, 11});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f) << "the new pose and centre, the old size";
    Step();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "the new size after the step";
    // This time the transform stays put, so nothing prompts a refresh and the old 9.5 remains.
    // Once the fields are read, the face is at 11 + 2 - 2.5 = 10.5.
    box->center = {0, 0, 2};
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "a query alone does not read the fields";
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f) << "SyncTransforms reads them";
}

TEST_F(QueriesTest, SphereCastAndOverlapSphere) {
    auto* wall = Make<BoxCollider>("wall", {0, 0, 10});
    auto* side = Make<SphereCollider>("side", {1.2f, 0, 5});  // its surface 0.7 from the ray's line
    side->gameObject()->layer = 4;
    RaycastHit hit;
    // The radii add up to 0.1 + 0.5 = 0.6, less than the 1.2 between the path and the side sphere,
    // so the cast passes it. It touches the wall when its centre is at 9.5 - 0.1 = 9.4.
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.1f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 9.4f, 1e-2f);
    // Now the radii add up to 1.3, more than 1.2, so the side sphere is touched first. The
    // distance along the ray that is still missing at contact is sqrt(1.3² - 1.2²) = 0.5.
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.8f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, side);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);  // centres 1.3 apart: 0.5 short of z = 5

    // The wall's near face is 2.0 from the centre. The side sphere's centre is about 2.77 away, so
    // its surface is at about 2.27. Both are within 2.5 and neither is within 1.0.
    auto found = Physics::OverlapSphere({0, 0, 7.5f}, 2.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.5f, 1 << 4), std::vector<Collider*>{side});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
}

TEST_F(QueriesTest, BadQueryInputHitsNothing) {
    Make<BoxCollider>("box", {0, 0, 5});
    LogCapture capture;
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::forward, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero, nan, Vector3::forward, hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, -2.0f).empty());
    // The log is checked by query name only, so this line does not tell which of the three bad
    // raycasts was reported.
    EXPECT_TRUE(capture.Contains("Physics.Raycast"));
    EXPECT_TRUE(capture.Contains("Physics.SphereCast"));
    EXPECT_TRUE(capture.Contains("Physics.OverlapSphere"));
}

// The navigation builder reads colliders as triangles and boxes.
TEST_F(QueriesTest, WorldShapeAsTrianglesAndBounds) {
    auto* box = Make<BoxCollider>("box", {1, 2, 3});
    box->size = {2, 4, 6};
    box->transform()->SetLocalScale({2, 1, 1});
    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* capsule = Make<CapsuleCollider>("capsule", {0, 0, 0});
    // With the default height of 2 and radius of 0.5, lying along x gives bounds of 2 by 1.
    capsule->direction = 0;  // along x: 2 long, 1 wide

    Bounds b = box->bounds();  // 4 x 4 x 6 turned a quarter about y
    // The scale makes the box 4 long in local x, and the quarter turn swaps x and z in the world
    // bounds.
    EXPECT_NEAR(b.size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    Bounds cb = capsule->bounds();
    EXPECT_NEAR(cb.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(cb.size().y, 1.0f, 1e-4f);

    for (Collider* c : std::vector<Collider*>{box, capsule}) {
        SCOPED_TRACE(c->gameObject()->name);
        // AppendTriangles has to add to the lists, not replace them. With one vertex present
        // beforehand, its indices must start at 1, and an index of 0 would show that the offset
        // was forgotten.
        std::vector<Vector3> verts{Vector3(99, 99, 99)};  // something already there
        std::vector<int> tris;
        c->AppendTriangles(verts, tris);
        ASSERT_EQ(tris.size() % 3, 0u);
        if (c == box) {
            // One vertex from before plus 8 shared corners makes 9, and 6 faces of 2 triangles
            // with 3 indices each make 36.
            EXPECT_EQ(verts.size(), 9u);
            EXPECT_EQ(tris.size(), 36u);
        }
        const Bounds bb = c->bounds();
        const Vector3 mid = bb.center;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            ASSERT_GE(tris[i], 1);
            const Vector3 &p = verts[tris[i]], &q = verts[tris[i + 1]], &r = verts[tris[i + 2]];
            const Vector3 n = Vector3::Cross(q - p, r - p);
            EXPECT_GT(n.magnitude(), 1e-6f) << "no degenerate triangles";
            // Both shapes are convex, so a triangle faces outward when its normal points the same
            // way as the line from the middle of the shape to the middle of the triangle.
            EXPECT_GT(Vector3::Dot(n, (p + q + r) / 3.0f - mid), 0.0f) << "outward winding";
            for (const Vector3* v : {&p, &q, &r}) {
                // The bounds are widened slightly, because a vertex lying exactly on a face may
                // round to just outside it.
                Bounds grown = bb;
                grown.extents += Vector3::one * 1e-4f;
                EXPECT_TRUE(grown.Contains(*v));
            }
        }
    }
}

}  // namespace
}  // namespace physics_test
