/*
 * Drives a light's intensity from a smooth noise curve, so the brightness wanders instead of
 * jumping. Start finds the light and draws a seed; Update then reads the noise at a fixed x, the
 * seed, and a y that follows game time, walking a straight line through the 2D field. The noise
 * keeps no state: Gradient hashes a grid corner into a direction, and PerlinNoise blends the four
 * corners around the point.
 */
#include "view/scenery/FireLightControl.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace kestrune {

namespace {

// A fixed pseudo-random gradient per lattice point (integer hash, no table), one of eight directions.
engine::Vector2 Gradient(std::int32_t ix, std::int32_t iy) {
    // Unsigned arithmetic lets the products wrap with defined results, also for negative
    // coordinates. The shifts below mix high bits down, since the lowest three bits pick the
    // direction.
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x8da6b343u ^ static_cast<std::uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    static const engine::Vector2 kDirections[8] = {{1, 0},
                                                   {-1, 0},
                                                   {0, 1},
                                                   {0, -1},
                                                   {0.7071f, 0.7071f},
                                                   {-0.7071f, 0.7071f},
                                                   {0.7071f, -0.7071f},
                                                   {-0.7071f, -0.7071f}};
    return kDirections[h & 7u];
}

// Eases from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease;
// Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float FireLightControl::PerlinNoise(float x, float y) {
    // Floor, unlike a plain cast, keeps the offset within the cell for negative input: -0.25 gives
    // cell -1 and offset 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const float dx = x - fx, dy = y - fy;
    // Dot product of the corner's gradient with the offset from that corner; it is zero at the
    // corner itself.
    auto corner = [&](std::int32_t cx, std::int32_t cy) {
        const engine::Vector2 g = Gradient(ix + cx, iy + cy);
        return g.x * (dx - static_cast<float>(cx)) + g.y * (dy - static_cast<float>(cy));
    };
    const float u = Fade(dx), v = Fade(dy);
    const float bottom = engine::Mathf::LerpUnclamped(corner(0, 0), corner(1, 0), u);
    const float top = engine::Mathf::LerpUnclamped(corner(0, 1), corner(1, 1), u);
    // The raw value lies within about ±0.71; spread it over 0..1 around 0.5.
    return 0.5f + 0.7f * engine::Mathf::LerpUnclamped(bottom, top, v);
}

void FireLightControl::Start() {
    fireLight = GetComponent<engine::Light>();
    noiseSeed = engine::Random::Range(0.0f, kMaxSeed);
    if (!fireLight) {
        engine::Debug::LogErrorf("FireLightControl on '{}': no Light on the object, flicker off", gameObject()->name);
        SetEnabled(false);
    }
}

void FireLightControl::Update() {
    if (!fireLight) return;
    // With the default limits, n of 0.5 gives an intensity of 2.0.
    const float n = engine::Mathf::Clamp01(PerlinNoise(noiseSeed, engine::Time::time));
    fireLight->intensity = engine::Mathf::Lerp(minIntensity, maxIntensity, n);
}

void FireLightControl::Reflect(engine::ClassBuilder<FireLightControl>& c) {
    c.Field("minIntensity", &FireLightControl::minIntensity).Field("maxIntensity", &FireLightControl::maxIntensity);
}

}  // namespace kestrune
