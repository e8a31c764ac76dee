/*
 * Restores the scene-wide defaults and turns the current fog settings into a blend factor for a
 * distance.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/render/Material.h"

namespace engine {

// These values repeat the initialisers in the header, so change both together.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientIntensity = 1.0f;
    ambientMode = AmbientMode::Skybox;
    skybox = nullptr;
}

std::string RenderSettings::FogModeName(FogMode mode) {
    switch (mode) {
        case FogMode::Linear:
            return "Linear";
        case FogMode::Exponential:
            return "Exponential";
        case FogMode::ExponentialSquared:
            return "ExponentialSquared";
    }
    return "FogMode(" + std::to_string(static_cast<int>(mode)) + ")";
}

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With no distance to fade over, fog becomes a hard step at fogEndDistance, which also
            // avoids dividing by zero.
            if (span <= 0.0f) return d < fogEndDistance ? 1.0f : 0.0f;
            // From 100 to 300, a distance of 150 gives 150/200 = 0.75.
            return Mathf::Clamp01((fogEndDistance - d) / span);
        }
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared:
            // With density 0.01, distance 100 leaves about 0.37 and distance 200 about 0.02.
            return Mathf::Clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
    }
    return 1.0f;
}

}  // namespace engine
