// SceneRenderer: the shadow pass, each cascade's casters drawn into its slice of the shadow map.
#include <epoxy/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SceneRendererInternal.h"

namespace engine::render {

// Fits the slices, sorts the casters into them, uploads all instances once and then draws slice by
// slice. It leaves its own framebuffer, viewport and depth and culling state set, so the caller
// has to set its own before drawing colour. _meshUpload, _batches and the instance buffer are
// overwritten.
void SceneRenderer::DrawShadows(const Camera& camera, int width, int height) {
    // Cleared before the early returns, so a frame without shadows does not keep the last frame's
    // slices.
    _cascades.clear();
    if (_casters.empty()) return;
    // Other settings round down to a supported count: 3 gives 2, 0 gives 1, 8 gives 4.
    const int count = QualitySettings::shadowCascades >= 4 ? 4 : QualitySettings::shadowCascades >= 2 ? 2 : 1;
    const int resolution = count == 1 ? 2048 : 1024;
    _cascades =
        ShadowCascades::Compute(camera, static_cast<float>(width) / static_cast<float>(height), -_toLight,
                                QualitySettings::shadowDistance, count, QualitySettings::shadowProjection, resolution);
    if (_cascades.empty()) return;

    // Storage is made again only when the slice count changes, for example from one layer of 2048
    // to two of 1024; the texture and framebuffer names are kept.
    if (!_shadowMap || _shadowResolution != resolution || _shadowLayers != count) {
        if (!_shadowMap) glGenTextures(1, &_shadowMap);
        if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
        glBindTexture(GL_TEXTURE_2D_ARRAY, _shadowMap);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, resolution, resolution, count, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Only level 0 exists, so the default mipmapped minifying filter would leave the texture
        // incomplete. Together with the compare mode, linear filtering blends compare results, not
        // depths.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup return 1 (lit) where the reference depth is at most the stored one, as
        // the shader's sampler2DArrayShadow requires.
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
        // Brings equal meshes together, because the loop below merges neighbours only: meshes A,
        // B, A become A, A, B and take two draws, not three.
        std::stable_sort(inSlice.begin(), inSlice.end(),
                         [](const Caster* a, const Caster* b) { return a->mesh < b->mesh; });
        const std::size_t firstBatch = _batches.size();
        for (const Caster* c : inSlice) {
            // The firstBatch test keeps a slice from extending the previous slice's last batch,
            // which is drawn with another matrix into another layer.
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
    // The framebuffer has no colour attachment, so it is complete only with colour drawing and
    // reading turned off.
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
    // Pushes stored depths away from the light, more on steep surfaces, so that casters do not
    // shadow themselves; it is turned off at the end to leave later passes unshifted.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _shadowProgram->Use();
    if (!_meshUpload.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshUpload.size() * sizeof(MeshInstance)),
                     _meshUpload.data(), GL_STREAM_DRAW);
    }
    for (std::size_t s = 0; s < _cascades.size(); ++s) {
        // A slice without casters is still attached and cleared, so it reads as fully lit instead
        // of showing old depths.
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, _shadowMap, 0, static_cast<GLint>(s));
        glClear(GL_DEPTH_BUFFER_BIT);
        _shadowProgram->Set("uLightViewProj", _cascades[s].worldToShadow);
        for (std::size_t b = sliceBatches[s].first; b < sliceBatches[s].first + sliceBatches[s].second; ++b) {
            glBindVertexArray(_batches[b].mesh->shadowVao);
            // The batch's start goes into the attribute offsets, since OpenGL 3.3 has no base
            // instance: with 96-byte instances, a batch starting at 3 begins at byte 288. The
            // pointers refer to the bound GL_ARRAY_BUFFER, so _meshInstanceVbo must stay bound
            // throughout the loop.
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

}  // namespace engine::render
