#pragma once
// UnitsSelectTabs: the tab bar of the unit buttons (melee, pistol, projectile, rifle, misc). Opening a tab
// hides every group and the three "new" markers, then shows that tab's group. Start opens melee; then,
// unless "TAB_SHOWN<level>" is stored, level 3 shows the pistol marker, 5 the projectile marker and 10 the
// rifle marker, and stores "TAB_SHOWN<level>", so each marker shows on the first visit to its level only.
// Unset groups and markers are skipped.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class UnitsSelectTabs : public engine::Component {
public:
    static constexpr int kPistolLevel = 3;
    static constexpr int kProjectileLevel = 5;
    static constexpr int kRifleLevel = 10;

    void Start() override;

    void HideAllTabs();
    void SetTabMelee();
    void SetTabPistol();
    void SetTabProjectile();
    void SetTabRifle();
    void SetTabMisc();

    static void Reflect(engine::ClassBuilder<UnitsSelectTabs>& c);

    // Content.
    engine::Ref<engine::GameObject> _unitsMelee;
    engine::Ref<engine::GameObject> _unitsPistol;
    engine::Ref<engine::GameObject> _unitsProjectile;
    engine::Ref<engine::GameObject> _unitsRifle;
    engine::Ref<engine::GameObject> _unitsMisc;
    engine::Ref<engine::GameObject> _squareNewTabPistol;
    engine::Ref<engine::GameObject> _squareNewTabProjectile;
    engine::Ref<engine::GameObject> _squareNewTabRifle;
};

}  // namespace kestrune
