/*
 * Drives TerrainVisuals through whole frames in a test world and checks what it leaves behind:
 * materials, fog, the theme, the turn of the terrain and the obstacle generator. A test spawns or
 * builds a ground, runs frames so that the component does its work, then reads shared state such
 * as GameModel, RenderSettings and the generator found by name. That state outlives a single
 * ground, so loops over several cases reset the world after each one.
 */
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/view/scenery/SceneryTest.h"
#include "view/scenery/ObstacleGeneratorRoot.h"
#include "view/scenery/ObstaclesGenerator.h"
#include "view/scenery/TerrainVisuals.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Material;
using engine::Vector3;

class TerrainVisualsTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        // Seeded after the base set-up, so that draws from the engine's generator repeat from run
        // to run.
        engine::Random::InitState(77);
    }

    // As a scene places it: with the template's own pose (its root is turned so that its z axis points up).
    static GameObject* SpawnGround() { return engine::Instantiate(engine::ResourceStore::LoadTemplate("Game/Ground")); }

    static GameObject* Generator() { return GameObject::Find(TerrainVisuals::kGeneratorName); }

    // Instance ids tell whether the very same objects are still there, which equal positions could
    // not. Obstacles already marked for destruction are left out, as they may still hang under
    // their row.
    static std::set<std::int64_t> ObstacleIds(const GameObject* generator) {
        std::set<std::int64_t> ids;
        for (ObstaclesGenerator* row : generator->GetComponentsInChildren<ObstaclesGenerator>())
            for (engine::Transform* t : row->transform()->children())
                if (!t->gameObject()->isPendingDestroy()) ids.insert(t->gameObject()->GetInstanceID());
        return ids;
    }

    // A scene change as the level flow makes it: everything but the kept objects goes.
    static void NextScene() {
        engine::SceneManager::LoadScene("Next");
        Frame();
    }
};

TEST_F(TerrainVisualsTest, GroundGetsTheCityStyleFogColourAndTint) {
    GameModel::SetLevel(3);
    // Switched on first, so that the check below proves the ground turned it off.
    engine::RenderSettings::fog = true;
    GameObject* ground = SpawnGround();
    ASSERT_NE(ground, nullptr);
    Frame();

    EXPECT_EQ(GameModel::CurrentTheme, TerrainTheme::CityZombies);
    EXPECT_FALSE(engine::RenderSettings::fog);
    auto* city = engine::ResourceStore::LoadAsset<Material>("Materials/GroundCityZombies");
    auto* surface = ground->transform()->Find("Surface")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(surface->sharedMaterial.get(), city);
    const engine::Color fog = engine::RenderSettings::fogColor;
    // The tolerance is far below one byte step (1/255 is about 0.0039), so a channel of 0x6A or
    // 0x6C would fail.
    EXPECT_NEAR(fog.r, 0x6B / 255.0f, 1e-4f);
    EXPECT_NEAR(fog.g, 0x6F / 255.0f, 1e-4f);
    EXPECT_NEAR(fog.b, 0x73 / 255.0f, 1e-4f);
    auto* tint = engine::ResourceStore::LoadAsset<Material>("Materials/GroundTint");
    for (const char* property : {"_Color", "_TintColor"}) {
        const engine::Color c = tint->GetColor(property);
        EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f) << property;
    }
    EXPECT_TRUE(log->Contains("GameModel.Level = 3"));
}

TEST_F(TerrainVisualsTest, TerrainTurnsFromLevelFiveOnly) {
    // Levels 4 and 5 sit on either side of the threshold; 12 shows that the turn is not special to
    // level 5.
    for (int level : {4, 5, 12}) {
        SCOPED_TRACE(level);
        GameModel::SetLevel(level);
        GameObject* extra = GameObject::Create("Extra terrain");
        GameObject* ground = SpawnGround();
        auto* visuals = ground->GetComponent<TerrainVisuals>();
        TestRefs refs;
        refs.named["extra"] = extra;
        SetFields(visuals, {{"_additionalTerrains", Json::array({{{"node", "extra"}}})}}, refs);
        // Taken before the first frame, because the template's root is already turned and the
        // expected result builds on that pose.
        const engine::Quaternion groundBefore = ground->transform()->rotation();
        Frame();

        const float angle = TerrainVisuals::terrainAngle;
        // The angle must be a whole number of degrees from 0 to 359, at level 4 too, where it is
        // not applied.
        EXPECT_EQ(angle, std::floor(angle));
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
        const float expected = level >= 5 ? angle : 0.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, expected);
        // Multiplying on the right turns the ground about its own z axis. The extra terrain starts
        // unrotated, so its result is the turn alone.
        EXPECT_LT(engine::Quaternion::Angle(ground->transform()->rotation(), groundBefore * turn), 0.01f);
        EXPECT_LT(engine::Quaternion::Angle(extra->transform()->rotation(), turn), 0.01f);
        // The ground's own z axis points up, so it spins flat on the field.
        EXPECT_NEAR(ground->transform()->forward().y, 1.0f, 1e-4f);
        engine::World::Get().Reset();
    }
}

TEST_F(TerrainVisualsTest, ObstacleGeneratorIsKeptOnlyForTheCurrentTheme) {
    struct Case {
        const char* name;
        bool existing;
        bool withRoot;
        TerrainTheme theme;
        bool kept;
    };
    const Case cases[] = {
        {"none yet", false, false, TerrainTheme::Forest, false},
        {"made for another theme", true, true, TerrainTheme::Forest, false},
        {"without a generator root", true, false, TerrainTheme::Forest, false},
        {"made for the city", true, true, TerrainTheme::CityZombies, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Ref reads as empty once its object is destroyed, which a raw pointer could not show.
        engine::Ref<GameObject> old;
        if (c.existing) {
            old = GameObject::Create(TerrainVisuals::kGeneratorName);
            if (c.withRoot) old->AddComponent<ObstacleGeneratorRoot>()->BackgroundType = c.theme;
        }
        SpawnGround();
        Frames(3);
        GameObject* now = Generator();
        ASSERT_NE(now, nullptr);
        // With no earlier generator, old is null and the new one is not, so the comparison gives
        // false, as that case expects.
        EXPECT_EQ(now == old.get(), c.kept);
        EXPECT_EQ(static_cast<bool>(old), c.kept);  // a replaced one is destroyed
        // The kept generator was created bare by this test, so only a newly made one is asked for
        // its theme and obstacles.
        if (!c.kept) {
            ASSERT_NE(now->GetComponent<ObstacleGeneratorRoot>(), nullptr);
            EXPECT_EQ(now->GetComponent<ObstacleGeneratorRoot>()->BackgroundType, TerrainTheme::CityZombies);
            EXPECT_FALSE(ObstacleIds(now).empty());
        }
        // Without this the next case would find this one's generator by name.
        engine::World::Get().Reset();
    }
}

TEST_F(TerrainVisualsTest, ReplayedLevelMeetsTheSameObstaclesAndANewLevelANewLayout) {
    GameModel::SetLevel(6);
    SpawnGround();
    Frames(10);  // laid, and the overlap clean-ups have settled
    engine::Ref<GameObject> generator = Generator();
    ASSERT_TRUE(generator);
    const auto first = ObstacleIds(generator.get());
    // Guards the comparisons below, which two empty sets would pass.
    ASSERT_GT(first.size(), 50u);

    NextScene();  // the same level again
    SpawnGround();
    Frames(10);
    EXPECT_EQ(Generator(), generator.get());
    // Equal ids mean the obstacles themselves survived the scene change, not that a matching
    // layout was built again.
    EXPECT_EQ(ObstacleIds(generator.get()), first);

    GameModel::SetLevel(7);
    NextScene();
    SpawnGround();
    Frames(10);
    EXPECT_EQ(Generator(), generator.get());
    const auto third = ObstacleIds(generator.get());
    EXPECT_GT(third.size(), 50u);
    // The generator object stays, but none of its obstacles may be left over from level 6.
    for (std::int64_t id : third) EXPECT_EQ(first.count(id), 0u);
}

TEST_F(TerrainVisualsTest, ShortGroundArraysAreReportedNotFatal) {
    GameObject* ground = GameObject::Create("Bare ground");
    auto* visuals = ground->AddComponent<TerrainVisuals>();
    // One fog colour is too few for style 2, and the material lists stay unfilled, hence the
    // counts 1 and 0 in the messages.
    SetFields(visuals, {{"_fogColors", Json::array({"#FF0000"})}});
    const engine::Color fogBefore = engine::RenderSettings::fogColor;
    Frames(2);
    EXPECT_TRUE(log->Contains("TerrainVisuals on 'Bare ground': no ground material to tint"));
    EXPECT_TRUE(log->Contains("TerrainVisuals on 'Bare ground': no ground material for style 2 (0 given)"));
    EXPECT_TRUE(log->Contains("TerrainVisuals on 'Bare ground': no fog colour for style 2 (1 given)"));
    // The only colour given is pure red, so falling back on it would show in this channel unless
    // red was already full.
    EXPECT_EQ(engine::RenderSettings::fogColor.r, fogBefore.r);
    EXPECT_EQ(GameModel::CurrentTheme, TerrainTheme::CityZombies);
    EXPECT_NE(Generator(), nullptr);  // the rest of the set-up still ran
}

}  // namespace
}  // namespace kestrune::testing
