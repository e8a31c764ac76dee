/*
 * Checks which of two overlapping objects a cleanup component destroys, if either. A table drives
 * five component kinds by calling HandleOverlap directly, which tests the rules without depending
 * on collider shapes or physics timing. AddCleanup and Overlap translate a row's Kind into the
 * concrete component, and the outcome is read from the pending-destroy marks straight after the
 * call. A last test spawns real templates and lets the physics step deliver the overlaps.
 */
#include <functional>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "model/ResourceSpawner.h"
#include "tests/view/scenery/SceneryTest.h"
#include "view/scenery/DestroyOnCollision.h"
#include "view/scenery/DestroyOverlapping.h"
#include "view/scenery/DestroyOverlappingFence.h"
#include "view/scenery/DestroyOverlappingForward.h"
#include "view/scenery/DestroyOverlappingForwardWExclusion.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;

// Names the component a row tests. A new value needs a case in both AddCleanup and Overlap.
enum class Kind { OnCollision, Overlapping, Fence, Forward, ForwardWExclusion };

struct OverlapCase {
    const char* name;
    Kind kind;
    // Rows written with {} hold a null value here, which the loop turns into an empty object.
    Json fields;
    Vector3 other;  // the other object's position; the component's own object stands at (10, 0, 10)
    const char* tag;
    // Expected result: whether the component's own object and the other one are marked for
    // destruction.
    bool ownGone, otherGone;
    // Has a default so that only the rows about exclusions need to give it.
    bool excludeOther = false;
};

class OverlapCleanupTest : public SceneryTest {
protected:
    // Returns the common base type, so the caller must keep the kind to reach HandleOverlap again.
    static engine::Component* AddCleanup(GameObject* go, Kind kind) {
        switch (kind) {
            case Kind::OnCollision:
                return go->AddComponent<DestroyOnCollision>();
            case Kind::Overlapping:
                return go->AddComponent<DestroyOverlapping>();
            case Kind::Fence:
                return go->AddComponent<DestroyOverlappingFence>();
            case Kind::Forward:
                return go->AddComponent<DestroyOverlappingForward>();
            case Kind::ForwardWExclusion:
                return go->AddComponent<DestroyOverlappingForwardWExclusion>();
        }
        // Reached only for a value outside the enumeration, since the cases above cover all five.
        return nullptr;
    }
    // The casts are unchecked: c must be the component that AddCleanup made for the same kind. The
    // other collider may be null.
    static void Overlap(engine::Component* c, Kind kind, engine::Collider* other) {
        switch (kind) {
            case Kind::OnCollision:
                static_cast<DestroyOnCollision*>(c)->HandleOverlap(other);
                break;
            case Kind::Overlapping:
                static_cast<DestroyOverlapping*>(c)->HandleOverlap(other);
                break;
            case Kind::Fence:
                static_cast<DestroyOverlappingFence*>(c)->HandleOverlap(other);
                break;
            case Kind::Forward:
                static_cast<DestroyOverlappingForward*>(c)->HandleOverlap(other);
                break;
            case Kind::ForwardWExclusion:
                static_cast<DestroyOverlappingForwardWExclusion*>(c)->HandleOverlap(other);
                break;
        }
    }
};

TEST_F(OverlapCleanupTest, EachCleanupRemovesExactlyWhatItsRuleSays) {
    // The components compare positions, so the rows place the other object relative to this point:
    // 10.5 in x is further along, 9.5 is behind.
    const Vector3 own{10.0f, 0.0f, 10.0f};
    // Walls go only when strictly further along x than the component's object; z plays no part, as
    // the wall at (10.5, 0, 9) shows. The forward rules look along z instead and want the other
    // object strictly ahead and nearer than the limit: 0.5 ahead is removed, exactly 1 is kept.
    // Height counts towards that distance, since 2 up and 0.5 ahead is about 2.06 away and is
    // kept. Without the limit, 3 ahead is removed, but an object behind still stays.
    const OverlapCase cases[] = {
        {"self, road item", Kind::OnCollision, {}, {10, 0, 10}, "RoadItem", true, false},
        {"self, wall further along x", Kind::OnCollision, {}, {10.5f, 0, 9}, "Wall", true, false},
        {"self, wall level in x", Kind::OnCollision, {}, {10, 0, 12}, "Wall", false, false},
        {"self, wall behind in x", Kind::OnCollision, {}, {9.5f, 0, 10}, "Wall", false, false},
        {"self, walls not destroyed",
         Kind::OnCollision,
         {{"_destroysWalls", false}},
         {11, 0, 10},
         "Wall",
         false,
         false},
        {"self, forward items off",
         Kind::OnCollision,
         {{"_destroyForwardRoadItems", false}},
         {11, 0, 10},
         "Wall",
         false,
         false},
        {"self, other tag", Kind::OnCollision, {}, {10, 0, 10}, "Fence", false, false},
        {"self, own tag name", Kind::OnCollision, {{"_tagName", "Fence"}}, {10, 0, 10}, "Fence", true, false},
        {"other, road item", Kind::Overlapping, {}, {9, 0, 9}, "RoadItem", false, true},
        {"other, wall further along x", Kind::Overlapping, {}, {11, 0, 10}, "Wall", false, true},
        {"other, wall behind in x", Kind::Overlapping, {}, {9, 0, 10}, "Wall", false, false},
        {"other, walls not destroyed",
         Kind::Overlapping,
         {{"_destroysWalls", false}},
         {11, 0, 10},
         "Wall",
         false,
         false},
        {"fence", Kind::Fence, {}, {10, 0, 10}, "Fence", false, true},
        {"fence, not a fence", Kind::Fence, {}, {10, 0, 10}, "RoadItem", false, false},
        {"forward, close ahead", Kind::Forward, {}, {10, 0, 10.5f}, "RoadItem", false, true},
        {"forward, exactly at the limit", Kind::Forward, {}, {10, 0, 11}, "RoadItem", false, false},
        {"forward, level in z", Kind::Forward, {}, {10.5f, 0, 10}, "RoadItem", false, false},
        {"forward, behind", Kind::Forward, {}, {10, 0, 9.5f}, "RoadItem", false, false},
        {"forward, ahead but above", Kind::Forward, {}, {10, 2, 10.5f}, "RoadItem", false, false},
        {"forward, far without the limit",
         Kind::Forward,
         {{"_useMinDist", false}},
         {10, 0, 13},
         "RoadItem",
         false,
         true},
        {"forward, behind without the limit",
         Kind::Forward,
         {{"_useMinDist", false}},
         {10, 0, 7},
         "RoadItem",
         false,
         false},
        {"forward, wider limit", Kind::Forward, {{"_minDistToDestroy", 5.0}}, {10, 0, 13}, "RoadItem", false, true},
        {"forward, other tag", Kind::Forward, {}, {10, 0, 10.5f}, "Wall", false, false},
        {"exclusion, close ahead", Kind::ForwardWExclusion, {}, {10, 0, 10.5f}, "RoadItem", false, true},
        {"exclusion, exactly 1", Kind::ForwardWExclusion, {}, {10, 0, 11}, "RoadItem", false, false},
        {"exclusion, behind", Kind::ForwardWExclusion, {}, {10, 0, 9.5f}, "RoadItem", false, false},
        {"exclusion, listed", Kind::ForwardWExclusion, {}, {10, 0, 10.5f}, "RoadItem", false, false, true},
        {"exclusion, listed with its own tag",
         Kind::ForwardWExclusion,
         {{"_tagName", "Fence"}},
         {10, 0, 10.5f},
         "Fence",
         false,
         false,
         true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* self = GameObject::Create("Self");
        self->transform()->SetPosition(own);
        GameObject* other = GameObject::Create("Other");
        // The tag must be set before the overlap is handled, because the rules choose by it.
        other->tag = c.tag;
        other->transform()->SetPosition(c.other);
        // HandleOverlap takes a collider, not an object, so the other object needs one even though
        // no physics step runs here.
        auto* collider = other->AddComponent<engine::BoxCollider>();
        engine::Component* cleanup = AddCleanup(self, c.kind);
        // A copy, because the table is const and an exclusion may be added; calling empty() alone
        // would not let a null value be indexed as an object later in the same way for every row.
        Json fields = c.fields.is_null() ? Json::object() : c.fields;
        TestRefs refs;
        refs.named["other"] = other;
        // The list names the other object itself, resolved through refs, so it is spared although
        // its tag and position would otherwise condemn it.
        if (c.excludeOther) fields["_exclusions"] = Json::array({{{"node", "other"}}});
        if (!fields.empty()) SetFields(cleanup, fields, refs);

        Overlap(cleanup, c.kind, collider);
        // Comes after the real overlap, so the checks below also show that a null collider adds no
        // destruction of its own.
        Overlap(cleanup, c.kind, nullptr);  // a vanished collider is ignored
        // Checked without stepping a frame: destruction is only marked at this point, so both
        // pointers can still be read.
        EXPECT_EQ(self->isPendingDestroy(), c.ownGone);
        EXPECT_EQ(other->isPendingDestroy(), c.otherGone);
        // Removes both objects, including those not marked, so that the next row begins with an
        // empty world.
        engine::World::Get().Reset();
    }
}

TEST_F(OverlapCleanupTest, TriggerOverlapsRunTheCleanupInThePhysicsStep) {
    // A barrel removes a road item just ahead of it; the crate, whose rule looks forward too, keeps the
    // barrel behind it.
    engine::Ref<GameObject> barrel = ResourceSpawner::Spawn("Game/ObstaclesCityZombiesA/Barrel", {0, 0, 0});
    // Half a unit ahead of the barrel at z = 0, so the barrel's rule removes it, while from the
    // crate's side the barrel lies behind and is kept.
    engine::Ref<GameObject> crate = ResourceSpawner::Spawn("Game/ObstaclesCityZombiesA/Crate", {0, 0, 0.5f});
    // At z = 6 it is well away from the barrel and must survive, which shows that spawning next to
    // a barrel's row is not enough to be removed.
    engine::Ref<GameObject> far = ResourceSpawner::Spawn("Game/ObstaclesCityZombiesA/Crate", {0, 0, 6});
    // Stops here if a template failed to spawn; otherwise an empty crate below could be mistaken
    // for one that was cleaned up.
    ASSERT_TRUE(barrel && crate && far);
    // Gives the physics step time to report the overlap and the world time to carry out the
    // destruction, after which the Ref to the crate is empty.
    Frames(3);
    EXPECT_TRUE(barrel);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(far);
}

}  // namespace
}  // namespace kestrune::testing
