/*
 * Puts one material on a group of renderers, chosen at random in Start or by index from a caller.
 * Both routes store Index and then go through ApplyIndex.
 */
#include "units/looks/SetRandomMaterial.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace kestrune {

void SetRandomMaterial::Reflect(engine::ClassBuilder<SetRandomMaterial>& c) {
    c.Field("_meshRenderers", &SetRandomMaterial::_meshRenderers)
        .Field("_materialsToSet", &SetRandomMaterial::_materialsToSet)
        .Field("_setRandomOnStart", &SetRandomMaterial::_setRandomOnStart);
    c.Method("SetMaterial", &SetRandomMaterial::SetMaterial);
}

void SetRandomMaterial::Start() {
    // With the flag on, the draw below replaces an index that SetMaterial stored before Start;
    // with it off, that choice stands.
    if (!_setRandomOnStart) return;
    Index = engine::Random::Range(0, static_cast<int>(_materialsToSet.size()));
    ApplyIndex();
}

void SetRandomMaterial::SetMaterial(int index) {
    Index = index;
    ApplyIndex();
}

void SetRandomMaterial::ApplyIndex() {
    // An out-of-range value stays in Index but leaves the renderers untouched; this also covers an
    // empty material list.
    if (Index < 0 || Index >= static_cast<int>(_materialsToSet.size())) return;
    engine::Material* material = _materialsToSet[static_cast<std::size_t>(Index)].get();
    if (!material) return;
    for (const auto& ref : _meshRenderers)
        if (engine::Renderer* renderer = ref.get()) renderer->sharedMaterial = material;
}

}  // namespace kestrune
