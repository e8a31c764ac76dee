// ModelImage: a mesh drawn flat inside a UI rectangle, seen from the front and sized to fill it.
#include <algorithm>

#include "UITestFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModelImage.h"

namespace kestrune_test {
namespace {

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent ExtentOf(const std::vector<ModelImage::Face>& faces) {
    Extent e;
    for (const ModelImage::Face& f : faces)
        for (const Vector2& p : {f.a, f.b, f.c}) {
            e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
        }
    return e;
}

class ModelImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* box = MakeBox("Weapon", canvas, {100, 100, 100, 100});
        image = box->AddComponent<ModelImage>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(box->transform(), false);
        model->AddComponent<MeshFilter>()->sharedMesh = Mesh::Builtin("Cube");
        renderer = model->AddComponent<MeshRenderer>();
        renderer->SetEnabled(false);
        steel.color = Color(0.8f, 0.6f, 0.4f, 1.0f);
        renderer->sharedMaterial = &steel;
        image->model = renderer;
    }

    std::vector<ModelImage::Face> Faces() const { return image->Faces(Rect{100, 100, 100, 100}); }

    ModelImage* image = nullptr;
    MeshRenderer* renderer = nullptr;
    Material steel;
};

// Head-on only the front face shows, centred; a quarter turn about the vertical axis shows two faces
// and the cube keeps its scale: the scale comes from its reach about that axis, so a turning model
// neither grows nor shrinks.
TEST_F(ModelImageTest, ShowsTheFacesTowardTheViewerAtOneScaleWhileTurning) {
    const std::vector<ModelImage::Face> front = Faces();
    ASSERT_EQ(front.size(), 2u) << "faces turned away are drawn";
    const float reach = 50.0f / std::sqrt(0.5f);  // pixels per unit: half the width over the cube's reach
    const Extent e = ExtentOf(front);
    EXPECT_NEAR(e.minX, 150.0f - 0.5f * reach, 0.01f);
    EXPECT_NEAR(e.maxX, 150.0f + 0.5f * reach, 0.01f);
    EXPECT_NEAR(e.minY, 150.0f - 0.5f * reach, 0.01f);
    EXPECT_NEAR(e.maxY, 150.0f + 0.5f * reach, 0.01f);

    renderer->transform()->Rotate(Vector3::up, 45.0f, Space::Self);
    const std::vector<ModelImage::Face> turned = Faces();
    EXPECT_EQ(turned.size(), 4u);
    const Extent t = ExtentOf(turned);
    EXPECT_NEAR(t.minX, 100.0f, 0.01f) << "the corner edges reach the rectangle's sides";
    EXPECT_NEAR(t.maxX, 200.0f, 0.01f);
    EXPECT_NEAR(t.maxY - t.minY, e.maxY - e.minY, 0.01f) << "the height changed while turning";
}

// The colour is the renderer's material × the graphic's colour, lit: never brighter, and a face toward
// the light brighter than one away from it. Swapping the material (a locked button's grey) shows at once.
TEST_F(ModelImageTest, ColoursFollowTheMaterialAndTheLight) {
    image->color = Color(1, 1, 1, 0.5f);
    renderer->transform()->Rotate(Vector3::up, 45.0f, Space::Self);
    const std::vector<ModelImage::Face> faces = Faces();
    ASSERT_EQ(faces.size(), 4u);
    float leftR = 0.0f, rightR = 0.0f;
    for (const ModelImage::Face& f : faces) {
        EXPECT_LE(f.color.r, 0.8f + 1e-5f);
        EXPECT_NEAR(f.color.r / f.color.b, 2.0f, 1e-4f);
        EXPECT_FLOAT_EQ(f.color.a, 0.5f);
        ((f.a.x + f.b.x + f.c.x) / 3.0f < 150.0f ? leftR : rightR) = f.color.r;
    }
    EXPECT_GT(leftR, rightR) << "the light comes from the upper left";

    Material grey;
    grey.color = Color(0.3f, 0.3f, 0.3f, 1.0f);
    renderer->sharedMaterial = &grey;
    for (const ModelImage::Face& f : Faces()) EXPECT_NEAR(f.color.r, f.color.b, 1e-5f);
}

TEST_F(ModelImageTest, NothingIsDrawnWithoutAModelAMeshOrRoom) {
    EXPECT_TRUE(image->Faces(Rect{0, 0, 0, 40}).empty());
    renderer->GetComponent<MeshFilter>()->sharedMesh = nullptr;
    EXPECT_TRUE(Faces().empty());
    image->model = nullptr;
    EXPECT_TRUE(Faces().empty());
}

}  // namespace
}  // namespace kestrune_test
