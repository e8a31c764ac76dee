#pragma once
// BloodyMesh: a weapon mesh with a clean and a bloody variant on one MeshFilter. Start shows `_mesh`;
// SetBloody (called by the unit from its second attack on) shows `_meshBloody`. A missing mesh holder is
// logged once and changes nothing.
// Content: "_meshFilter", "_mesh", "_meshBloody"; method "SetBloody".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace kestrune {

class BloodyMesh : public engine::Component {
public:
    void Start() override;
    void SetBloody();

    static void Reflect(engine::ClassBuilder<BloodyMesh>& c);

private:
    void Show(engine::Mesh* mesh);

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<engine::Mesh> _meshBloody;
    bool _reported = false;
};

}  // namespace kestrune
