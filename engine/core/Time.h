#pragma once
// The engine clock. The frame loop writes these once per frame; game code reads them and sets timeScale.
namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;  // unscaled frame time (capped) × timeScale
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;  // scaled seconds since the start
    static inline float unscaledTime = 0.0f;
    static inline float timeSinceLevelLoad = 0.0f;  // scaled seconds since the active scene was loaded
    static inline float realtimeSinceStartup = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;  // one physics step, in scaled seconds
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
};

}  // namespace engine
