#pragma once
// SetRandomSkinnedMesh: at Start, when `_setRandomOnStart`, Index := a whole number 0 … count − 1 of
// `_meshes`, then ApplyIndex: `_meshFilter`'s shared mesh becomes entry Index (nothing without the
// renderer or the entry). SetSkinnedMesh(i) sets Index and applies it at once.
// Content: "_meshFilter" (a SkinnedMeshRenderer), "_meshes", "_setRandomOnStart" (true); method
// "SetSkinnedMesh".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

namespace kestrune {

class SetRandomSkinnedMesh : public engine::Component {
public:
    int Index = 0;

    void Start() override;
    void SetSkinnedMesh(int index);
    void ApplyIndex();

    static void Reflect(engine::ClassBuilder<SetRandomSkinnedMesh>& c);

private:
    engine::Ref<engine::SkinnedMeshRenderer> _meshFilter;
    std::vector<engine::Ref<engine::Mesh>> _meshes;
    bool _setRandomOnStart = true;
};

}  // namespace kestrune
