/*
 * Checks who owns a renderer's material: calling material() puts a private copy in the slot, while
 * sharedMaterial gives back whatever the slot holds. Most tests use the fixture's member as the
 * shared asset and attach renderers to objects in the world, which the base fixture empties before
 * and after each test. The last test goes another way and builds materials from JSON through the
 * registered asset reader.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

class MaterialTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        shared.name = "Ground";
        shared.color = Color::green;
        shared.SetColor("_TintColor", Color::red);
    }
    // Owned by the fixture, so it outlives the renderers that point at it: TearDown empties the
    // world before the members are destroyed.
    Material shared;
};

TEST_F(MaterialTest, MaterialGivesARendererItsOwnCopyAndLeavesTheSharedOneAlone) {
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = &shared;
    b->sharedMaterial = &shared;

    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->name, "Ground (Instance)");
    EXPECT_EQ(own->GetColor("_TintColor"), Color::red);  // copied with every property
    own->color = Color::blue;
    own->SetColor("_TintColor", Color::black);

    EXPECT_EQ(shared.color, Color::green);
    EXPECT_EQ(shared.GetColor("_TintColor"), Color::red);
    EXPECT_EQ(a->material(), own);  // made once
    // The copy now sits in a's slot itself, while b, which never asked for its own, still points
    // at the original.
    EXPECT_EQ(a->sharedMaterial.get(), own);
    EXPECT_EQ(b->sharedMaterial.get(), &shared);

    // Another shared material later: the next access copies that one.
    Material other;
    other.color = Color::yellow;
    a->sharedMaterial = &other;
    Material* second = a->material();
    EXPECT_NE(second, own);
    EXPECT_EQ(second->color, Color::yellow);
}

TEST_F(MaterialTest, RendererWithoutMaterialCopiesTheDefault) {
    auto* r = GameObject::Create("R")->AddComponent<SpriteRenderer>();
    Material* own = r->material();
    ASSERT_NE(own, nullptr);
    // If the default itself were handed out, an edit through one renderer would show on every
    // other renderer that has no material.
    EXPECT_NE(own, Material::Default());
    EXPECT_EQ(own->color, Color::white);
}

TEST_F(MaterialTest, CopyDiesWithItsRenderer) {
    GameObject* go = GameObject::Create("R");
    // Ref tests false once its object is gone, where a raw pointer would be left dangling and
    // could not be checked.
    Ref<Material> own = go->AddComponent<MeshRenderer>()->material();
    ASSERT_TRUE(own);
    Destroy(go);
    Frames(1, 0.02f);
    EXPECT_FALSE(own);
}

TEST_F(MaterialTest, MainColourIsTheColorProperty) {
    shared.SetColor("_Color", Color::cyan);
    EXPECT_EQ(shared.color, Color::cyan);
    EXPECT_EQ(shared.GetColor("_Color"), Color::cyan);
    EXPECT_TRUE(shared.HasProperty("_Color"));
    EXPECT_TRUE(shared.HasProperty("_TintColor"));
    // An unset colour is no error and reads as black, so HasProperty is the way to tell "unset"
    // from "set to black".
    EXPECT_FALSE(shared.HasProperty("_EmissionColor"));
    EXPECT_EQ(shared.GetColor("_EmissionColor"), Color::black);
}

TEST_F(MaterialTest, SharedMaterialsFillSlotZeroWhenOnlyTheListIsGiven) {
    Material second;
    GameObject* go = GameObject::Create("R");
    go->SetActive(false);  // content is read before Awake
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterials = {&shared, &second};
    go->SetActive(true);
    EXPECT_EQ(r->sharedMaterial.get(), &shared);
    r->sharedMaterial = &second;
    // The single slot wins over entry 0 of the list: the list was {shared, second}, and writing
    // second to the slot makes it {second, second}. These are the assigned pointers, not copies.
    EXPECT_EQ(r->materials(), (std::vector<Material*>{&second, &second}));
}

TEST_F(MaterialTest, ReadsFromContentInBothPropertyForms) {
    auto m = ReadAsset<Material>("Material", Json::parse(R"({"kind": "Material", "color": [1, 0, 0],
        "colors": {"_TintColor": [0, 0, 0, 0]}, "floats": [{"name": "_Glossiness", "value": 0.25}],
        "transparent": true})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color, Color::red);
    EXPECT_EQ(m->GetColor("_TintColor"), Color::clear);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
    // The queue is not in the JSON; it follows from "transparent" being true.
    EXPECT_EQ(m->effectiveRenderQueue(), 3000);

    // One fault each: colors that is no container, a colour given as a word, a float entry without
    // its name, and a field the kind does not have.
    for (const char* bad : {R"({"colors": 3})", R"({"colors": {"_TintColor": "red"}})", R"({"floats": [{"value": 1}]})",
                            R"({"shininess": 1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadAsset<Material>("Material", Json::parse(bad)), ContentError);
    }
}

}  // namespace
}  // namespace engine
