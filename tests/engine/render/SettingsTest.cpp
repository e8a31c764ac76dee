/*
 * Checks the static quality and render settings and the ways to change them: presets, direct
 * writes, and a scene component that hands over its fields when it awakes. The settings are shared
 * by the whole process, so each test relies on the base fixture having put them back to their
 * defaults. The last test follows a light onto the render system's list and off it again.
 */
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSettingsSetter.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

TEST_F(RenderTest, QualityLevelsApplyTheirPresets) {
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    EXPECT_EQ(QualitySettings::shadowCascades, 1);
    EXPECT_EQ(QualitySettings::blendWeights, SkinWeights::TwoBones);

    QualitySettings::SetQualityLevel(2, false);  // the expensive values stay
    // Still the value from level 0, whereas the cascade count has moved from 1 to 4.
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    EXPECT_EQ(QualitySettings::shadowCascades, 4);

    QualitySettings::blendWeights = SkinWeights::OneBone;  // one value under two names
    EXPECT_EQ(QualitySettings::skinWeights, SkinWeights::OneBone);

    LogCapture log;
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    // A level out of range is clamped, not ignored: -1 moves the level from 2 to 0. Each such call
    // logs one line.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("no quality level 7"));
}

TEST_F(RenderTest, SceneSetterWritesRenderSettingsWhenItAwakes) {
    GameObject* go = GameObject::Create("Scene settings");
    // Kept inactive so that the fields can be filled before Awake, which is when they are handed
    // over.
    go->SetActive(false);
    auto* setter = go->AddComponent<RenderSettingsSetter>();
    NoReferences ctx;
    const ClassInfo* info = Registry::Find("RenderSettingsSetter");
    info->FindField("fog")->read(setter, Json(true), ctx);
    info->FindField("fogMode")->read(setter, Json("Linear"), ctx);
    info->FindField("fogStartDistance")->read(setter, Json(100), ctx);
    info->FindField("fogEndDistance")->read(setter, Json(300), ctx);
    EXPECT_THROW(info->FindField("fogMode")->read(setter, Json("Thick"), ctx), ContentError);
    // Reading content fills only the component; the global settings do not change until the object
    // is activated.
    EXPECT_FALSE(RenderSettings::fog);

    go->SetActive(true);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    EXPECT_EQ(RenderSettings::FogModeName(RenderSettings::fogMode), "Linear");
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(50.0f), 1.0f);
    // The factor is (300 - distance) / (300 - 100), held between 0 and 1: 200 gives 0.5, 50 would
    // give 1.25 and becomes 1, and 400 would give -0.5 and becomes 0. A factor of 1 means no fog,
    // which is also the answer when fog is off.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(200.0f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(400.0f), 0.0f);
    RenderSettings::fog = false;
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(400.0f), 1.0f);
}

TEST_F(RenderTest, LightsAreListedWhileEnabled) {
    GameObject* go = GameObject::Create("Directional Light");
    auto* light = go->AddComponent<Light>();
    NoReferences ctx;
    // Content calls the field "lightType", while the member it fills is type.
    Registry::Find("Light")->FindField("lightType")->read(light, Json("Directional"), ctx);
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_EQ(RenderSystem::Get().lights(), std::vector<Light*>{light});
    light->SetEnabled(false);
    EXPECT_TRUE(RenderSystem::Get().lights().empty());
}

}  // namespace
}  // namespace engine
