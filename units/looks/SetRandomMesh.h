#pragma once
// SetRandomMesh: at Start the mesh holder's shared mesh becomes a random entry of `_meshes`. A missing
// holder or an empty list is logged and changes nothing.
// Content: "_meshFilter" (a MeshFilter), "_meshes".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace kestrune {

class SetRandomMesh : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<SetRandomMesh>& c);

private:
    engine::Ref<engine::MeshFilter> _meshFilter;
    std::vector<engine::Ref<engine::Mesh>> _meshes;
};

}  // namespace kestrune
