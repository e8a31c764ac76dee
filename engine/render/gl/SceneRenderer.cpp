#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::render {

namespace {

// Render queues above this draw as transparent, whatever the material's flag says.
constexpr int kTransparentQueue = 2500;
// GPU copies of meshes that no longer exist are dropped this often (frames).
constexpr int kPruneInterval = 300;
// Quad shapes understood by the quad shader (the first four are SpriteShape's values).
constexpr float kParticleShape = 4.0f;

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out float vDistance;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose of the model's 3x3 part; its cofactor matrix is that up to
    // the determinant's factor, which normalising and the sign fix remove (non-uniform scale stays right).
    vec3 a = model[0].xyz, b = model[1].xyz, c = model[2].xyz;
    vec3 n = mat3(cross(b, c), cross(c, a), cross(a, b)) * aNormal;
    float len = length(n);
    n = len > 1e-12 ? n / len * sign(dot(a, cross(b, c))) : vec3(0.0);
    float diffuse = max(dot(n, uToLight), 0.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse), iColor.a);
    vDistance = length(world.xyz - uCameraPosition);
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec4 vColor;
in float vDistance;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 oColor;
float FogFactor(float d) {
    if (uFogMode == 1) {
        float span = uFogEnd - uFogStart;
        if (span <= 0.0) return d < uFogEnd ? 1.0 : 0.0;
        return clamp((uFogEnd - d) / span, 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogDensity * d), 0.0, 1.0);
    if (uFogMode == 3) return clamp(exp(-(uFogDensity * d) * (uFogDensity * d)), 0.0, 1.0);
    return 1.0;
}
void main() {
    oColor = vec4(mix(uFogColor, vColor.rgb, FogFactor(vDistance)), vColor.a);
}
)";

const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    vUv = aCorner;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aCorner, 0.0, 1.0);
}
)";

// Shapes: 0 quad, 1 circle, 2 arrow towards +u, 3 bar (dark outline 15 % of the shorter side), 4 soft disc.
const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
out vec4 oColor;
void main() {
    int shape = int(vParams.x + 0.5);
    vec4 c = vColor;
    if (shape == 1) {
        float d = length(vUv - vec2(0.5));
        float aa = max(fwidth(d), 1e-4);
        c.a *= 1.0 - smoothstep(0.5 - aa, 0.5, d);
    } else if (shape == 2) {
        float dy = abs(vUv.y - 0.5);
        bool shaft = vUv.x < 0.55 && dy < 0.15;
        bool head = vUv.x >= 0.55 && dy < 0.5 * (1.0 - vUv.x) / 0.45;
        if (!shaft && !head) discard;
    } else if (shape == 3) {
        vec2 size = vParams.yz;
        vec2 p = vUv * size;
        float edge = min(min(p.x, size.x - p.x), min(p.y, size.y - p.y));
        if (edge < 0.15 * min(size.x, size.y)) c.rgb = vec3(0.08);
    } else if (shape == 4) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        c.a *= 1.0 - smoothstep(0.6, 1.0, d);
    }
    if (c.a < 1.0 / 512.0) discard;
    oColor = c;
}
)";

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

// Sets the four model-matrix columns and the colour of an instance layout at `base` ... `base + 4`.
void InstanceAttributes(GLuint base, GLsizei stride, std::size_t offset, bool withParams) {
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(base + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribPointer(base + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(glm::mat4)));
    if (withParams)
        glVertexAttribPointer(base + 5, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + sizeof(glm::mat4) + sizeof(glm::vec4)));
}

void EnableInstanced(GLuint first, GLuint count) {
    for (GLuint i = first; i < first + count; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

}  // namespace

SceneRenderer::SceneRenderer() {
    _meshProgram = std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment);
    _quadProgram = std::make_unique<GlProgram>("quad", kQuadVertex, kQuadFragment);
    glGenBuffers(1, &_meshInstanceVbo);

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
    InstanceAttributes(1, sizeof(QuadInstance), 0, true);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [id, g] : _meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteBuffers(1, &_quadCornerVbo);
    glDeleteBuffers(1, &_quadInstanceVbo);
    glDeleteBuffers(1, &_meshInstanceVbo);
}

bool SceneRenderer::valid() const { return _meshProgram->valid() && _quadProgram->valid(); }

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
    const auto& triangles = mesh->triangles();
    if (vertices.empty() || triangles.empty()) return nullptr;
    GpuMesh& g = _meshes[mesh->GetInstanceID()];
    g.lastUsed = _frame;
    if (g.vao && g.verticesData == vertices.data() && g.vertexCount == vertices.size() &&
        g.indexCount == static_cast<int>(triangles.size()))
        return &g;

    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        EnableInstanced(2, 5);
    }
    // The built-in shapes give every triangle its own corners; merging equal corners lets the GPU's vertex
    // cache shade each once (a software rasteriser spends most of a crowded frame on vertices).
    std::vector<float> interleaved;
    std::vector<GLuint> indices;
    std::vector<GLuint> remap(vertices.size());
    std::unordered_map<std::string_view, GLuint> seen;
    std::vector<std::array<float, 6>> corners(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 n = i < normals.size() ? normals[i] : Vector3::up;
        corners[i] = {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z};
        std::string_view key(reinterpret_cast<const char*>(corners[i].data()), sizeof(corners[i]));
        auto [it, fresh] = seen.try_emplace(key, static_cast<GLuint>(interleaved.size() / 6));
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
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(triangles.size());
    g.verticesData = vertices.data();
    g.vertexCount = vertices.size();
    g.slot = mesh->slot();
    g.generation = mesh->generation();
    return &g;
}

void SceneRenderer::PruneMeshes() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        GpuMesh& g = it->second;
        if (Object::Lookup(g.slot, g.generation)) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        it = _meshes.erase(it);
    }
}

void SceneRenderer::Collect(const Camera& camera) {
    _opaque.clear();
    _opaqueIndex.clear();
    _transparent.clear();
    _quads.clear();

    const glm::mat4 view = camera.worldToCameraMatrix();
    auto depthOf = [&view](const glm::vec4& worldPoint) { return (view * worldPoint).z; };

    auto addMesh = [&](const Mesh* mesh, const Renderer& r, const glm::mat4& model) {
        if (!mesh) return;
        GpuMesh* g = Upload(mesh);
        if (!g) return;
        const Material* m = SlotMaterial(r);
        bool transparent = m && (m->transparent || m->effectiveRenderQueue() > kTransparentQueue);
        Color c = m ? m->color : Color::white;
        if (transparent && m->HasProperty("_TintColor")) c = m->GetColor("_TintColor");
        if (!transparent) {
            c.a = 1.0f;
            auto [it, fresh] = _opaqueIndex.try_emplace(g, _opaque.size());
            if (fresh) _opaque.emplace_back(g, std::vector<MeshInstance>{});
            _opaque[it->second].second.push_back({model, ToVec(c)});
        } else {
            _transparent.push_back({depthOf(model[3]), g, {model, ToVec(c)}});
        }
    };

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
            glm::vec4 params(static_cast<float>(sprite->shape), glm::length(glm::vec3(model[0])),
                             glm::length(glm::vec3(model[1])), 0.0f);
            _quads.push_back({r->sortingOrder, depthOf(object[3]), {model, ToVec(sr->color * sprite->color), params}});
        }
    }

    const Transform* eye = camera.transform();
    const glm::vec3 right = eye->right(), up = eye->up(), forward = eye->forward();
    for (ParticleSystem* ps : RenderSystem::Get().particleSystems()) {
        if (!ps->isActiveAndEnabled() || !InMask(camera.cullingMask, ps->gameObject()->layer)) continue;
        for (const Particle& p : ps->particles()) {
            if (!(p.size > 0.0f)) continue;
            glm::vec3 corner = glm::vec3(p.position) - (right + up) * (0.5f * p.size);
            glm::mat4 model(glm::vec4(right * p.size, 0.0f), glm::vec4(up * p.size, 0.0f), glm::vec4(forward, 0.0f),
                            glm::vec4(corner, 1.0f));
            _quads.push_back({0, depthOf(glm::vec4(glm::vec3(p.position), 1.0f)),
                              {model, ToVec(p.color), glm::vec4(kParticleShape, p.size, p.size, 0.0f)}});
        }
    }
}

void SceneRenderer::DrawBatch(const Batch& b) {
    glBindVertexArray(b.mesh->vao);
    InstanceAttributes(2, sizeof(MeshInstance), b.first * sizeof(MeshInstance), false);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++_stats.drawCalls;
    _stats.meshInstances += static_cast<int>(b.count);
}

void SceneRenderer::DrawMeshes(const Camera& camera) {
    _meshUpload.clear();
    _batches.clear();
    // Near instances first: hidden pixels of the far ones then fail the depth test before shading.
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);
    for (auto& [mesh, list] : _opaque) {
        std::sort(list.begin(), list.end(), [&depthRow](const MeshInstance& a, const MeshInstance& b) {
            return glm::dot(depthRow, a.model[3]) < glm::dot(depthRow, b.model[3]);
        });
        _batches.push_back({mesh, _meshUpload.size(), list.size()});
        _meshUpload.insert(_meshUpload.end(), list.begin(), list.end());
    }
    const std::size_t opaqueBatches = _batches.size();
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    for (const Transparent& t : _transparent) {
        if (_batches.size() > opaqueBatches && _batches.back().mesh == t.mesh) ++_batches.back().count;
        else _batches.push_back({t.mesh, _meshUpload.size(), 1});
        _meshUpload.push_back(t.instance);
    }
    if (_meshUpload.empty()) return;

    _meshProgram->Use();
    _meshProgram->Set("uViewProj", camera.projectionMatrix() * camera.worldToCameraMatrix());
    _meshProgram->Set("uCameraPosition", glm::vec3(camera.transform()->position()));
    glm::vec3 toLight(0.0f, 1.0f, 0.0f), lightColor(0.0f);
    for (const Light* l : RenderSystem::Get().lights())
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
            toLight = -glm::vec3(l->transform()->forward());
            lightColor = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            break;
        }
    _meshProgram->Set("uToLight", toLight);
    _meshProgram->Set("uLightColor", lightColor);
    const Color& ambient = RenderSettings::ambientLight;
    _meshProgram->Set("uAmbient", glm::vec3(ambient.r, ambient.g, ambient.b) * RenderSettings::ambientIntensity);
    _meshProgram->Set("uFogMode", RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
    _meshProgram->Set("uFogStart", RenderSettings::fogStartDistance);
    _meshProgram->Set("uFogEnd", RenderSettings::fogEndDistance);
    _meshProgram->Set("uFogDensity", RenderSettings::fogDensity);
    const Color& fog = RenderSettings::fogColor;
    _meshProgram->Set("uFogColor", glm::vec3(fog.r, fog.g, fog.b));

    glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshUpload.size() * sizeof(MeshInstance)),
                 _meshUpload.data(), GL_STREAM_DRAW);
    for (std::size_t i = 0; i < opaqueBatches; ++i) DrawBatch(_batches[i]);
    if (_batches.size() > opaqueBatches) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (std::size_t i = opaqueBatches; i < _batches.size(); ++i) DrawBatch(_batches[i]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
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
    glBindBuffer(GL_ARRAY_BUFFER, _quadInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadUpload.size() * sizeof(QuadInstance)),
                 _quadUpload.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_quadVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_quadUpload.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++_stats.drawCalls;
    _stats.quads = static_cast<int>(_quadUpload.size());
}

void SceneRenderer::Render(int width, int height) {
    _stats = {};
    ++_frame;
    if (_frame % kPruneInterval == 0) PruneMeshes();
    const Camera* camera = Camera::main();
    if (!camera || width <= 0 || height <= 0) return;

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
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    if (!valid()) return;

    Collect(*camera);
    DrawMeshes(*camera);
    DrawQuads(*camera);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::render
