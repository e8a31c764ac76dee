// The moving scenery of the shipped content acts where a player meets it: the map's zones, both outros,
// the battle's camera rig and the props of the battlefield's backgrounds. Each case loads a scene (or
// places a template) as the game does, runs it for a while and looks at what the component changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "model/GameModel.h"
#include "view/camera/CameraAspect.h"
#include "view/camera/CameraControl.h"
#include "view/camera/SmoothCameraOrbit.h"
#include "view/scenery/CloudsControl.h"
#include "view/scenery/SunControl.h"
#include "view/small/AnimatedSprite.h"
#include "view/small/Billboard.h"
#include "view/small/BillboardA.h"
#include "view/small/LateRotate.h"
#include "view/small/MoveTransform.h"
#include "view/small/MoveTransformForward.h"
#include "view/small/RandomFlipX.h"
#include "view/small/RandomTranslateY.h"
#include "view/small/RotateOnStart.h"
#include "view/small/RotateTransformLocal.h"
#include "view/small/SimpleRotation.h"
#include "view/small/SortingOrderScript.h"
#include "view/small/WaterFade.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kDt);
}

template <class T>
std::vector<T*> All() {
    return engine::FindObjectsOfType<T>();
}

// The local pose of every object that carries T, taken before its first frame.
template <class T>
std::vector<std::pair<T*, glm::mat4>> Poses() {
    std::vector<std::pair<T*, glm::mat4>> out;
    for (T* c : All<T>()) out.emplace_back(c, c->transform()->localToWorldMatrix());
    return out;
}

struct Case {
    const char* name;
    const char* scene;   // loaded through the scene manager, or
    const char* placed;  // a template placed at the origin of an empty world
    int level;           // the stored "LEVEL" (the map opens this zone)
    int frames;          // frames run
    // Runs before the first frame and returns the check to make after the frames.
    std::function<std::function<void()>()> arrange;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Counts the objects of T whose world pose changed over the run, and how many there were. `settle` frames
// run first, for objects that their scene spawns at its start (the map's zone).
template <class T>
std::function<std::function<void()>()> Moves(int atLeast = 1, int settle = 0) {
    return [atLeast, settle] {
        Frames(settle);
        auto before = Poses<T>();
        return [before, atLeast] {
            ASSERT_FALSE(before.empty()) << "no object carries the component";
            int moved = 0;
            for (auto& [c, m] : before) {
                const glm::mat4 now = c->transform()->localToWorldMatrix();
                float diff = 0.0f;
                for (int k = 0; k < 16; ++k) diff = std::max(diff, std::fabs(now[k / 4][k % 4] - m[k / 4][k % 4]));
                if (diff > 1e-3f) ++moved;
            }
            EXPECT_GE(moved, std::min<int>(atLeast, static_cast<int>(before.size()))) << "of " << before.size();
        };
    };
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // The map: pennants ripple and stream either way, glints pulse on the lakes, windmills turn.
        {"MapPennantsRippleAndStreamBothWays", "Map", nullptr, 0, 120,
         [] {
             return [] {
                 auto anims = All<AnimatedSprite>();
                 ASSERT_GE(anims.size(), 7u);
                 int changed = 0, left = 0;
                 for (AnimatedSprite* a : anims) {
                     changed += a->currentIndex != 0 || a->timer > 0.0f;
                     left += a->transform()->localScale().x < 0.0f;
                 }
                 EXPECT_EQ(changed, static_cast<int>(anims.size()));
                 EXPECT_EQ(All<RandomFlipX>().size(), anims.size());
                 EXPECT_GT(left, 0) << "no pennant was flipped";
                 EXPECT_LT(left, static_cast<int>(anims.size())) << "every pennant was flipped";
             };
         }},
        {"MapLakeGlintsPulse", "Map", nullptr, 0, 40,
         [] {
             return [] {
                 ASSERT_EQ(All<WaterFade>().size(), 1u);
                 auto* glints = engine::ResourceStore::LoadAsset<engine::Material>("Materials/Map/Zone0Glints");
                 ASSERT_NE(glints, nullptr);
                 // Faded in from 0 at 0.45 a second for 40 frames.
                 EXPECT_NEAR(glints->color.a, 0.45f * 40 * kDt, 0.02f);
             };
         }},
        {"MapWindmillsTurn", "Map", nullptr, 0, 30, Moves<RotateTransformLocal>(2, 1)},
        // The first outro: the camera circles the castle by itself, the sun climbs, clouds drift, birds
        // fly across, haystacks and trees take their own headings.
        {"SunriseCameraCirclesTheCastle", "Outro0", nullptr, 1, 180,
         [] {
             auto* orbit = All<SmoothCameraOrbit>().empty() ? nullptr : All<SmoothCameraOrbit>()[0];
             EXPECT_NE(orbit, nullptr);
             const Vector3 start = orbit ? orbit->transform()->position() : Vector3::zero;
             return [orbit, start] {
                 ASSERT_NE(orbit, nullptr);
                 ASSERT_TRUE(orbit->target);
                 EXPECT_EQ(orbit->target->gameObject()->name, "Focus");
                 const Vector3 focus = orbit->target->position();
                 const Vector3 now = orbit->transform()->position();
                 EXPECT_GT(orbit->xDeg, 0.5f) << "the camera did not start circling";
                 EXPECT_NEAR(Vector3::Distance(now, focus), Vector3::Distance(start, focus), 0.5f);
                 EXPECT_GT(Vector3::Distance(now, start), 0.3f);
                 EXPECT_EQ(engine::Camera::main()->gameObject(), orbit->gameObject());
             };
         }},
        {"SunriseSunClimbs", "Outro0", nullptr, 1, 120,
         [] {
             auto suns = All<SunControl>();
             EXPECT_EQ(suns.size(), 1u);
             GameObject* light = GameObject::Find("Directional Light");
             EXPECT_NE(light, nullptr);
             const float before = light ? light->transform()->forward().y : 0.0f;
             return [light, before] {
                 ASSERT_NE(light, nullptr);
                 // The light shines down from the sun, more steeply as it climbs.
                 EXPECT_LT(light->transform()->forward().y, before - 0.01f);
             };
         }},
        {"SunriseCloudsDrift", "Outro0", nullptr, 1, 60, Moves<CloudsControl>()},
        {"SunriseCloudsTakeTheirOwnHeights", "Outro0", nullptr, 1, 1,
         [] {
             return [] {
                 auto clouds = All<RandomTranslateY>();
                 ASSERT_GE(clouds.size(), 10u);
                 float lo = 1e9f, hi = -1e9f;
                 for (auto* c : clouds) {
                     if (c->transform()->parent()->gameObject()->name != "Clouds") continue;
                     lo = std::min(lo, c->transform()->localPosition().y);
                     hi = std::max(hi, c->transform()->localPosition().y);
                 }
                 EXPECT_GE(lo, 0.0f);
                 EXPECT_LE(hi, 24.0f);
                 EXPECT_GT(hi - lo, 1.0f);
             };
         }},
        {"SunriseBirdsFlyAcross", "Outro0", nullptr, 1, 60,
         [] {
             auto movers = All<MoveTransform>();
             EXPECT_EQ(movers.size(), 1u);
             EXPECT_EQ(All<MoveTransformForward>().size(), 1u);
             const Vector3 start = movers.empty() ? Vector3::zero : movers[0]->transform()->position();
             return [movers, start] {
                 ASSERT_EQ(movers.size(), 1u);
                 EXPECT_NEAR(movers[0]->transform()->position().x - start.x, 6.0f * 60 * kDt, 0.05f);
             };
         }},
        {"SunrisePropsTakeTheirOwnHeadings", "Outro0", nullptr, 1, 1, Moves<RotateOnStart>(2)},
        {"SunriseSpritesFaceTheCamera", "Outro0", nullptr, 1, 30,
         [] {
             return [] {
                 const Vector3 eye = engine::Camera::main()->transform()->position();
                 auto sprites = All<BillboardA>();
                 ASSERT_GE(sprites.size(), 30u);
                 for (auto* b : sprites) {
                     const Vector3 to = (eye - b->transform()->position()).normalized();
                     EXPECT_GT(Vector3::Dot(b->transform()->forward(), to), 0.999f) << b->gameObject()->name;
                     EXPECT_GT(b->transform()->up().y, 0.0f) << b->gameObject()->name;
                 }
             };
         }},
        {"SunriseCloudPuffsSortAlongX", "Outro0", nullptr, 1, 30,
         [] {
             return [] {
                 auto puffs = All<SortingOrderScript>();
                 ASSERT_GE(puffs.size(), 30u);
                 for (auto* p : puffs) {
                     ASSERT_TRUE(p->spriteRenderer);
                     EXPECT_EQ(p->spriteRenderer->sortingOrder,
                               10 + static_cast<int>(std::trunc(p->transform()->position().x)));
                 }
             };
         }},
        // The second outro: the camera glides towards the castle; the stars are glints turned to it.
        {"NightCameraGlidesForward", "Outro1", nullptr, 1, 120,
         [] {
             auto cams = All<CameraControl>();
             EXPECT_EQ(cams.size(), 1u);
             const Vector3 start = cams.empty() ? Vector3::zero : cams[0]->transform()->position();
             return [cams, start] {
                 ASSERT_EQ(cams.size(), 1u);
                 const Vector3 moved = cams[0]->transform()->position() - start;
                 EXPECT_NEAR(Vector3::Dot(moved, cams[0]->transform()->forward()), 1.8f * 120 * kDt, 0.05f);
                 EXPECT_NEAR(Vector3::Dot(moved, cams[0]->transform()->right()), 1.2f * 120 * kDt, 0.05f);
             };
         }},
        {"NightStarsAreGlintsTurnedAfterFacingTheCamera", "Outro1", nullptr, 1, 10,
         [] {
             return [] {
                 auto stars = All<LateRotate>();
                 ASSERT_GE(stars.size(), 50u);
                 const Vector3 eye = engine::Camera::main()->transform()->position();
                 for (auto* s : stars) {
                     ASSERT_NE(s->GetComponent<Billboard>(), nullptr);
                     const Transform* t = s->transform();
                     const Vector3 to = (eye - t->position()).normalized();
                     EXPECT_GT(Vector3::Dot(t->forward(), to), 0.999f);
                     // Facing the camera with the world's down as the up hint, then an eighth of a turn
                     // about its own axis: the same eighth at every frame, not one more each frame.
                     const Vector3 down = Vector3::ProjectOnPlane(Vector3::down, t->forward()).normalized();
                     EXPECT_NEAR(Vector3::Angle(t->up(), down), 45.0f, 1.0f) << s->gameObject()->name;
                 }
             };
         }},
        {"NightMoonDrifts", "Outro1", nullptr, 1, 60, Moves<SunControl>()},
        // The battlefield: alien crystals turn, haystacks and cacti take their own headings.
        {"AlienCrystalsTurn", nullptr, "Backgrounds/Background24", 1, 30, Moves<SimpleRotation>(3)},
        {"GreenHaystacksTakeTheirOwnHeadings", nullptr, "Backgrounds/Background0", 1, 1, Moves<RotateOnStart>(2)},
    };
    return cases;
}

class ShippedScenery : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(7);
        GameModel::ResetProcessState();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    }
    void TearDown() override {
        engine::SceneManager::ResetState();
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        engine::ResourceStore::Clear();
        engine::PlayerPrefs::Close();
    }
};

TEST_P(ShippedScenery, Acts) {
    const Case& c = GetParam();
    engine::PlayerPrefs::SetInt("LEVEL", c.level);
    engine::PlayerPrefs::SetInt("AGREED_START_POLICY", 1);
    if (c.scene) {
        engine::SceneManager::LoadScene(c.scene);
        engine::World::Get().LoadPendingScene();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name, c.scene) << "the scene does not load";
    } else {
        GameObject* prototype = engine::ResourceStore::LoadTemplate(c.placed);
        ASSERT_NE(prototype, nullptr);
        ASSERT_NE(engine::Instantiate(prototype), nullptr);
    }
    std::function<void()> check = c.arrange();
    Frames(c.frames);
    check();
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScenery, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The battle camera's rig stands at its wide position on a wide screen and at its narrow one otherwise,
// and on both the main camera is where the pan markers and the rest of the battle expect it.
TEST(ShippedBattleCamera, RigTakesThePositionOfTheScreensAspect) {
    struct Shape {
        int w, h;
        bool wide;
    };
    for (const Shape& s :
         {Shape{1280, 720, true}, Shape{1600, 1066, true}, Shape{1024, 768, false}, Shape{720, 1280, false}}) {
        engine::World::Get().Reset();
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        engine::PlayerPrefs::OpenInMemory();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
        engine::Screen::width = s.w;
        engine::Screen::height = s.h;
        GameObject* rig = engine::Instantiate(engine::ResourceStore::LoadTemplate("Game/CameraRig"));
        ASSERT_NE(rig, nullptr);
        Frames(1);
        auto aspects = All<CameraAspect>();
        ASSERT_EQ(aspects.size(), 1u);
        const Vector3 local = aspects[0]->transform()->localPosition();
        const Vector3 expected = s.wide ? aspects[0]->widePosition : aspects[0]->narrowPosition;
        EXPECT_LT(Vector3::Distance(local, expected), 1e-4f) << s.w << "x" << s.h;
        const Vector3 cam = engine::Camera::main()->transform()->position();
        if (s.wide) {
            EXPECT_NEAR(cam.x, -540.0f, 1e-3f);
            EXPECT_NEAR(cam.y, 16.0f, 1e-3f);
            EXPECT_NEAR(cam.z, -16.0f, 1e-3f);
        } else {
            EXPECT_GT(cam.y, 20.0f) << "a narrow screen lifts the camera";
            EXPECT_LT(cam.z, -20.0f) << "and pulls it back";
        }
        engine::SceneManager::ResetState();
        engine::World::Get().Reset();
        engine::ResourceStore::Clear();
        engine::PlayerPrefs::Close();
    }
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

}  // namespace
}  // namespace kestrune::test
