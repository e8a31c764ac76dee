/*
 * Manages a renderer's materials and its membership in RenderSystem's list. The single
 * sharedMaterial takes precedence over the first entry of sharedMaterials.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Makes a private copy on first use and points sharedMaterial at it, so later calls return the
// same copy. If sharedMaterial has since been set to something else, that one is cloned and the
// old copy replaced.
Material* Renderer::material() {
    if (_instance && sharedMaterial.get() == _instance.get()) return _instance.get();
    const Material* source = sharedMaterial.get();
    if (!source) source = Material::Default();
    std::string copyName = (source ? source->name : std::string(Material::kDefaultName)) + " (Instance)";
    _instance = source ? source->Clone(copyName) : std::make_unique<Material>();
    _instance->name = copyName;
    sharedMaterial = _instance.get();
    return _instance.get();
}

std::vector<Material*> Renderer::materials() const {
    std::vector<Material*> out;
    for (auto& m : sharedMaterials) out.push_back(m.get());
    // Callers get at least one slot, possibly null.
    if (out.empty()) out.push_back(nullptr);
    // material() changes only sharedMaterial, so slot 0 is taken from there.
    if (sharedMaterial) out[0] = sharedMaterial.get();
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    sharedMaterials.assign(list.begin(), list.end());
    sharedMaterial = list.empty() ? nullptr : list.front();
}

bool Renderer::isVisible() const { return gameObject() && isActiveAndEnabled(); }

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

void Renderer::Awake() {
    // Content that gives only the list still gets a main material.
    if (!sharedMaterial && !sharedMaterials.empty()) sharedMaterial = sharedMaterials.front();
}

void Renderer::OnEnable() { RenderSystem::Get().Add(this); }
void Renderer::OnDisable() { RenderSystem::Get().Remove(this); }

void Renderer::Reflect(ClassBuilder<Renderer>& c) {
    c.Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("sharedMaterials", &Renderer::sharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

}  // namespace engine
