#pragma once
// SkinnedMeshRenderer: draws its own mesh (content "sharedMesh") posed by the object's transform, or by
// `rootBone` when set. There is no skinning yet: the mesh moves rigidly with that transform.
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh;
    Ref<Transform> rootBone;

    // The transform that places the mesh: rootBone, or the renderer's own.
    Transform* poseTransform() const;
    Bounds bounds() const override;

    static void Reflect(ClassBuilder<SkinnedMeshRenderer>& c);
};

}  // namespace engine
