#pragma once
// AmbientLightSettings: applies a scene's look once, before its first frame: the main camera's background
// colour and clear mode, the ambient intensity and colour, the colour and intensity of the light on the
// object named "Directional Light", and the fog switch, mode, distances and density (the fog colour is
// left alone). It logs the fog mode then in force ("Fog mode: Linear"). The skybox is replaced only in the
// skybox clear mode and only when `_skyboxMaterial` is set. A missing main camera or "Directional Light"
// is logged and that step skipped.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Material;
}

namespace kestrune {

class AmbientLightSettings : public engine::Component {
public:
    static constexpr const char* kDirectionalLightName = "Directional Light";

    float ambientIntensity = 1.0f;
    engine::Color backgroundColor = engine::Color::black;
    engine::Color lightDirectionalColor = engine::Color::white;
    float lightDirectionalIntensity = 1.0f;
    engine::Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool useFog = false;
    float fogStart = 100.0f;
    float fogEnd = 300.0f;

    void Start() override;

    static void Reflect(engine::ClassBuilder<AmbientLightSettings>& c);

private:
    engine::CameraClearFlags _backgroundType = engine::CameraClearFlags::SolidColor;
    engine::Ref<engine::Material> _skyboxMaterial;
    engine::FogMode _fogMode = engine::FogMode::Linear;
    float _fogDensity = 1.0f;
};

}  // namespace kestrune
