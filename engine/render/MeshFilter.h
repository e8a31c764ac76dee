#pragma once
// MeshFilter: which mesh a MeshRenderer on the same object draws. Content field "sharedMesh".
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;

    static void Reflect(ClassBuilder<MeshFilter>& c);
};

}  // namespace engine
