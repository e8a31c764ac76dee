// SceneRenderer: gathering what the camera draws (opaque groups, transparent instances, shadow casters,
// quads, strips) and the lights that shade it.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::render {

namespace {

// Render queues above this draw as transparent, whatever the material's flag says.
constexpr int kTransparentQueue = 2500;

// Quad shapes understood by the quad shader (the first four are SpriteShape's values).
constexpr float kParticleShape = 4.0f;
constexpr float kTextureShape = 5.0f;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The slot-0 material as Renderer::materials() resolves it, the built-in white one when there is none.
const Material* SlotMaterial(const Renderer& r) {
    const Material* m = r.sharedMaterial.get();
    // The first entry of the list may itself be null, in which case the built-in material is used
    // as well.
    if (!m && !r.sharedMaterials.empty()) m = r.sharedMaterials.front().get();
    return m ? m : Material::Default();
}

// Mask 5 (binary 101) lets layers 0 and 2 through and stops layer 1. Layers outside 0 to 31 pass
// whatever the mask; testing them first also keeps the shift count in its defined range.
bool InMask(int cullingMask, int layer) {
    return layer < 0 || layer > 31 || (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The six planes of a view-projection (normals inwards, normalised).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // A point is in view when each clip coordinate lies between -w and w, and x >= -w is the same
    // as dot(r3 + r0, point) >= 0. Adding and subtracting the rows yields the left, right, bottom,
    // top, near and far planes in that order.
    const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    std::array<glm::vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing the offset along with the normal turns the plane equation into a distance in world
    // units, which SphereInside compares with a radius. The lower bound avoids a division by zero.
    for (glm::vec4& plane : p) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
    return p;
}

// Rejects a sphere once it lies wholly behind one plane: with radius 2, a centre 1.5 outside gives
// -1.5, which is not below -2, so it stays. Near a frustum corner a sphere can pass although it is
// out of view.
bool SphereInside(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

// Adds a camera-facing ribbon through `points` (with their widths and colours) as triangles.
void AddRibbon(std::vector<SceneRenderer::StripVertex>& out, const std::vector<glm::vec3>& points,
               const std::vector<float>& widths, const std::vector<glm::vec4>& colors, const glm::vec3& eye) {
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<glm::vec3> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, and both segments at a point
        // share its side vector, so bends have no gaps. An end point stands in for its missing
        // neighbour: point 0 takes points[1] - points[0].
        const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 s = glm::cross(along, eye - points[i]);
        const float len = glm::length(s);
        // A width of 0.4 gives an offset of 0.2 to either side. Where the ribbon points straight
        // at the eye the cross product vanishes, and the ribbon narrows to nothing instead of
        // dividing by zero.
        side[i] = len > 1e-9f ? s / len * (widths[i] * 0.5f) : glm::vec3(0.0f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const SceneRenderer::StripVertex a{points[i] - side[i], colors[i]}, b{points[i] + side[i], colors[i]};
        const SceneRenderer::StripVertex c{points[i + 1] - side[i + 1], colors[i + 1]};
        const SceneRenderer::StripVertex d{points[i + 1] + side[i + 1], colors[i + 1]};
        // Two triangles per segment, so n points add 6 * (n - 1) vertices; Collect divides by 6 to
        // count quads.
        out.insert(out.end(), {a, b, c, b, d, c});
    }
}

}  // namespace

// Has to run before Collect, which reads _shadowStrength to decide on shadow casters and
// _pointLights to decide which meshes are lit. The first enabled directional light becomes the sun
// and further ones are ignored.
void SceneRenderer::CollectLights(const Camera& camera) {
    _toLight = glm::vec3(0.0f, 1.0f, 0.0f);
    _lightColor = glm::vec3(0.0f);
    _shadowStrength = 0.0f;
    bool haveSun = false;
    struct Candidate {
        float score;
        PointLight light;
    };
    std::vector<Candidate> candidates;
    const glm::vec3 eye = camera.transform()->position();
    const auto planes = FrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
    for (const Light* l : RenderSystem::Get().lights()) {
        if (!l->isActiveAndEnabled()) continue;
        const glm::vec3 color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        if (l->type == LightType::Directional) {
            if (haveSun) continue;
            haveSun = true;
            _toLight = -glm::vec3(l->transform()->forward());
            _lightColor = color;
            _shadowStrength = l->shadows == LightShadows::None ? 0.0f : Mathf::Clamp01(l->shadowStrength);
            _softShadows = l->shadows == LightShadows::Soft;
            continue;
        }
        if (!(l->range > 0.0f) || !(l->intensity > 0.0f)) continue;
        const glm::vec3 p = l->transform()->position();
        if (!SphereInside(planes, p, l->range)) continue;
        const float d = glm::length(p - eye);
        PointLight pl;
        pl.position = glm::vec4(p, l->range);
        // An outer cosine of -2 is below what a real cone can give, so it marks lights without a
        // cone. For a spot angle of 60 degrees the half angle is 30, giving an outer cosine of
        // about 0.866 and, at 24 degrees, an inner one of about 0.914.
        float cosOuter = -2.0f, cosInner = 1.0f;
        if (l->type == LightType::Spot) {
            const float half = Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            cosOuter = std::cos(half);
            cosInner = std::cos(half * 0.8f);
        }
        pl.color = glm::vec4(color, cosOuter);
        pl.direction = glm::vec4(glm::vec3(l->transform()->forward()), cosInner);
        // Intensity 2 and range 10 at distance 5 score 4. Distances under 1 count as 1, so the
        // same light at the eye scores 20 and not infinity.
        candidates.push_back({l->intensity * l->range / std::max(d, 1.0f), pl});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    _pointLights.clear();
    for (const Candidate& c : candidates) {
        if (static_cast<int>(_pointLights.size()) >= shaders::kMaxLights) break;
        _pointLights.push_back(c.light);
    }
    _stats.lights = static_cast<int>(_pointLights.size());
}

void SceneRenderer::Collect(const Camera& camera, int width, int height) {
    // The groups stay from frame to frame (each mesh copy knows its own), so that their instance lists keep
    // their storage; a group left empty is not drawn, and when most were empty last frame (looks that
    // change all the time) they are gathered anew.
    if (_opaque.size() > 2 * _opaqueOrder.size() + 64) ForgetGroups();
    for (OpaqueGroup& group : _opaque) group.instances.clear();
    _transparent.clear();
    _casters.clear();
    _quads.clear();
    _strips.clear();

    const glm::mat4 view = camera.worldToCameraMatrix();
    auto depthOf = [&view](const glm::vec4& worldPoint) { return (view * worldPoint).z; };
    const auto planes = FrustumPlanes(camera.projectionMatrix() * view);
    const float shadowDistance = QualitySettings::shadowDistance;
    const bool shadows = _shadowStrength > 0.0f && shadowDistance > 0.0f;
    (void)width, (void)height;

    auto addMesh = [&](const Mesh* mesh, const Renderer& r, const glm::mat4& model) {
        if (!mesh) return;
        GpuMesh* g = Upload(mesh);
        if (!g) return;
        const Material* m = SlotMaterial(r);
        const bool transparent = m && (m->transparent || m->effectiveRenderQueue() > kTransparentQueue);
        const glm::vec3 centre = glm::vec3(model * glm::vec4(g->boundsCentre, 1.0f));
        const float radius = g->boundsRadius * MaxScale(model);
        // Casters are recorded before the view test, because an object outside the view can still
        // throw its shadow into it.
        if (shadows && !transparent && r.shadowCastingMode == ShadowCastingMode::On)
            _casters.push_back({g, model, centre, radius});
        if (!SphereInside(planes, centre, radius)) return;
        Look look;
        if (m && m->mainTexture) {
            look.texture = m->mainTexture.get();
            look.worldUv = m->worldUV;
            look.uvTransform =
                glm::vec4(m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x, m->mainTextureOffset.y);
        }
        // A light reaches the mesh when their spheres overlap: range 5 and radius 2 at distance 6
        // count as lit, since 6 is below 7.
        for (const PointLight& l : _pointLights)
            look.lit = look.lit || glm::length(glm::vec3(l.position) - centre) < l.position.w + radius;
        // Shadows reach out to the shadow distance along the view: what lies wholly beyond it, like the far
        // hills, or does not receive shadows is drawn without the lookup.
        look.shadowed = shadows && r.receiveShadows && depthOf(glm::vec4(centre, 1.0f)) - radius < shadowDistance;
        Color c = m ? m->color : Color::white;
        if (transparent && m->HasProperty("_TintColor")) c = m->GetColor("_TintColor");
        const glm::vec4 params(r.receiveShadows ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
        if (!transparent) {
            c.a = 1.0f;
            // Searches just the groups of this mesh. They are kept as indices, not pointers,
            // because _opaque may move its elements when it grows; ForgetGroups clears both sides
            // together so that no index goes stale.
            auto it = std::find_if(g->groups.begin(), g->groups.end(),
                                   [&](std::size_t i) { return _opaque[i].look == look; });
            if (it == g->groups.end()) {
                _opaque.push_back(OpaqueGroup{g, look, {}});
                it = g->groups.insert(g->groups.end(), _opaque.size() - 1);
            }
            _opaque[*it].instances.push_back({model, ToVec(c), params});
        } else {
            // Column 3 of the matrix is the object's origin, so transparent instances sort by
            // origin, not by the centre of their bounds.
            _transparent.push_back({depthOf(model[3]), g, look, {model, ToVec(c), params}});
        }
    };

    const glm::vec3 eye = camera.transform()->position();
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    for (Renderer* r : RenderSystem::Get().renderers()) {
        if (!r->isVisible() || !InMask(camera.cullingMask, r->gameObject()->layer)) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            addMesh(mr->mesh(), *r, r->transform()->localToWorldMatrix());
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            addMesh(skinned->sharedMesh.get(), *r, skinned->poseTransform()->localToWorldMatrix());
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            const Sprite* sprite = sr->sprite.get();
            if (!sprite) continue;
            Vector2 size = sprite->worldSize();
            if (!(size.x > 0.0f) || !(size.y > 0.0f)) continue;
            glm::mat4 object = r->transform()->localToWorldMatrix();
            glm::mat4 model = glm::scale(object, glm::vec3(sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f, 1.0f));
            // The steps apply to the unit quad from last to first: size, pivot shift, flip, so the
            // sprite mirrors around its pivot. With size 2 by 1 and pivot (0.5, 0.5), corner (1,
            // 1) becomes (2, 1), then (1, 0.5), and with flipX (-1, 0.5).
            model = glm::translate(model, glm::vec3(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, 0.0f));
            model = glm::scale(model, glm::vec3(size.x, size.y, 1.0f));
            const Texture* texture = sprite->texture.get();
            const float shape = texture ? kTextureShape : static_cast<float>(sprite->shape);
            glm::vec4 params(shape, glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), 0.0f);
            _quads.push_back(
                {r->sortingOrder, depthOf(object[3]), texture, {model, ToVec(sr->color * sprite->color), params}});
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
            points.clear(), widths.clear(), colors.clear();
            const float now = Time::time;
            // Newest first: the ribbon starts at the object.
            points.push_back(trail->transform()->position());
            widths.push_back(trail->WidthAt(0.0f));
            colors.push_back(ToVec(trail->ColorAt(0.0f)));
            const auto& pts = trail->points();
            for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
                // A newest trail point lying on the object would leave the ribbon's start without
                // a direction, and AddRibbon would narrow it to nothing there.
                if (glm::length(glm::vec3(it->position) - points.back()) < 1e-5f) continue;
                points.push_back(it->position);
                widths.push_back(trail->WidthAt(now - it->time));
                colors.push_back(ToVec(trail->ColorAt(now - it->time)));
            }
            const std::size_t before = _strips.size();
            AddRibbon(_strips, points, widths, colors, eye);
            _stats.stripQuads += static_cast<int>((_strips.size() - before) / 6);
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            const int n = line->positionCount();
            if (n < 2) continue;
            points.clear(), widths.clear(), colors.clear();
            // A loop visits its first point again: 4 positions make 5 steps, i % n brings the last
            // one back to position 0, and t runs 0, 0.25, 0.5, 0.75, 1.
            const int count = line->loop ? n + 1 : n;
            for (int i = 0; i < count; ++i) {
                const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
                points.push_back(line->WorldPosition(i % n));
                widths.push_back(Mathf::Lerp(line->startWidth, line->endWidth, t));
                colors.push_back(ToVec(Color::Lerp(line->startColor, line->endColor, t)));
            }
            const std::size_t before = _strips.size();
            AddRibbon(_strips, points, widths, colors, eye);
            _stats.stripQuads += static_cast<int>((_strips.size() - before) / 6);
        }
    }

    const Transform* eyeT = camera.transform();
    const glm::vec3 right = eyeT->right(), up = eyeT->up(), forward = eyeT->forward();
    for (ParticleSystem* ps : RenderSystem::Get().particleSystems()) {
        if (!ps->isActiveAndEnabled() || !InMask(camera.cullingMask, ps->gameObject()->layer)) continue;
        for (const Particle& p : ps->particles()) {
            if (!(p.size > 0.0f)) continue;
            // The unit quad starts at a corner, so the origin moves back by half the size along
            // both axes: size 2 puts it one unit left of and one unit below the particle.
            glm::vec3 corner = glm::vec3(p.position) - (right + up) * (0.5f * p.size);
            glm::mat4 model(glm::vec4(right * p.size, 0.0f), glm::vec4(up * p.size, 0.0f), glm::vec4(forward, 0.0f),
                            glm::vec4(corner, 1.0f));
            // Sorting order 0 makes particles mix by depth with the sprites of order 0.
            _quads.push_back({0,
                              depthOf(glm::vec4(glm::vec3(p.position), 1.0f)),
                              nullptr,
                              {model, ToVec(p.color), glm::vec4(kParticleShape, p.size, p.size, 0.0f)}});
        }
    }
}

}  // namespace engine::render
