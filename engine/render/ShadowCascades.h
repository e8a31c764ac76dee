#pragma once
// ShadowCascades: where the shadow maps of the main directional light look. The camera's view from its
// near plane out to `distance` is cut into 1, 2 or 4 slices (at 1/3 of the distance for two; at 1/15,
// 1/5 and 7/15 for four, so the near slices get the finer texels), and each slice gets an orthographic
// view along the light that holds it:
//   CloseFit  the tightest box around the slice as seen from the light: sharpest, but it changes size and
//             place with every turn of the camera, so shadow edges crawl as the view moves;
//   StableFit a square around the slice's bounding sphere, its size fixed by the slice and its place
//             snapped to whole shadow-map texels: edges stand still while the camera turns or pans.
// Each box reaches `casterReach` metres further towards the light than the slice, so that things between
// the light and the view still cast into it. Pure maths; the GL renderer draws with it.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/QualitySettings.h"

namespace engine {

class Camera;

struct ShadowCascade {
    glm::mat4 worldToShadow{1.0f};  // world → clip space of the shadow map (x, y, z in −1..1)
    float nearDistance = 0.0f;      // the slice along the view direction (camera-space z)
    float farDistance = 0.0f;
    float texelSize = 0.0f;                  // world units per shadow-map texel
    std::array<glm::vec4, 6> slicePlanes{};  // the slice's view volume: inward normals, world space
};

class ShadowCascades {
public:
    static constexpr float kCasterReach = 150.0f;

    // Split distances of `count` slices (count is 1, 2 or 4; other counts are clamped to those) up to
    // `distance`: the far end of each slice.
    static std::vector<float> Splits(int count, float distance);

    // The slices of `camera`'s view (aspect = width / height of the picture) for a light shining along
    // `lightDirection`, each with a square map of `resolution` texels.
    static std::vector<ShadowCascade> Compute(const Camera& camera, float aspect, const Vector3& lightDirection,
                                              float distance, int count, ShadowProjection fit, int resolution,
                                              float casterReach = kCasterReach);

    // Whether something inside the world sphere (centre, radius) can throw a shadow into the cascade's
    // slice: it is inside the cascade's box and not wholly beyond a side of the slice that the light moves
    // away from (a shadow travels along the light, so it cannot come back in through such a side).
    static bool CastsInto(const ShadowCascade& cascade, const Vector3& lightDirection, const Vector3& centre,
                          float radius);

    // World → light space (x right, y up, z along the light) for a light shining along `direction`.
    static glm::mat4 LightView(const Vector3& direction);
};

}  // namespace engine
