/*
 * Gives a unit one randomly chosen weapon, attached to this node and aligned with it.
 */
#include "units/looks/AddRandomMeleeWeapons.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void AddRandomMeleeWeapons::Reflect(engine::ClassBuilder<AddRandomMeleeWeapons>& c) {
    c.Field("_scaleMultiplier", &AddRandomMeleeWeapons::_scaleMultiplier)
        .Field("_weaponTemplates", &AddRandomMeleeWeapons::_weaponTemplates);
}

void AddRandomMeleeWeapons::Start() {
    if (_weaponTemplates.empty()) {
        engine::Debug::LogErrorf("AddRandomMeleeWeapons on '{}': _weaponTemplates is empty; no weapon added",
                                 gameObject()->name);
        return;
    }
    // The upper end is excluded, so three templates give an index of 0 to 2.
    const int pick = engine::Random::Range(0, static_cast<int>(_weaponTemplates.size()));
    const engine::GameObject* original = _weaponTemplates[static_cast<std::size_t>(pick)].get();
    if (!original) {
        engine::Debug::LogErrorf("AddRandomMeleeWeapons on '{}': _weaponTemplates[{}] is not set; no weapon added",
                                 gameObject()->name, pick);
        return;
    }
    engine::GameObject* weapon = engine::Instantiate(original, transform()->position(), engine::Quaternion::identity);
    if (!weapon) return;
    engine::Transform* t = weapon->transform();
    t->SetParent(transform(), true);
    // Parenting has already adjusted the local scale to keep the world size. Under a parent scaled
    // by 2, a template of scale 1 has local scale 0.5; a multiplier of 1.5 makes it 0.75, or 1.5
    // in the world.
    t->SetLocalScale(t->localScale() * _scaleMultiplier);
    // Parenting kept the world rotation, so this is what turns the weapon to the node's own
    // heading.
    t->SetLocalEulerAngles(engine::Vector3::zero);
    _weapon = weapon;
}

}  // namespace kestrune
