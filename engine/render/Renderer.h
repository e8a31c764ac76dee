#pragma once
// Renderer: the base of everything drawn in the world. Content fields: "sharedMaterial",
// "sharedMaterials", "sortingOrder", "shadowCastingMode", "receiveShadows" (and the component's
// "enabled"). Opaque meshes cast shadows of the main directional light unless shadowCastingMode is Off
// (a ground nothing stands under need not), and are darkened by them while receiveShadows is set.
//
// Materials: `sharedMaterial` is the material of the first sub-mesh and may be shared with other
// renderers; `sharedMaterials` lists one per sub-mesh. When content gives only `sharedMaterials`,
// `sharedMaterial` takes its first entry at Awake; afterwards `sharedMaterial` wins for slot 0
// (materials()). material() gives this renderer its own copy: made on first access from
// `sharedMaterial` (the built-in white one when none is set), owned by the renderer, and put in
// `sharedMaterial`, so that changing it leaves the shared asset and every other renderer alone. Assigning
// another `sharedMaterial` later makes the next material() copy that one. A copy made by Instantiate
// starts without a private material of its own.
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

class Renderer : public Component {
public:
    Ref<Material> sharedMaterial;
    std::vector<Ref<Material>> sharedMaterials;
    int sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    Material* material();
    // The material of each slot, as drawn: slot 0 from `sharedMaterial`, the others from
    // `sharedMaterials`; absent entries read as nullptr.
    std::vector<Material*> materials() const;
    // Sets `sharedMaterial` and `sharedMaterials` together.
    void SetSharedMaterials(const std::vector<Material*>& list);

    // True while the renderer is enabled on an active object (no culling yet).
    bool isVisible() const;
    // World-space box around what is drawn; a point at the object's position by default.
    virtual Bounds bounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Renderer>& c);

private:
    friend class RenderSystem;
    std::unique_ptr<Material> _instance;
    int _renderSlot = -1;  // place in RenderSystem's list while enabled
};

}  // namespace engine
