#include <cmath>

#include "NavTestScene.h"

namespace nav_test {
namespace {

using NavMeshObstacleTest = NavScene;

TEST_F(NavMeshObstacleTest, ObstacleAddedAtRunTimeRebuildsTilesAndAgentsRouteRoundIt) {
    Ground(-15.0f, 15.0f, -6.0f, 6.0f);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({-10.0f, 0.0f, -3.0f});
    const Vector3 goal(10.0f, 0.0f, -3.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    Run(0.5f);
    ASSERT_LT(agent->transform()->position().x, -5.0f);

    // A wall drops across the way, leaving a gap at z > 3.
    NavMeshObstacle* wall = Wall({0.0f, 1.0f, -1.5f}, {1.0f, 2.0f, 9.0f});
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, -3.0f}, hit, 0.2f));
    Run(kDt);
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, -3.0f}, hit, 0.2f));
    EXPECT_EQ(NavSystem::Get().pendingTileRebuilds(), 0);

    bool enteredWall = false;
    float maxZ = -10.0f;
    EXPECT_TRUE(RunUntil(
        15.0f, [&] { return Flat(agent->transform()->position(), goal) < 0.3f; },
        [&] {
            Vector3 p = agent->transform()->position();
            enteredWall |= std::fabs(p.x) < 0.5f && p.z < 3.0f;
            maxZ = std::max(maxZ, p.z);
        }));
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(maxZ, 3.0f);

    // Moved out of the way (beyond its move threshold) it uncovers the old spot; destroyed, it is gone.
    wall->transform()->SetPosition({6.0f, 1.0f, -1.5f});
    Run(kDt);
    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, -3.0f}, hit, 0.2f));
    EXPECT_FALSE(NavMesh::SamplePosition({6.0f, 0.0f, -3.0f}, hit, 0.2f));
    Destroy(wall->gameObject());
    Run(2 * kDt);
    EXPECT_TRUE(NavMesh::SamplePosition({6.0f, 0.0f, -3.0f}, hit, 0.2f));
}

TEST_F(NavMeshObstacleTest, CarveFollowsTheObstaclesShapeAndPose) {
    Ground(-15.0f, 15.0f, -15.0f, 15.0f);
    ASSERT_TRUE(NavMesh::Build());
    // A box turned 45° about y, scaled by its object; a capsule; a non-carving box; a box overhead.
    auto* turned = Wall({-6.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    turned->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    turned->transform()->SetLocalScale({4.0f, 1.0f, 4.0f});
    auto* capsule = Wall({6.0f, 1.0f, 0.0f}, Vector3::one);
    capsule->shape = NavMeshObstacleShape::Capsule;
    capsule->radius = 1.5f;
    Wall({0.0f, 1.0f, 8.0f}, {3.0f, 2.0f, 3.0f})->carving = false;
    Wall({0.0f, 4.0f, -8.0f}, {3.0f, 2.0f, 3.0f});  // bottom at y = 3: agents of height 2 pass below
    Run(kDt);

    struct Probe {
        Vector3 at;
        bool walkable;
    };
    // Probes keep clear of the carved edges, which voxels, erosion and contour simplification blur by a
    // few tenths.
    const Probe probes[] = {
        {{-6.0f, 0.0f, 0.0f}, false},       {{-6.0f, 0.0f, 1.8f}, false},  // inside the turned square, near its tip
        {{-6.0f + 2.4f, 0.0f, 2.4f}, true},  // where the square would be if it had not turned
        {{6.0f, 0.0f, 1.2f}, false},        {{6.0f, 0.0f, 2.9f}, true},
        {{0.0f, 0.0f, 8.0f}, true},         {{0.0f, 0.0f, -8.0f}, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.z);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(p.at, hit, 0.1f), p.walkable);
    }
}

}  // namespace
}  // namespace nav_test
