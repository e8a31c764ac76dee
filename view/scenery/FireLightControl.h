#pragma once
// FireLightControl: flickers the light on its own object like fire. Each frame the intensity is
// lerp(minIntensity, maxIntensity, n) with n = PerlinNoise(noiseSeed, game time), clamped to 0..1; every
// fire draws its own seed (0 … 65000) at its first frame, so neighbouring fires flicker out of step.
// Without a light on its object it logs an error and switches itself off.
#include "engine/core/Component.h"

namespace engine {
class Light;
}

namespace kestrune {

class FireLightControl : public engine::Component {
public:
    static constexpr float kMaxSeed = 65000.0f;

    float minIntensity = 1.5f;
    float maxIntensity = 2.5f;

    void Start() override;
    void Update() override;

    // Smooth 2D gradient noise, about 0..1 (0.5 on the integer lattice), continuous in both arguments and
    // the same for the same arguments; values may stray slightly outside 0..1.
    static float PerlinNoise(float x, float y);

    static void Reflect(engine::ClassBuilder<FireLightControl>& c);

private:
    engine::Ref<engine::Light> fireLight;
    float noiseSeed = 0.0f;
};

}  // namespace kestrune
