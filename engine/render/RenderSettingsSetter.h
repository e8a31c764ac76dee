#pragma once
// RenderSettingsSetter: a scene's render settings, written to RenderSettings when the component awakes
// (as its scene loads). Every field has RenderSettings' default and is always applied:
//   {"type": "RenderSettingsSetter", "fog": true, "fogMode": "Linear", "fogColor": [0.6, 0.7, 0.8],
//    "fogStartDistance": 100, "fogEndDistance": 300, "fogDensity": 0.01, "ambientLight": [0.3, 0.3, 0.3],
//    "ambientIntensity": 1, "ambientMode": "Flat", "skybox": {"asset": "Sky"}}
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderSettingsSetter : public Component {
public:
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Ref<Material> skybox;

    void Apply() const;
    void Awake() override { Apply(); }

    static void Reflect(ClassBuilder<RenderSettingsSetter>& c);
};

}  // namespace engine
