/*
 * Compute turns a camera and a light direction into one light-aligned orthographic matrix per
 * depth slice. For each slice end from Splits it takes the world corners from SliceCorners,
 * rotates them with LightView, fits a box and hands it to Ortho. The slice's planes are stored
 * beside the matrix, and CastsInto tests casters against both. No state is kept between calls, so
 * CastsInto needs the light direction that Compute was given.
 */
#include "engine/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Rounds down to a supported count: 3 becomes 2, 9 becomes 4, and 0 or a negative becomes 1.
int ClampCount(int count) { return count >= 4 ? 4 : count >= 2 ? 2 : 1; }

// The eight corners of the view between camera-space depths n and f, in world space.
std::array<glm::vec3, 8> SliceCorners(const Camera& camera, float aspect, float n, float f) {
    std::array<glm::vec3, 8> out{};
    const glm::mat4 toWorld = camera.cameraToWorldMatrix();
    int i = 0;
    for (float d : {n, f}) {
        float hh, hw;
        if (camera.orthographic) {
            hh = camera.orthographicSize;
        } else {
            // The half height grows with depth: a 90 degree lens at d = 10 gives 10 × tan(45°) =
            // 10. The clamp keeps the tangent finite and above zero.
            hh = d * std::tan(Mathf::Clamp(camera.fieldOfView, 1e-2f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        }
        hw = hh * aspect;
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f})
                out[static_cast<std::size_t>(i++)] = glm::vec3(toWorld * glm::vec4(sx * hw, sy * hh, d, 1.0f));
    }
    return out;
}

// Light space → shadow clip space for the box x0..x1, y0..y1, z0..z1.
glm::mat4 Ortho(float x0, float x1, float y0, float y1, float z0, float z1) {
    // glm indexes the column first, so m[3] is the translation. x0 lands on −1 and x1 on 1; a box
    // without extent would divide by zero.
    glm::mat4 m(1.0f);
    m[0][0] = 2.0f / (x1 - x0);
    m[1][1] = 2.0f / (y1 - y0);
    m[2][2] = 2.0f / (z1 - z0);
    m[3][0] = -(x1 + x0) / (x1 - x0);
    m[3][1] = -(y1 + y0) / (y1 - y0);
    m[3][2] = -(z1 + z0) / (z1 - z0);
    return m;
}

}  // namespace

std::vector<float> ShadowCascades::Splits(int count, float distance) {
    switch (ClampCount(count)) {
        case 4:
            return {distance / 15.0f, distance / 5.0f, distance * 7.0f / 15.0f, distance};
        case 2:
            return {distance / 3.0f, distance};
        default:
            return {distance};
    }
}

glm::mat4 ShadowCascades::LightView(const Vector3& direction) {
    glm::vec3 forward = glm::vec3(direction);
    if (glm::length(forward) < 1e-6f) forward = glm::vec3(0, -1, 0);
    forward = glm::normalize(forward);
    // A hint parallel to the light would give a zero cross product that cannot be normalised.
    // Straight down, the z hint yields right = (1, 0, 0) and up = (0, 0, 1).
    const glm::vec3 hint = std::fabs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Left-handed: right = up × forward.
    const glm::vec3 right = glm::normalize(glm::cross(hint, forward));
    const glm::vec3 up = glm::cross(forward, right);
    // The axes are the rows and there is no translation, so light space stays fixed to the world
    // origin. StableFit's texel grid relies on that.
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = right[c];
        m[c][1] = up[c];
        m[c][2] = forward[c];
    }
    return m;
}

std::vector<ShadowCascade> ShadowCascades::Compute(const Camera& camera, float aspect, const Vector3& lightDirection,
                                                   float distance, int count, ShadowProjection fit, int resolution,
                                                   float casterReach) {
    std::vector<ShadowCascade> out;
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    // The negated test also rejects a NaN distance; the caller then gets an empty list.
    if (!(distance > nearPlane) || resolution < 1) return out;
    const glm::mat4 light = LightView(lightDirection);
    const float texels = static_cast<float>(resolution);
    // The view's side planes, shared by every slice.
    const glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const glm::vec4 r0 = glm::row(viewProj, 0), r1 = glm::row(viewProj, 1), r3 = glm::row(viewProj, 3);
    // A visible point has −w <= x <= w and −w <= y <= w in clip space, so each of these sums is
    // positive on the inner side.
    const std::array<glm::vec4, 4> sides{r3 + r0, r3 - r0, r3 + r1, r3 - r1};
    const glm::vec3 eye = camera.transform()->position(), forward = camera.transform()->forward();
    float from = nearPlane;
    for (float to : Splits(count, distance)) {
        const auto corners = SliceCorners(camera, aspect, from, to);
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& c : corners) {
            const glm::vec3 p = glm::vec3(light * glm::vec4(c, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        ShadowCascade cascade;
        cascade.nearDistance = from;
        cascade.farDistance = to;
        // With unit normals a plane's value is a distance in world units, which CastsInto compares
        // with a radius.
        for (std::size_t i = 0; i < 4; ++i)
            cascade.slicePlanes[i] = sides[i] / std::max(glm::length(glm::vec3(sides[i])), 1e-12f);
        cascade.slicePlanes[4] = glm::vec4(forward, -glm::dot(forward, eye) - from);
        cascade.slicePlanes[5] = glm::vec4(-forward, glm::dot(forward, eye) + to);
        float x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y;
        if (fit == ShadowProjection::StableFit) {
            // The sphere through the slice depends only on its depths and the lens, not on where the camera
            // looks; its centre moves with the camera, so it is snapped to whole texels.
            glm::vec3 centre(0.0f);
            for (const glm::vec3& c : corners) centre += c;
            centre /= 8.0f;
            float radius = 0.0f;
            for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
            // Rounding up to sixteenths absorbs float noise that would otherwise alter the texel
            // size between frames: 10.01 becomes 10.0625.
            radius = std::ceil(radius * 16.0f) / 16.0f;
            const float texel = 2.0f * radius / texels;
            glm::vec3 lc = glm::vec3(light * glm::vec4(centre, 1.0f));
            lc.x = std::floor(lc.x / texel) * texel;
            lc.y = std::floor(lc.y / texel) * texel;
            x0 = lc.x - radius, x1 = lc.x + radius, y0 = lc.y - radius, y1 = lc.y + radius;
            lo.z = std::min(lo.z, lc.z - radius);
            hi.z = std::max(hi.z, lc.z + radius);
        }
        cascade.texelSize = std::max(x1 - x0, y1 - y0) / texels;
        // Light-space z grows along the light, so subtracting the reach extends the box back
        // towards the light.
        cascade.worldToShadow = Ortho(x0, x1, y0, y1, lo.z - casterReach, hi.z) * light;
        out.push_back(cascade);
        from = to;
    }
    return out;
}

bool ShadowCascades::CastsInto(const ShadowCascade& cascade, const Vector3& lightDirection, const Vector3& centre,
                               float radius) {
    const glm::mat4& m = cascade.worldToShadow;
    const glm::vec4 s = m * glm::vec4(glm::vec3(centre), 1.0f);
    // A row's length is the world-to-clip scale of that axis: in a box 64 wide, a radius of 4
    // becomes 4 × 2/64 = 0.125, so centres up to |x| = 1.125 pass.
    const float rx = radius * glm::length(glm::vec3(glm::row(m, 0)));
    const float ry = radius * glm::length(glm::vec3(glm::row(m, 1)));
    const float rz = radius * glm::length(glm::vec3(glm::row(m, 2)));
    if (std::fabs(s.x) > 1.0f + rx || std::fabs(s.y) > 1.0f + ry || s.z > 1.0f + rz || s.z < -1.0f - rz) return false;
    const glm::vec3 l = glm::vec3(lightDirection);
    // A sphere beyond a plane is dropped only if the light runs parallel to that plane or away
    // from its inner side; otherwise its shadow may still enter.
    for (const glm::vec4& p : cascade.slicePlanes)
        if (glm::dot(glm::vec3(p), l) <= 0.0f && glm::dot(glm::vec3(p), glm::vec3(centre)) + p.w < -radius)
            return false;
    return true;
}

}  // namespace engine
