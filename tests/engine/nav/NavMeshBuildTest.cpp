/*
 * Checks how ground geometry becomes a walkable mesh and what queries on that mesh then answer.
 * The geometry comes either from boxes added by hand or from tagged colliders in the scene, and
 * position samples, paths and raycasts then probe the result. The mesh is global state that the
 * fixture clears before and after a test, so a query means something only once a build in the same
 * test has succeeded. The last test looks only at the names under which the components are
 * registered.
 */
#include <cmath>

#include "NavTestScene.h"

namespace nav_test {
namespace {

using NavMeshBuild = NavScene;

TEST_F(NavMeshBuild, BattleFieldIsLaidOutInTilesOf48Cells) {
    NavMeshGeometry field;
    // The box spans x from -520 to 180 and z from -10 to 50. With tiles of 14.4 units, 700 / 14.4
    // = 48.6 rounds up to 49 tiles and 60 / 14.4 = 4.2 rounds up to 5.
    field.AddBox({-170.0f, -0.5f, 20.0f}, {700.0f, 1.0f, 60.0f});
    NavMeshBuilder builder;
    ASSERT_TRUE(builder.SetGeometry(field));
    EXPECT_FLOAT_EQ(builder.tileWorldSize(), 14.4f);
    EXPECT_EQ(builder.tilesX(), 49);
    EXPECT_EQ(builder.tilesZ(), 5);
    // An obstacle near a tile corner touches the four tiles around it.
    const float corner = builder.boundsMin().x + 14.4f;
    // The x range reaches one unit to each side of a tile border, and the z range ends 0.6 past
    // the border at 14.4, so two columns by two rows are touched.
    auto tiles =
        builder.TilesTouching({corner - 1.0f, 0.0f, -9.0f}, {corner + 1.0f, 0.0f, builder.boundsMin().z + 15.0f});
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(builder.TilesTouching({500.0f, 0.0f, 0.0f}, {510.0f, 0.0f, 5.0f}).empty());
}

TEST_F(NavMeshBuild, BadGeometryIsRefusedWithALogLine) {
    struct Case {
        const char* name;
        NavMeshGeometry geometry;
    };
    NavMeshGeometry outOfRange;
    outOfRange.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 7 points past them.
    outOfRange.triangles = {0, 2, 7};
    NavMeshGeometry notFinite;
    notFinite.vertices = {{0, 0, 0}, {0, 0, 1}, {NAN, 0, 0}};
    notFinite.triangles = {0, 1, 2};
    NavMeshGeometry tooLarge;
    // 20000 / 14.4 needs 1389 tiles a side, more than 1.9 million in all.
    tooLarge.AddBox({0, -0.5f, 0}, {20000.0f, 1.0f, 20000.0f});
    const Case cases[] = {
        {"empty", {}}, {"index out of range", outOfRange}, {"not finite", notFinite}, {"too many tiles", tooLarge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(NavMesh::Build(c.geometry));
        EXPECT_FALSE(NavMesh::isBuilt());
        EXPECT_TRUE(log.Contains("NavMesh: "));
    }
}

TEST_F(NavMeshBuild, SamplePositionSnapsToTheErodedSurface) {
    NavMeshGeometry g;
    g.AddBox({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});  // top at y = 0, edges at ±10
    ASSERT_TRUE(NavMesh::Build(g));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 1.5f, -2.0f}, hit, 2.0f));
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, -2.0f, 1e-3f);
    // Beyond the edge the nearest point lies an agent radius inside it.
    ASSERT_TRUE(NavMesh::SamplePosition({11.0f, 0.0f, 0.0f}, hit, 3.0f));
    // The slab ends at x = 10 and the mesh stops 0.5 short of that; the tolerance covers the voxel
    // grid.
    EXPECT_NEAR(hit.position.x, 9.5f, 0.35f);
    EXPECT_FALSE(NavMesh::SamplePosition({30.0f, 0.0f, 0.0f}, hit, 3.0f));
    // The same hit was filled by the successful sample above, so a failed one has to clear the
    // flag.
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshBuild, PathsGoRoundGapsAndEndPartialAtUnreachableGround) {
    // Two slabs joined by a bridge at the far end; a third slab stands apart.
    NavMeshGeometry g;
    g.AddBox({0.0f, -0.5f, -6.0f}, {20.0f, 1.0f, 8.0f});
    g.AddBox({0.0f, -0.5f, 6.0f}, {20.0f, 1.0f, 8.0f});
    // The slabs leave a gap from z = -2 to 2. The bridge covers x from 6 to 10 and overlaps each
    // slab by one unit, so the three join into one surface.
    g.AddBox({8.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 6.0f});
    g.AddBox({30.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    ASSERT_TRUE(NavMesh::Build(g));

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8.0f, 0.0f, -6.0f}, {-8.0f, 0.0f, 6.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    float length = 0.0f, farthestX = -100.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    for (auto& c : path.corners) farthestX = std::max(farthestX, c.x);
    EXPECT_GT(farthestX, 6.0f);  // over the bridge
    // The straight line would be 12 long. The way over the bridge is about 14.9 to its near end, 5
    // across and 14.9 back, nearly 35.
    EXPECT_GT(length, 30.0f);
    EXPECT_NEAR(path.corners.back().z, 6.0f, 0.01f);

    // A partial path still counts as found: it ends on the slabs the start can reach, whose edge
    // is at x = 10, and the status tells the difference.
    ASSERT_TRUE(NavMesh::CalculatePath({-8.0f, 0.0f, -6.0f}, {30.0f, 0.0f, 0.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 11.0f);

    EXPECT_FALSE(NavMesh::CalculatePath({-8.0f, 0.0f, -6.0f}, {80.0f, 0.0f, 0.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

    // The gap stops a straight walk across it.
    NavMeshHit hit;
    // Raycast returns true when something blocks the way. The first slab ends at z = -2, so the
    // walk stops about 0.5 before it.
    EXPECT_TRUE(NavMesh::Raycast({-8.0f, 0.0f, -6.0f}, {-8.0f, 0.0f, 6.0f}, hit));
    EXPECT_NEAR(hit.position.z, -2.5f, 0.35f);
    EXPECT_FALSE(NavMesh::Raycast({-8.0f, 0.0f, -6.0f}, {5.0f, 0.0f, -6.0f}, hit));
}

TEST_F(NavMeshBuild, SceneBuildTakesOnlyCollidersUnderBattleGround) {
    GameObject* ground = Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    // A child slab belongs to the ground too; an untagged one does not.
    GameObject* child = GameObject::Create("Annex");
    // The child gets no tag of its own; it counts through its tagged parent.
    child->transform()->SetParent(ground->transform());
    child->transform()->SetPosition({20.0f, -0.5f, 0.0f});
    child->AddComponent<BoxCollider>()->size = Vector3(10.0f, 1.0f, 10.0f);
    GameObject* other = GameObject::Create("Elsewhere");
    other->transform()->SetPosition({-40.0f, -0.5f, 0.0f});
    other->AddComponent<BoxCollider>()->size = Vector3(10.0f, 1.0f, 10.0f);

    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, hit, 1.0f));
    EXPECT_TRUE(NavMesh::SamplePosition({20.0f, 0.0f, 0.0f}, hit, 1.0f));
    EXPECT_FALSE(NavMesh::SamplePosition({-40.0f, 0.0f, 0.0f}, hit, 1.0f));

    // The mesh goes with the ground it came from.
    Destroy(ground);
    Run(kDt);
    EXPECT_FALSE(NavMesh::isBuilt());
}

TEST_F(NavMeshBuild, GroundIsWhatCarriesTheTagTheGameNamed) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    // Another tag: the slab is not ground. No tag at all: nothing is, and the log says why.
    NavMesh::SetGroundTag("Battle ground");
    EXPECT_FALSE(NavMesh::Build());
    NavMesh::SetGroundTag("");
    LogCapture log;
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("no ground tag is set"));
    // The slab itself has not changed, so naming its tag again is enough for the build to work.
    NavMesh::SetGroundTag(kGroundTag);
    EXPECT_TRUE(NavMesh::Build());
}

TEST_F(NavMeshBuild, ModuleRegistersTheComponentsByName) {
    const ClassInfo* agent = Registry::Find("NavMeshAgent");
    const ClassInfo* obstacle = Registry::Find("NavMeshObstacle");
    ASSERT_TRUE(agent && obstacle);
    for (const char* f : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height",
                          "avoidancePriority", "updatePosition", "updateRotation"})
        EXPECT_TRUE(agent->FindField(f)) << f;
    for (const char* f : {"carving", "center", "size", "shape"}) EXPECT_TRUE(obstacle->FindField(f)) << f;
    EXPECT_TRUE(agent->FindMethod("Stop") && agent->FindMethod("Resume"));
}

}  // namespace
}  // namespace nav_test
