#pragma once
// SetRandomMaterial: a random look for a unit. At Start, when `_setRandomOnStart`, Index := a whole
// number 0 … count − 1 of `_materialsToSet`, then ApplyIndex: every existing renderer of `_meshRenderers`
// gets entry Index as its shared material, when that entry exists. SetMaterial(i) sets Index and applies
// it at once (the unit copies its own Index onto its ragdoll this way). Missing renderers and entries are
// skipped silently.
// Content: "_meshRenderers", "_materialsToSet", "_setRandomOnStart" (true); method "SetMaterial".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace kestrune {

class SetRandomMaterial : public engine::Component {
public:
    int Index = 0;

    void Start() override;
    void SetMaterial(int index);
    void ApplyIndex();

    static void Reflect(engine::ClassBuilder<SetRandomMaterial>& c);

private:
    std::vector<engine::Ref<engine::Renderer>> _meshRenderers;
    std::vector<engine::Ref<engine::Material>> _materialsToSet;
    bool _setRandomOnStart = true;
};

}  // namespace kestrune
