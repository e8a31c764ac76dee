/*
 * Runs a frame from the main camera to the caller's framebuffer and owns the GL objects behind it.
 * Render gathers lights, then drawables, then draws shadows, and after that rebinds the target,
 * clears it and draws meshes, strips and quads, resolving a multisampled image at the end if one
 * was used. Mesh copies are made on first use by Upload, kept by instance id and dropped by
 * PruneMeshes once their mesh is gone. The opaque groups refer to these copies and the copies to
 * the groups, so both are reset together. A current GL context is needed throughout, from
 * constructor to destructor.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SceneRendererInternal.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::render {

namespace {

// GPU copies of meshes and textures that no longer exist are dropped this often (frames).
constexpr int kPruneInterval = 300;

// Floats per vertex of a mesh copy: position, normal, texture coordinates.
constexpr int kVertexFloats = 8;

// A divisor of 1 advances the attribute once per instance instead of once per vertex. The setting
// is stored in the vertex array bound at the time.
void EnableInstanced(GLuint first, GLuint count) {
    for (GLuint i = first; i < first + count; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

}  // namespace

SceneRenderer::SceneRenderer() {
    // Variant 0 is built at once so that valid() has a mesh program to test; others are built when
    // a look first needs them.
    _meshProgram = &MeshProgram(0);
    _shadowProgram = std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    _quadProgram = std::make_unique<GlProgram>("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    _stripProgram = std::make_unique<GlProgram>("strip", shaders::kStripVertex, shaders::kStripFragment);
    _textures = GlTextures::Shared();
    glGenBuffers(1, &_meshInstanceVbo);
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);

    // Ordered for a four-vertex triangle strip: (0, 0), (1, 0), (0, 1), (1, 1).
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

// Objects that were not created have the name 0, which the glDelete calls ignore.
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
    // A slot is filled once and kept even if its program failed, so compiling is not tried again
    // each frame.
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

// Gives the colour that Render clears to, opaque in the same way, or the fallback when there is no
// main camera or it leaves the colour uncleared.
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
    // The copy is reused while the address and number of the vertices and the number of indices
    // are the same as at the last upload.
    if (g.vao && g.verticesData == vertices.data() && g.vertexCount == vertices.size() &&
        g.indexCount == static_cast<int>(triangles.size()))
        return &g;

    // Names and attribute layouts are made once. A later upload just refills the buffers, which
    // the vertex arrays keep referring to by name.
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
    // Sized in full up front because the map keys below are views into its elements; growing it
    // would leave them dangling.
    std::vector<std::array<float, kVertexFloats>> corners(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up;
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        corners[i] = {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y};
        std::string_view key(reinterpret_cast<const char*>(corners[i].data()), sizeof(corners[i]));
        // Vertices A B A C get the indices 0 1 0 2 and store three corners, 24 floats. Keys
        // compare bytes, so 0.0 and -0.0 stay separate, which costs a merge but not correctness.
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
    // The index buffer binding is recorded in the bound vertex array, so g.vao must be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    // The same merge on positions alone: a box's 24 shaded corners are 8 in the shadow pass.
    std::vector<float> positions;
    std::unordered_map<std::string_view, GLuint> seenPositions;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Works because the position is the first three floats of a corner.
        std::string_view key(reinterpret_cast<const char*>(corners[i].data()), 3 * sizeof(float));
        auto [it, fresh] = seenPositions.try_emplace(key, static_cast<GLuint>(positions.size() / 3));
        if (fresh) positions.insert(positions.end(), corners[i].begin(), corners[i].begin() + 3);
        remap[i] = it->second;
    }
    // The merge changes index values but not their number, so indexCount holds for both copies.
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
    // Slot and generation let PruneMeshes ask whether the mesh still exists without touching it.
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

// The copies hold indices into _opaque and _opaqueOrder holds pointers into it, so clearing one
// without the others would leave references to groups that are gone.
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

// Binds a multisampled framebuffer of the given size, reusing the present one if nothing changed.
// On failure it returns false with the incomplete framebuffer still bound, so the caller has to
// bind its own target again.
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
        // A zero size cannot match the next request, so the incomplete framebuffer is not taken
        // for a usable one.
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

    // Remembered because the shadow and multisample passes may bind framebuffers of their own,
    // while the frame must end up in the caller's.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool clearsColour =
        camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox;
    int samples = std::min(QualitySettings::antiAliasing, std::max(_maxSamples, 0));
    // One sample is no multisampling. A camera that keeps the existing colour draws straight to
    // the target too, since the multisampled buffer lacks that image and the copy at the end would
    // overwrite it.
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
    // Clearing obeys the scissor test and the colour and depth masks, so these are reset before
    // the clear below.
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
        // Meshes come first because the opaque ones write the depth that strips and quads are
        // tested against.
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
        // Resolves the samples into the target. Both rectangles have the same size, as a
        // multisampled copy requires, and just colour is copied, not depth.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
}

}  // namespace engine::render
