/*
 * Projects a mesh flat into a rectangle as a list of shaded, sorted triangles. Faces poses the
 * vertices relative to this object, finds one scale that fits them, then lights and culls each
 * triangle before sorting by depth. Nothing is cached, so each call sees the current pose, mesh
 * and material.
 */
#include "engine/ui/ModelImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Towards the light, in the view's space (the viewer looks along +z).
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.45f, 0.6f, -0.65f));
constexpr float kAmbient = 0.45f;
}  // namespace

std::vector<ModelImage::Face> ModelImage::Faces(const Rect& screen) const {
    std::vector<Face> out;
    const Renderer* r = model.get();
    const auto* filter = r ? r->GetComponent<MeshFilter>() : nullptr;
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->vertexCount() == 0 || screen.width <= 0.0f || screen.height <= 0.0f) return out;

    // The model's pose in this object's space, without the translation: it is centred in the rectangle.
    const glm::mat3 pose =
        glm::mat3(transform()->worldToLocalMatrix()) * glm::mat3(r->transform()->localToWorldMatrix());
    // The inverse transpose keeps normals perpendicular to their faces when the pose scales
    // unevenly.
    const glm::mat3 normalPose = glm::transpose(glm::inverse(pose));
    const Vector3 mc = mesh->bounds().center;
    const glm::vec3 centre = pose * glm::vec3(mc.x, mc.y, mc.z);

    std::vector<glm::vec3> points;
    points.reserve(mesh->vertices().size());
    // `across` is the largest distance from the vertical axis, not the largest x, which is why
    // turning about that axis leaves the scale alone.
    float across = 0.0f, along = 0.0f;
    for (const Vector3& v : mesh->vertices()) {
        const glm::vec3 p = pose * glm::vec3(v.x, v.y, v.z) - centre;
        across = std::max(across, std::sqrt(p.x * p.x + p.z * p.z));
        along = std::max(along, std::abs(p.y));
        points.push_back(p);
    }
    // The tighter direction wins: a 200 × 100 rectangle with across 2 and along 0.5 allows 50 and
    // 100, so the scale is 50.
    float scale = std::numeric_limits<float>::max();
    if (across > 0.0f) scale = std::min(scale, 0.5f * screen.width / across);
    if (along > 0.0f) scale = std::min(scale, 0.5f * screen.height / along);
    if (!std::isfinite(scale)) return out;

    Color base = drawColor();
    const std::vector<Material*> mats = r->materials();
    if (!mats.empty() && mats[0]) base = base * mats[0]->color;

    const std::vector<int>& tris = mesh->triangles();
    const std::vector<Vector3>& normals = mesh->normals();
    struct Sorted {
        Face face;
        float depth;
    };
    std::vector<Sorted> faces;
    const Vector2 mid{screen.x + 0.5f * screen.width, screen.y + 0.5f * screen.height};
    const auto onScreen = [&](const glm::vec3& p) { return Vector2{mid.x + p.x * scale, mid.y + p.y * scale}; };
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const auto ia = static_cast<std::size_t>(tris[i]), ib = static_cast<std::size_t>(tris[i + 1]),
                   ic = static_cast<std::size_t>(tris[i + 2]);
        // A negative index becomes a huge one in the cast, so this test drops it too.
        if (ia >= points.size() || ib >= points.size() || ic >= points.size()) continue;
        glm::vec3 n(0.0f);
        for (std::size_t k : {ia, ib, ic})
            if (k < normals.size()) n += glm::vec3(normals[k].x, normals[k].y, normals[k].z);
        n = normalPose * n;
        // Missing normals, or ones that cancel out, leave a zero sum; the triangle's winding then
        // decides which way it faces. One without area gives zero again and is skipped, as it
        // cannot be normalised.
        if (glm::dot(n, n) <= 0.0f) n = glm::cross(points[ib] - points[ia], points[ic] - points[ia]);
        if (glm::dot(n, n) <= 0.0f) continue;
        n = glm::normalize(n);
        if (n.z > -1e-4f) continue;  // turned away from the viewer, or edge-on
        // Light runs from 0.45 for faces turned from the light up to 1 for those facing it
        // squarely.
        const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(n, kToLight));
        Color c(base.r * light, base.g * light, base.b * light, base.a);
        faces.push_back({{onScreen(points[ia]), onScreen(points[ib]), onScreen(points[ic]), c},
                         points[ia].z + points[ib].z + points[ic].z});
    }
    // Larger z is farther away and goes first. The sum of three depths orders faces as their
    // average would, and the stable sort keeps mesh order between equals, so ties do not flicker.
    std::stable_sort(faces.begin(), faces.end(), [](const Sorted& x, const Sorted& y) { return x.depth > y.depth; });
    out.reserve(faces.size());
    for (const Sorted& s : faces) out.push_back(s.face);
    return out;
}

void ModelImage::Reflect(ClassBuilder<ModelImage>& c) { c.Field("model", &ModelImage::model); }

}  // namespace engine
