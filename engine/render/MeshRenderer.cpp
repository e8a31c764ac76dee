/*
 * Looks the mesh up through the object's MeshFilter on every call, so a swapped mesh shows at once
 * in mesh() and bounds().
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return Renderer::bounds();
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
