/*
 * Runs the ambient settings, fire light, sun and cloud components frame by frame and compares the
 * render settings, lights and transforms they leave behind with values worked out by hand. The
 * fixture puts a main camera and a directional light into the fresh world first, because the
 * settings component looks both up. Tests then add the component under test, set its fields, and
 * step frames with a known time step. Expectations are read from the global RenderSettings, from
 * the objects themselves, or from the captured log.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "tests/view/scenery/SceneryTest.h"
#include "view/scenery/AmbientLightSettings.h"
#include "view/scenery/CloudsControl.h"
#include "view/scenery/FireLightControl.h"
#include "view/scenery/SunControl.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;
using engine::RenderSettings;
using engine::Vector3;

class LightingTest : public SceneryTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up resets the world, which would drop a camera or light
        // created before it.
        SceneryTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = engine::Camera::kMainCameraTag;
        camera = cam->AddComponent<engine::Camera>();
        // Starts on Skybox so that a later SolidColor can only come from the settings component.
        camera->clearFlags = engine::CameraClearFlags::Skybox;
        sun = GameObject::Create(AmbientLightSettings::kDirectionalLightName)->AddComponent<engine::Light>();
    }

    // The fields go in after AddComponent but before the next Frame, so a test must step a frame
    // before it looks for their effect.
    AmbientLightSettings* AddSettings(const Json& fields, TestRefs& refs) {
        auto* s = GameObject::Create("Scene")->AddComponent<AmbientLightSettings>();
        SetFields(s, fields, refs);
        return s;
    }
    AmbientLightSettings* AddSettings(const Json& fields) {
        TestRefs refs;
        return AddSettings(fields, refs);
    }

    // Both pointers refer to objects in the world and own nothing; after a World reset inside a
    // test they must not be used.
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};

TEST_F(LightingTest, AmbientSettingsApplyTheSceneLookOnce) {
    // A distinct colour set beforehand shows whether the component touches the fog colour when no
    // field asks for it.
    RenderSettings::fogColor = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
    AddSettings({{"useFog", true},
                 {"ambientIntensity", 0.6},
                 {"backgroundColor", "#102030"},
                 {"lightDirectionalColor", Json::array({1, 0.9, 0.8})},
                 {"lightDirectionalIntensity", 0.7},
                 {"ambientLight", Json::array({0.3, 0.3, 0.4})}});
    Frame();

    EXPECT_TRUE(RenderSettings::fog);
    // Mode, start, end and density are not among the fields given, so these four checks pin the
    // component's defaults.
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 100.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.g, 0.2f);  // left alone
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.6f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight.b, 0.4f);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    // The green byte of #102030 is 0x20, that is 32 / 255, about 0.1255.
    EXPECT_NEAR(camera->backgroundColor.g, 0x20 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sun->color.b, 0.8f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.7f);
    EXPECT_EQ(log->Count("Fog mode: Linear"), 1);

    // Overwrites an applied value: a component that applied its settings again in a later frame
    // would put 100 back.
    RenderSettings::fogStartDistance = 5.0f;
    Frames(3);  // nothing more after the first frame
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 5.0f);
}

TEST_F(LightingTest, FogModeAndDensityAreTakenAndLogged) {
    AddSettings({{"_fogMode", "ExponentialSquared"}, {"_fogDensity", 0.02}, {"fogStart", 10}, {"fogEnd", 50}});
    Frame();
    // No useFog was given, so fog stays off, yet the mode and distances are still written.
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 50.0f);
    EXPECT_TRUE(log->Contains("Fog mode: ExponentialSquared"));
}

TEST_F(LightingTest, SkyboxIsReplacedOnlyInSkyboxModeWithAMaterial) {
    engine::Material previous, own;
    struct Case {
        const char* mode;
        bool withMaterial;
        engine::Material* expected;
    };
    // The skybox changes only when the mode is Skybox and a material is set; the other three rows
    // must leave the previous one in place.
    const Case cases[] = {{"Skybox", true, &own},
                          {"Skybox", false, &previous},
                          {"SolidColor", true, &previous},
                          {"Depth", true, &previous}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.withMaterial ? " with material" : " without"));
        // Put back for each row, since the first row leaves its own material there.
        RenderSettings::skybox = &previous;
        TestRefs refs;
        refs.named["sky"] = &own;
        Json fields = {{"_backgroundType", c.mode}};
        if (c.withMaterial) fields["_skyboxMaterial"] = {{"node", "sky"}};
        AmbientLightSettings* s = AddSettings(fields, refs);
        Frame();
        EXPECT_EQ(RenderSettings::skybox.get(), c.expected);
        // Destroy only marks the object; the frame after it removes the old settings before the
        // next row adds its own.
        engine::Destroy(s->gameObject());
        Frame();
    }
}

TEST_F(LightingTest, MissingCameraOrLightIsReportedAndTheRestApplied) {
    // Drops the camera and light that SetUp made, while the log capture, which lives in the
    // fixture, keeps running.
    engine::World::Get().Reset();
    AddSettings({{"useFog", true}});
    Frame();
    EXPECT_TRUE(log->Contains("AmbientLightSettings: no main camera"));
    EXPECT_TRUE(log->Contains("AmbientLightSettings: no light on an object named 'Directional Light'"));
    EXPECT_TRUE(RenderSettings::fog);
}

TEST_F(LightingTest, FireLightsFlickerWithinTheirRangeAndOutOfStep) {
    // A fixed seed makes the flicker the same on each run, so the thresholds below cannot fail by
    // chance.
    engine::Random::InitState(5);
    auto* a = GameObject::Create("Fire A")->AddComponent<engine::Light>();
    a->gameObject()->AddComponent<FireLightControl>();
    auto* b = GameObject::Create("Fire B")->AddComponent<engine::Light>();
    b->gameObject()->AddComponent<FireLightControl>();
    Frame();
    // Starting values lie outside the allowed 1.5 to 2.5 on the far side, so the first sample
    // replaces both.
    float lo = 10.0f, hi = 0.0f;
    int apart = 0;
    for (int i = 0; i < 300; ++i) {
        Frame(1.0f / 60.0f);
        for (float v : {a->intensity, b->intensity}) {
            EXPECT_GE(v, 1.5f);
            EXPECT_LE(v, 2.5f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Adds 1 for a frame in which the two lights differ noticeably. Lights flickering in step
        // would leave the count at 0, while more than 100 of the 300 frames are required.
        apart += std::abs(a->intensity - b->intensity) > 0.01f;
    }
    EXPECT_GT(hi - lo, 0.1f);  // it does flicker
    EXPECT_GT(apart, 100);
}

TEST_F(LightingTest, FireLightWithoutALightSwitchesItselfOff) {
    auto* fire = GameObject::Create("Torch")->AddComponent<FireLightControl>();
    Frames(2);
    EXPECT_FALSE(fire->enabled());
    EXPECT_TRUE(log->Contains("FireLightControl on 'Torch': no Light on the object"));
}

TEST_F(LightingTest, NoiseIsSmoothRepeatableAndWithinZeroToOne) {
    float lo = 1.0f, hi = 0.0f;
    // The steps 0.37 and 0.29 make the samples fall mostly between whole coordinates, where the
    // noise varies.
    for (float x = 0.0f; x < 20.0f; x += 0.37f)
        for (float y = 0.0f; y < 20.0f; y += 0.29f) {
            const float n = FireLightControl::PerlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_EQ(n, FireLightControl::PerlinNoise(x, y));
            // A step of 0.001 may change the value by less than 0.01, so a jump at a cell border
            // would show up here.
            EXPECT_LT(std::abs(FireLightControl::PerlinNoise(x, y + 0.001f) - n), 0.01f);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.5f);
    EXPECT_FLOAT_EQ(FireLightControl::PerlinNoise(64999.0f, 3.0f), 0.5f);  // lattice points, even far out
}

TEST_F(LightingTest, SunTurnsAndCloudsMoveAboutTheirOwnAxes) {
    auto* still = GameObject::Create("Still sun")->AddComponent<SunControl>();
    // A tilted start makes turning about the object's own axes differ from turning about the
    // world's.
    const engine::Quaternion start = engine::Quaternion::Euler(30.0f, 10.0f, 0.0f);
    still->transform()->SetRotation(start);
    auto* sunTurn = GameObject::Create("Sun")->AddComponent<SunControl>();
    sunTurn->sunRotationSpeed_x = 10.0f;
    sunTurn->sunRotationSpeed_y = 20.0f;
    sunTurn->transform()->SetRotation(start);
    auto* clouds = GameObject::Create("Clouds")->AddComponent<CloudsControl>();
    clouds->cloudsMoveSpeed_x = 2.0f;
    clouds->cloudsMoveSpeed_z = 4.0f;
    clouds->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Frame(0.1f);  // starts and updates once

    EXPECT_LT(engine::Quaternion::Angle(still->transform()->rotation(), start), 0.01f);
    // In 0.1 s, speeds of 10 and 20 degrees per second give 1 and 2 degrees. Multiplying on the
    // right applies them about the object's own axes.
    const engine::Quaternion turned = start * engine::Quaternion::Euler(1.0f, 2.0f, 0.0f);
    EXPECT_LT(engine::Quaternion::Angle(sunTurn->transform()->rotation(), turned), 0.01f);
    // Speeds 2 and 4 over 0.1 s give 0.2 and 0.4 in local space. The 90 degree yaw swaps x and z,
    // up to sign, so movement along world axes would miss this point.
    const Vector3 moved = clouds->transform()->rotation() * Vector3(0.2f, 0.0f, 0.4f);
    const Vector3 p = clouds->transform()->position();
    EXPECT_NEAR(p.x, moved.x, 1e-4f);
    EXPECT_NEAR(p.z, moved.z, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace kestrune::testing
