/*
 * Checks mesh geometry from its three sources, the built-in shapes, JSON content and SetData
 * calls, and then the world-space boxes that renderers work out from meshes and sprites. Nothing
 * is drawn: indices, winding, normals and bounds are compared with each other or with fixed sizes.
 * Bad data from content must throw, while bad data from code is logged and leaves the mesh empty.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

// Every built-in mesh: sane indices, unit normals, and each triangle wound so that its face points the
// way its vertex normals do (front faces are clockwise seen from outside).
TEST_F(RenderTest, BuiltinMeshesAreWellFormedAndFaceOutwards) {
    for (auto& [name, value] : Mesh::ShapeNames()) {
        SCOPED_TRACE(name);
        Mesh* mesh = Mesh::Builtin(name);
        ASSERT_NE(mesh, nullptr);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        // These stop the test at once, because the loop below steps through the indices by three
        // and uses them on both vertices and normals; with unequal sizes it would read past an
        // end.
        ASSERT_GT(t.size(), 0u);
        ASSERT_EQ(t.size() % 3, 0u);
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->uv().size(), v.size());
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            for (int k = 0; k < 3; ++k) ASSERT_TRUE(t[i + k] >= 0 && t[i + k] < static_cast<int>(v.size()));
            Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The sum of the corner normals stands for the outward side. Only the sign matters, so
            // nothing is normalized, and the test for <= 0 also counts a triangle without area,
            // whose cross product is zero.
            if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
        for (const Vector3& normal : n) ASSERT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
    }
}

TEST_F(RenderTest, BuiltinMeshesHaveTheirDocumentedSizes) {
    struct Case {
        const char* name;
        Vector3 min, max;
        // Largest error allowed at each side of the box: 0.05 for the Humanoid, 1e-5 for the exact
        // shapes.
        float tol;
    };
    const Case cases[] = {
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {"Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1e-5f},
        {"Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1e-5f},
        {"Plane", {-5, 0, -5}, {5, 0, 5}, 1e-5f},
        {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1e-5f},
        {"Humanoid", {-0.45f, 0, -0.2f}, {0.45f, 1.8f, 0.25f}, 0.05f},
        {"Wall", {-2, 0, -0.25f}, {2, 2, 0.25f}, 1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds& b = Mesh::Builtin(c.name)->bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min()[k], c.min[k], c.tol);
            EXPECT_NEAR(b.max()[k], c.max[k], c.tol);
        }
    }
    // The quad faces the default camera, which looks along +z.
    EXPECT_EQ(Mesh::Builtin("Quad")->normals()[0], Vector3::back);
}

TEST_F(RenderTest, MeshesFromContent) {
    auto scaled = ReadAsset<Mesh>("Mesh", Json::parse(R"({"kind": "Mesh", "shape": "Cube", "scale": [2, 1, 1]})"));
    ASSERT_TRUE(scaled);
    // The scale is worked into the mesh itself: the cube is 1 wide, so a factor of 2 on x gives 2
    // with no transform involved.
    EXPECT_NEAR(scaled->bounds().size().x, 2.0f, 1e-5f);

    auto custom =
        ReadAsset<Mesh>("Mesh", Json::parse(R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2]})"));
    ASSERT_TRUE(custom);
    ASSERT_EQ(custom->normals().size(), 3u);
    // The edges from the first corner are (0,1,0) and (1,0,0), and their cross product is
    // (0,0,-1).
    EXPECT_NEAR(custom->normals()[0].z, -1.0f, 1e-5f);  // computed from the clockwise face

    // In turn: an unknown shape, no geometry at all, a shape together with vertices, index 3 where
    // only 0 to 2 exist, and two indices that make no whole triangle.
    for (const char* bad : {R"({"shape": "Dragon"})", R"({})", R"({"shape": "Cube", "vertices": [[0,0,0]]})",
                            R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 3]})",
                            R"({"vertices": [[0,0,0], [0,1,0]], "triangles": [0, 1]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadAsset<Mesh>("Mesh", Json::parse(bad)), ContentError);
    }
}

TEST_F(RenderTest, BadMeshDataFromCodeIsLoggedAndLeftEmpty) {
    LogCapture log;
    Mesh mesh;
    mesh.name = "Broken";
    // Index 2 is out of range for two vertices. The whole call is refused, so the two good
    // vertices are not kept either.
    mesh.SetData({Vector3::zero, Vector3::up}, {0, 1, 2});
    EXPECT_TRUE(log.Contains("Mesh 'Broken'"));
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.bounds().size(), glm::vec3(0.0f));
}

TEST_F(RenderTest, RendererBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(Vector3(10, 0, 0));
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Builtin("Cube");
    auto* r = go->AddComponent<MeshRenderer>();
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    // Scaled by 2, the cube has half-width 1. Turned by 45 degrees about y, it reaches cos 45 +
    // sin 45 = 1.414 along x, while its height is untouched.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);  // a turned cube's box is wider
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_TRUE(r->isVisible());
    go->SetActive(false);
    // Visibility follows the object's active state at once, with no frame run in between.
    EXPECT_FALSE(r->isVisible());

    // A sprite's rectangle, from pixels, around its pivot, mirrored by flipX.
    Sprite sprite;
    sprite.pixelSize = Vector2(200, 100);
    sprite.pivot = Vector2(0, 0);
    GameObject* s = GameObject::Create("Sprite");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite = &sprite;
    // 200 × 100 pixels come out as 2 × 1 units, 100 pixels to the unit. With the pivot at (0, 0)
    // the box runs from 0 to 2 on x, and flipX turns that into -2 to 0.
    EXPECT_NEAR(sr->bounds().max().x, 2.0f, 1e-5f);
    EXPECT_NEAR(sr->bounds().max().y, 1.0f, 1e-5f);
    sr->flipX = true;
    EXPECT_NEAR(sr->bounds().min().x, -2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
