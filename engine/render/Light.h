#pragma once
// Light: a directional light (shines along the object's forward, everywhere), a point light (all
// around, fading out at `range`) or a spot light (a cone of `spotAngle` degrees about forward, up to
// `range`). Content fields: "type", "color", "intensity", "range", "spotAngle", "shadows",
// "shadowStrength". Enabled lights on active objects are listed by RenderSystem.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Light>& c);
};

}  // namespace engine
