#pragma once
// RenderSettings: the scene-wide look, one set for the whole process: fog, ambient light and the
// skybox. A scene sets them at load with a RenderSettingsSetter component; anything else may change
// them at any time. Reset() restores the defaults below (tests; scenes that want a clean start).
// Fog: Linear fades between fogStartDistance and fogEndDistance; Exponential uses exp(−density × d) and
// ExponentialSquared exp(−(density × d)²).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Skybox: ambient light from the sky; Trilight: sky, equator and ground colours; Flat: ambientLight only.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline Ref<Material> skybox;

    static void Reset();
    // "Linear", "Exponential" or "ExponentialSquared".
    static std::string FogModeName(FogMode mode);
    // The fraction of a surface's own colour left at distance d (1: no fog), from the settings above.
    static float FogFactor(float distance);
};

}  // namespace engine
