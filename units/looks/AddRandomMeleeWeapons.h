#pragma once
// AddRandomMeleeWeapons: at Start a copy of a random entry of `_weaponTemplates` appears at this
// component's position, unturned, becomes a child of this node (keeping its world pose), has each
// component of its local scale multiplied by `_scaleMultiplier` and its local rotation set to zero.
// An empty list or a missing entry is logged and adds nothing.
// Content: "_scaleMultiplier" (1), "_weaponTemplates" (templates).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class AddRandomMeleeWeapons : public engine::Component {
public:
    void Start() override;
    // The weapon made at Start (absent before, or when none could be made).
    engine::GameObject* weapon() const { return _weapon.get(); }

    static void Reflect(engine::ClassBuilder<AddRandomMeleeWeapons>& c);

private:
    float _scaleMultiplier = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> _weaponTemplates;
    engine::Ref<engine::GameObject> _weapon;
};

}  // namespace kestrune
