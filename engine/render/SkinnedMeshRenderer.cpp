/*
 * Places a rigid mesh with one pose transform, and derives the world box from that same transform
 * so the two agree.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* SkinnedMeshRenderer::poseTransform() const { return rootBone ? rootBone.get() : transform(); }

Bounds SkinnedMeshRenderer::bounds() const {
    // Without a mesh there is nothing to transform.
    if (!sharedMesh) return Renderer::bounds();
    return TransformBounds(sharedMesh->bounds(), poseTransform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::Reflect(ClassBuilder<SkinnedMeshRenderer>& c) {
    c.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh).Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

}  // namespace engine
