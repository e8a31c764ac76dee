#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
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
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::render {

namespace {

// Render queues above this draw as transparent, whatever the material's flag says.
constexpr int kTransparentQueue = 2500;
// GPU copies of meshes and textures that no longer exist are dropped this often (frames).
constexpr int kPruneInterval = 300;
// Quad shapes understood by the quad shader (the first four are SpriteShape's values).
constexpr float kParticleShape = 4.0f;
constexpr float kTextureShape = 5.0f;
// Opaque instances sent between flushes of the colour pass.
constexpr std::size_t kInstancesPerFlush = 768;
// Floats per vertex of a mesh copy: position, normal, texture coordinates.
constexpr int kVertexFloats = 8;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The slot-0 material as Renderer::materials() resolves it, the built-in white one when there is none.
const Material* SlotMaterial(const Renderer& r) {
    const Material* m = r.sharedMaterial.get();
    if (!m && !r.sharedMaterials.empty()) m = r.sharedMaterials.front().get();
    return m ? m : Material::Default();
}

bool InMask(int cullingMask, int layer) {
    return layer < 0 || layer > 31 || (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

// Sets the four model-matrix columns, the colour and the parameters of an instance layout at `base` ...
void InstanceAttributes(GLuint base, GLsizei stride, std::size_t offset) {
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(base + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribPointer(base + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(glm::mat4)));
    glVertexAttribPointer(base + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(glm::mat4) + sizeof(glm::vec4)));
}

void EnableInstanced(GLuint first, GLuint count) {
    for (GLuint i = first; i < first + count; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The six planes of a view-projection (normals inwards, normalised).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    std::array<glm::vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& plane : p) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
    return p;
}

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
        const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 s = glm::cross(along, eye - points[i]);
        const float len = glm::length(s);
        side[i] = len > 1e-9f ? s / len * (widths[i] * 0.5f) : glm::vec3(0.0f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const SceneRenderer::StripVertex a{points[i] - side[i], colors[i]}, b{points[i] + side[i], colors[i]};
        const SceneRenderer::StripVertex c{points[i + 1] - side[i + 1], colors[i + 1]};
        const SceneRenderer::StripVertex d{points[i + 1] + side[i + 1], colors[i + 1]};
        out.insert(out.end(), {a, b, c, b, d, c});
    }
}

}  // namespace

SceneRenderer::SceneRenderer() {
    _meshProgram = &MeshProgram(0);
    _shadowProgram = std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    _quadProgram = std::make_unique<GlProgram>("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    _stripProgram = std::make_unique<GlProgram>("strip", shaders::kStripVertex, shaders::kStripFragment);
    _textures = GlTextures::Shared();
    glGenBuffers(1, &_meshInstanceVbo);
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);

    static const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadCornerVbo);
    glGenBuffers(1, &_quadInstanceVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _quadInstanceVbo);
    EnableInstanced(1, 6);
    InstanceAttributes(1, sizeof(QuadInstance), 0);

    glGenVertexArrays(1, &_stripVao);
    glGenBuffers(1, &_stripVbo);
    glBindVertexArray(_stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, _stripVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                          reinterpret_cast<const void*>(offsetof(StripVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [id, g] : _meshes) DeleteCopy(g);
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteBuffers(1, &_quadCornerVbo);
    glDeleteBuffers(1, &_quadInstanceVbo);
    glDeleteBuffers(1, &_meshInstanceVbo);
    glDeleteVertexArrays(1, &_stripVao);
    glDeleteBuffers(1, &_stripVbo);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowMap);
    glDeleteFramebuffers(1, &_msaaFbo);
    glDeleteRenderbuffers(1, &_msaaColor);
    glDeleteRenderbuffers(1, &_msaaDepth);
}

GlProgram& SceneRenderer::MeshProgram(int variant) {
    auto& slot = _meshPrograms[static_cast<std::size_t>(variant)];
    if (!slot) {
        const std::string vertex = shaders::MeshVariant(shaders::kMeshVertex, variant);
        const std::string fragment = shaders::MeshVariant(shaders::kMeshFragment, variant);
        slot = std::make_unique<GlProgram>("mesh", vertex.c_str(), fragment.c_str());
    }
    return *slot;
}

bool SceneRenderer::valid() const {
    return _meshProgram->valid() && _shadowProgram->valid() && _quadProgram->valid() && _stripProgram->valid();
}

Color SceneRenderer::ClearColor(const Color& fallback) {
    const Camera* c = Camera::main();
    if (!c || (c->clearFlags != CameraClearFlags::SolidColor && c->clearFlags != CameraClearFlags::Skybox))
        return fallback;
    Color bg = c->backgroundColor;
    bg.a = 1.0f;
    return bg;
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const Mesh* mesh) {
    const auto& vertices = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& triangles = mesh->triangles();
    if (vertices.empty() || triangles.empty()) return nullptr;
    GpuMesh& g = _meshes[mesh->GetInstanceID()];
    g.lastUsed = _frame;
    if (g.vao && g.verticesData == vertices.data() && g.vertexCount == vertices.size() &&
        g.indexCount == static_cast<int>(triangles.size()))
        return &g;

    if (!g.vao) {
        glGenVertexArrays(1, &g.shadowVao);
        glGenBuffers(1, &g.shadowVbo);
        glGenBuffers(1, &g.shadowEbo);
        glBindVertexArray(g.shadowVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.shadowVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        EnableInstanced(3, 6);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = kVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        EnableInstanced(3, 6);
    }
    // The built-in shapes give every triangle its own corners; merging equal corners lets the GPU's vertex
    // cache shade each once (a software rasteriser spends most of a crowded frame on vertices).
    std::vector<float> interleaved;
    std::vector<GLuint> indices;
    std::vector<GLuint> remap(vertices.size());
    std::unordered_map<std::string_view, GLuint> seen;
    std::vector<std::array<float, kVertexFloats>> corners(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up;
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        corners[i] = {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y};
        std::string_view key(reinterpret_cast<const char*>(corners[i].data()), sizeof(corners[i]));
        auto [it, fresh] = seen.try_emplace(key, static_cast<GLuint>(interleaved.size() / kVertexFloats));
        if (fresh) interleaved.insert(interleaved.end(), corners[i].begin(), corners[i].end());
        remap[i] = it->second;
    }
    indices.reserve(triangles.size());
    for (int t : triangles) indices.push_back(remap[static_cast<std::size_t>(t)]);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    // The same merge on positions alone: a box's 24 shaded corners are 8 in the shadow pass.
    std::vector<float> positions;
    std::unordered_map<std::string_view, GLuint> seenPositions;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        std::string_view key(reinterpret_cast<const char*>(corners[i].data()), 3 * sizeof(float));
        auto [it, fresh] = seenPositions.try_emplace(key, static_cast<GLuint>(positions.size() / 3));
        if (fresh) positions.insert(positions.end(), corners[i].begin(), corners[i].begin() + 3);
        remap[i] = it->second;
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) indices[i] = remap[static_cast<std::size_t>(triangles[i])];
    glBindVertexArray(g.shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.shadowEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(triangles.size());
    g.verticesData = vertices.data();
    g.vertexCount = vertices.size();
    g.slot = mesh->slot();
    g.generation = mesh->generation();
    const Bounds& b = mesh->bounds();
    g.boundsCentre = glm::vec3(b.center);
    g.boundsRadius = glm::length(glm::vec3(b.extents));
    return &g;
}

void SceneRenderer::DeleteCopy(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteVertexArrays(1, &g.shadowVao);
    glDeleteBuffers(1, &g.shadowVbo);
    glDeleteBuffers(1, &g.shadowEbo);
}

void SceneRenderer::ForgetGroups() {
    _opaque.clear();
    _opaqueOrder.clear();
    for (auto& [id, g] : _meshes) g.groups.clear();
}

void SceneRenderer::PruneMeshes() {
    ForgetGroups();  // the opaque groups point at the copies
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        GpuMesh& g = it->second;
        if (Object::Lookup(g.slot, g.generation)) {
            ++it;
            continue;
        }
        DeleteCopy(g);
        it = _meshes.erase(it);
    }
    _textures->Prune();
}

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
        float cosOuter = -2.0f, cosInner = 1.0f;
        if (l->type == LightType::Spot) {
            const float half = Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            cosOuter = std::cos(half);
            cosInner = std::cos(half * 0.8f);
        }
        pl.color = glm::vec4(color, cosOuter);
        pl.direction = glm::vec4(glm::vec3(l->transform()->forward()), cosInner);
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
            auto it = std::find_if(g->groups.begin(), g->groups.end(),
                                   [&](std::size_t i) { return _opaque[i].look == look; });
            if (it == g->groups.end()) {
                _opaque.push_back(OpaqueGroup{g, look, {}});
                it = g->groups.insert(g->groups.end(), _opaque.size() - 1);
            }
            _opaque[*it].instances.push_back({model, ToVec(c), params});
        } else {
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
            glm::vec3 corner = glm::vec3(p.position) - (right + up) * (0.5f * p.size);
            glm::mat4 model(glm::vec4(right * p.size, 0.0f), glm::vec4(up * p.size, 0.0f), glm::vec4(forward, 0.0f),
                            glm::vec4(corner, 1.0f));
            _quads.push_back({0,
                              depthOf(glm::vec4(glm::vec3(p.position), 1.0f)),
                              nullptr,
                              {model, ToVec(p.color), glm::vec4(kParticleShape, p.size, p.size, 0.0f)}});
        }
    }
}

void SceneRenderer::DrawShadows(const Camera& camera, int width, int height) {
    _cascades.clear();
    if (_casters.empty()) return;
    const int count = QualitySettings::shadowCascades >= 4 ? 4 : QualitySettings::shadowCascades >= 2 ? 2 : 1;
    const int resolution = count == 1 ? 2048 : 1024;
    _cascades =
        ShadowCascades::Compute(camera, static_cast<float>(width) / static_cast<float>(height), -_toLight,
                                QualitySettings::shadowDistance, count, QualitySettings::shadowProjection, resolution);
    if (_cascades.empty()) return;

    if (!_shadowMap || _shadowResolution != resolution || _shadowLayers != count) {
        if (!_shadowMap) glGenTextures(1, &_shadowMap);
        if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
        glBindTexture(GL_TEXTURE_2D_ARRAY, _shadowMap);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, resolution, resolution, count, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        _shadowResolution = resolution;
        _shadowLayers = count;
    }

    // Every slice's casters, grouped by mesh, in one upload.
    _meshUpload.clear();
    _batches.clear();
    std::vector<const Caster*>& inSlice = _inSlice;
    std::vector<std::pair<std::size_t, std::size_t>> sliceBatches;  // per slice: first batch, batch count
    for (const ShadowCascade& cascade : _cascades) {
        inSlice.clear();
        for (const Caster& c : _casters)
            if (ShadowCascades::CastsInto(cascade, -_toLight, c.centre, c.radius)) inSlice.push_back(&c);
        std::stable_sort(inSlice.begin(), inSlice.end(),
                         [](const Caster* a, const Caster* b) { return a->mesh < b->mesh; });
        const std::size_t firstBatch = _batches.size();
        for (const Caster* c : inSlice) {
            if (_batches.size() > firstBatch && _batches.back().mesh == c->mesh)
                ++_batches.back().count;
            else
                _batches.push_back({c->mesh, Look{}, _meshUpload.size(), 1});
            _meshUpload.push_back({c->model, glm::vec4(1.0f), glm::vec4(0.0f)});
        }
        sliceBatches.emplace_back(firstBatch, _batches.size() - firstBatch);
        _stats.shadowCasters += static_cast<int>(inSlice.size());
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glViewport(0, 0, resolution, resolution);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _shadowProgram->Use();
    if (!_meshUpload.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshUpload.size() * sizeof(MeshInstance)),
                     _meshUpload.data(), GL_STREAM_DRAW);
    }
    for (std::size_t s = 0; s < _cascades.size(); ++s) {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, _shadowMap, 0, static_cast<GLint>(s));
        glClear(GL_DEPTH_BUFFER_BIT);
        _shadowProgram->Set("uLightViewProj", _cascades[s].worldToShadow);
        for (std::size_t b = sliceBatches[s].first; b < sliceBatches[s].first + sliceBatches[s].second; ++b) {
            glBindVertexArray(_batches[b].mesh->shadowVao);
            InstanceAttributes(3, sizeof(MeshInstance), _batches[b].first * sizeof(MeshInstance));
            glDrawElementsInstanced(GL_TRIANGLES, _batches[b].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(_batches[b].count));
            ++_stats.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    _stats.cascades = static_cast<int>(_cascades.size());
}

void SceneRenderer::BindLook(GlProgram& program, const Look& look) {
    const GLuint id = look.texture ? _textures->Get(*look.texture) : 0;
    if (!look.texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    program.Set("uUvTransform", look.uvTransform);
}

void SceneRenderer::DrawBatch(const Batch& b) {
    glBindVertexArray(b.mesh->vao);
    InstanceAttributes(3, sizeof(MeshInstance), b.first * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++_stats.drawCalls;
    _stats.meshInstances += static_cast<int>(b.count);
}

void SceneRenderer::DrawMeshes(const Camera& camera) {
    _meshUpload.clear();
    _batches.clear();
    // Near instances first: hidden pixels of the far ones then fail the depth test before shading.
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::vec4 depthRow = glm::row(view, 2);
    auto nearer = [&depthRow](const MeshInstance& a, const MeshInstance& b) {
        return glm::dot(depthRow, a.model[3]) < glm::dot(depthRow, b.model[3]);
    };
    _opaqueOrder.clear();
    for (OpaqueGroup& group : _opaque) {
        if (group.instances.empty()) continue;
        std::sort(group.instances.begin(), group.instances.end(), nearer);
        _opaqueOrder.push_back(&group);
    }
    // Groups by their nearest instance too, so that the far land and hills come after what hides them.
    std::stable_sort(_opaqueOrder.begin(), _opaqueOrder.end(), [&nearer](const OpaqueGroup* a, const OpaqueGroup* b) {
        return nearer(a->instances.front(), b->instances.front());
    });
    for (const OpaqueGroup* g : _opaqueOrder) {
        const OpaqueGroup& group = *g;
        _batches.push_back({group.mesh, group.look, _meshUpload.size(), group.instances.size()});
        _meshUpload.insert(_meshUpload.end(), group.instances.begin(), group.instances.end());
    }
    const std::size_t opaqueBatches = _batches.size();
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    for (const Transparent& t : _transparent) {
        if (_batches.size() > opaqueBatches && _batches.back().mesh == t.mesh && _batches.back().look == t.look)
            ++_batches.back().count;
        else
            _batches.push_back({t.mesh, t.look, _meshUpload.size(), 1});
        _meshUpload.push_back(t.instance);
    }
    if (_meshUpload.empty()) return;

    const int cascades = static_cast<int>(_cascades.size());
    const int lights = static_cast<int>(_pointLights.size());
    const int fogMode = static_cast<int>(RenderSettings::fogMode);
    const int fog = RenderSettings::fog && fogMode >= 1 && fogMode <= 3 ? fogMode : 0;
    std::array<bool, shaders::kMeshVariants> ready{};
    // The variant for a look, its frame's uniforms set the first time it is used.
    auto use = [&](const Look& look) -> GlProgram& {
        int variant = fog * shaders::kFogModeUnit;
        if (look.texture) variant |= shaders::kTextured | (look.worldUv ? shaders::kWorldUv : 0);
        if (cascades && look.shadowed) variant |= shaders::kShadows | (_softShadows ? shaders::kSoftShadows : 0);
        if (lights && look.lit) variant |= shaders::kLights;
        GlProgram& p = MeshProgram(variant);
        p.Use();
        if (ready[static_cast<std::size_t>(variant)]) return p;
        ready[static_cast<std::size_t>(variant)] = true;
        p.Set("uViewProj", camera.projectionMatrix() * view);
        p.Set("uViewDepthRow", depthRow);
        p.Set("uCameraPosition", glm::vec3(camera.transform()->position()));
        p.Set("uToLight", _toLight);
        p.Set("uLightColor", _lightColor);
        const Color& ambient = RenderSettings::ambientLight;
        p.Set("uAmbient", glm::vec3(ambient.r, ambient.g, ambient.b) * RenderSettings::ambientIntensity);
        p.Set("uFogStart", RenderSettings::fogStartDistance);
        p.Set("uFogEnd", RenderSettings::fogEndDistance);
        p.Set("uFogDensity", RenderSettings::fogDensity);
        const Color& fog = RenderSettings::fogColor;
        p.Set("uFogColor", glm::vec3(fog.r, fog.g, fog.b));
        p.Set("uTexture", 0);
        p.Set("uShadowMap", 1);

        if (cascades) {
            std::array<glm::mat4, shaders::kMaxCascades> matrices{};
            // Where each slice but the last ends; the unused ones lie past any view.
            glm::vec4 split(1e30f);
            std::array<float, shaders::kMaxCascades> texel{}, depthPerMetre{};
            for (int i = 0; i < cascades; ++i) {
                const auto k = static_cast<std::size_t>(i);
                const ShadowCascade& c = _cascades[k];
                matrices[k] = c.worldToShadow;
                if (i + 1 < cascades) split[i] = c.farDistance;
                texel[k] = c.texelSize;
                depthPerMetre[k] = 0.5f * glm::length(glm::vec3(glm::row(c.worldToShadow, 2)));
            }
            p.Set("uShadowMatrix", matrices.data(), cascades);
            p.Set("uCascadeSplit", split);
            p.Set("uCascadeTexel", texel.data(), cascades);
            p.Set("uCascadeDepthPerMetre", depthPerMetre.data(), cascades);
            p.Set("uShadowFar", _cascades.back().farDistance);
            p.Set("uShadowStrength", _shadowStrength);
            p.Set("uShadowMapTexel", 1.0f / static_cast<float>(std::max(_shadowResolution, 1)));
        }
        p.Set("uLightCount", lights);
        if (lights) {
            std::array<glm::vec4, shaders::kMaxLights> position{}, color{}, direction{};
            for (std::size_t i = 0; i < _pointLights.size(); ++i) {
                position[i] = _pointLights[i].position;
                color[i] = _pointLights[i].color;
                direction[i] = _pointLights[i].direction;
            }
            p.Set("uLightPosition", position.data(), lights);
            p.Set("uLightColorRange", color.data(), lights);
            p.Set("uLightDirection", direction.data(), lights);
        }
        return p;
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, cascades ? _shadowMap : 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshUpload.size() * sizeof(MeshInstance)),
                 _meshUpload.data(), GL_STREAM_DRAW);
    const Look* bound = nullptr;
    auto draw = [&](std::size_t i) {
        if (!bound || !(*bound == _batches[i].look)) {
            BindLook(use(_batches[i].look), _batches[i].look);
            bound = &_batches[i].look;
        }
        DrawBatch(_batches[i]);
    };
    // Flushing every so many instances lets a software rasteriser's threads fill what was sent while this
    // thread transforms and bins the rest; otherwise they start only when the frame ends.
    std::size_t sinceFlush = 0;
    for (std::size_t i = 0; i < opaqueBatches; ++i) {
        draw(i);
        sinceFlush += _batches[i].count;
        if (sinceFlush >= kInstancesPerFlush && i + 1 < opaqueBatches) {
            glFlush();
            sinceFlush = 0;
        }
    }
    if (_batches.size() > opaqueBatches) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (std::size_t i = opaqueBatches; i < _batches.size(); ++i) draw(i);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawStrips(const Camera& camera) {
    if (_strips.empty()) return;
    _stripProgram->Use();
    _stripProgram->Set("uViewProj", camera.projectionMatrix() * camera.worldToCameraMatrix());
    glBindVertexArray(_stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, _stripVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_strips.size() * sizeof(StripVertex)), _strips.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_strips.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    ++_stats.drawCalls;
}

void SceneRenderer::DrawQuads(const Camera& camera) {
    if (_quads.empty()) return;
    std::stable_sort(_quads.begin(), _quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    _quadUpload.clear();
    for (const Quad& q : _quads) _quadUpload.push_back(q.instance);

    _quadProgram->Use();
    _quadProgram->Set("uViewProj", camera.projectionMatrix() * camera.worldToCameraMatrix());
    _quadProgram->Set("uTexture", 0);
    glBindBuffer(GL_ARRAY_BUFFER, _quadInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadUpload.size() * sizeof(QuadInstance)),
                 _quadUpload.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_quadVao);
    glActiveTexture(GL_TEXTURE0);
    // Runs of the same texture in drawing order share a draw.
    for (std::size_t first = 0; first < _quads.size();) {
        std::size_t end = first + 1;
        while (end < _quads.size() && _quads[end].texture == _quads[first].texture) ++end;
        const GLuint id = _quads[first].texture ? _textures->Get(*_quads[first].texture) : 0;
        glBindTexture(GL_TEXTURE_2D, id);
        InstanceAttributes(1, sizeof(QuadInstance), first * sizeof(QuadInstance));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
        ++_stats.drawCalls;
        first = end;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _stats.quads = static_cast<int>(_quadUpload.size());
}

bool SceneRenderer::BeginMultisample(int width, int height, int samples) {
    if (_msaaFbo && _msaaWidth == width && _msaaHeight == height && _msaaSamples == samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        return true;
    }
    if (!_msaaFbo) {
        glGenFramebuffers(1, &_msaaFbo);
        glGenRenderbuffers(1, &_msaaColor);
        glGenRenderbuffers(1, &_msaaDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        static bool logged = false;
        if (!logged)
            Debug::LogWarningf("renderer: no {}-sample framebuffer here; drawing without anti-aliasing", samples);
        logged = true;
        _msaaWidth = _msaaHeight = _msaaSamples = 0;
        return false;
    }
    _msaaWidth = width;
    _msaaHeight = height;
    _msaaSamples = samples;
    return true;
}

void SceneRenderer::Render(int width, int height) {
    _stats = {};
    ++_frame;
    if (_frame % kPruneInterval == 0) PruneMeshes();
    const Camera* camera = Camera::main();
    if (!camera || width <= 0 || height <= 0) return;

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool clearsColour =
        camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox;
    int samples = std::min(QualitySettings::antiAliasing, std::max(_maxSamples, 0));
    if (samples < 2 || !clearsColour) samples = 0;

    if (valid()) {
        CollectLights(*camera);
        Collect(*camera, width, height);
        DrawShadows(*camera, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (samples && !BeginMultisample(width, height, samples)) {
        samples = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    _stats.samples = samples;

    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    switch (camera->clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color& bg = camera->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (valid()) {
        DrawMeshes(*camera);
        DrawStrips(*camera);
        DrawQuads(*camera);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    if (samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
}

}  // namespace engine::render
