// SceneRenderer: the colour passes, meshes (opaque, then transparent) and then strips and quads.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SceneRendererInternal.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::render {

namespace {

// Opaque instances sent between flushes of the colour pass.
constexpr std::size_t kInstancesPerFlush = 768;

}  // namespace

// The program must already be in use, as the uniform goes to it. An untextured look leaves unit 0
// and the uniform alone, because its variant is chosen without kTextured.
void SceneRenderer::BindLook(GlProgram& program, const Look& look) {
    const GLuint id = look.texture ? _textures->Get(*look.texture) : 0;
    if (!look.texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    program.Set("uUvTransform", look.uvTransform);
}

// Needs _meshInstanceVbo bound as the array buffer. The instance attributes are pointed at the
// batch's first instance, so a batch with first = 10 starts 10 * sizeof(MeshInstance) bytes into
// the buffer that the batches share.
void SceneRenderer::DrawBatch(const Batch& b) {
    glBindVertexArray(b.mesh->vao);
    InstanceAttributes(3, sizeof(MeshInstance), b.first * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++_stats.drawCalls;
    _stats.meshInstances += static_cast<int>(b.count);
}

// Lays out the frame's instances in one array, opaque groups first and transparent ones after,
// with batches naming ranges of it. The array is then uploaded once and the batches are drawn in
// order.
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
        // The pointers hold because _opaque does not grow until the next Collect, which reads just
        // the size of this list.
        _opaqueOrder.push_back(&group);
    }
    // Groups by their nearest instance too, so that the far land and hills come after what hides them.
    std::stable_sort(_opaqueOrder.begin(), _opaqueOrder.end(), [&nearer](const OpaqueGroup* a, const OpaqueGroup* b) {
        // front() is the nearest instance, since each listed group is sorted and not empty.
        return nearer(a->instances.front(), b->instances.front());
    });
    for (const OpaqueGroup* g : _opaqueOrder) {
        const OpaqueGroup& group = *g;
        // The size before the insertion is the group's first index: groups of 3 and 5 instances
        // start at 0 and 3.
        _batches.push_back({group.mesh, group.look, _meshUpload.size(), group.instances.size()});
        _meshUpload.insert(_meshUpload.end(), group.instances.begin(), group.instances.end());
    }
    const std::size_t opaqueBatches = _batches.size();
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    for (const Transparent& t : _transparent) {
        // Just neighbours merge, because blending needs the far-to-near order kept: for one mesh,
        // looks A A B A become three batches of 2, 1 and 1. The size test keeps the first
        // transparent instance from joining the last opaque batch.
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
        // World texture coordinates count only with a texture and soft shadows only with shadows,
        // so looks that would draw the same do not compile separate programs. With no cascades or
        // no lights this frame, the look's flags for them are ignored.
        int variant = fog * shaders::kFogModeUnit;
        if (look.texture) variant |= shaders::kTextured | (look.worldUv ? shaders::kWorldUv : 0);
        if (cascades && look.shadowed) variant |= shaders::kShadows | (_softShadows ? shaders::kSoftShadows : 0);
        if (lights && look.lit) variant |= shaders::kLights;
        GlProgram& p = MeshProgram(variant);
        // Comes before the early return, since a variant that is already set up must still become
        // current for the draw.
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
                // The length of the third row is how far shadow depth moves per world unit along
                // its axis. Half of it applies once a range of -1 to 1 is mapped to 0 to 1: a
                // length of 0.02 gives 0.01.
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
            // CollectLights stops at kMaxLights, so the indices below stay inside these arrays.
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
    // The buffer gets a new store each frame and stays bound, as DrawBatch sets its attribute
    // pointers from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshUpload.size() * sizeof(MeshInstance)),
                 _meshUpload.data(), GL_STREAM_DRAW);
    const Look* bound = nullptr;
    auto draw = [&](std::size_t i) {
        // Successive batches with an equal look skip the program and texture changes. The pointer
        // stays valid because _batches no longer grows.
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
        // Checked after whole batches: counts of 500 and 300 reach 800 and flush. The last opaque
        // batch does not trigger one.
        if (sinceFlush >= kInstancesPerFlush && i + 1 < opaqueBatches) {
            glFlush();
            sinceFlush = 0;
        }
    }
    if (_batches.size() > opaqueBatches) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but write none, so they do
        // not hide one another.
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
    // A ribbon's winding depends on how it runs across the screen, so culling would drop parts of
    // it.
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
    // Sorting order wins over depth, and within one order the farther quad comes first: (order 0,
    // depth 5), (1, 9), (0, 8) are drawn as (0, 8), (0, 5), (1, 9). Ties keep the order of
    // gathering.
    std::stable_sort(_quads.begin(), _quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    _quadUpload.clear();
    // Copied after the sort, so an index means the same quad in _quads and in the upload.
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
        // Textures A A B A give three draws, of 2, 1 and 1 quads; joining the last A to the first
        // two would break the blending order.
        std::size_t end = first + 1;
        while (end < _quads.size() && _quads[end].texture == _quads[first].texture) ++end;
        const GLuint id = _quads[first].texture ? _textures->Get(*_quads[first].texture) : 0;
        glBindTexture(GL_TEXTURE_2D, id);
        // The draw call takes no first instance, so the attributes are moved to the start of the
        // run instead.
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

}  // namespace engine::render
