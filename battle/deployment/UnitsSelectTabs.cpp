/*
 * Shows one group of unit buttons at a time and, at certain levels, points out a newly opened tab.
 * Each SetTab method first calls HideAllTabs and then shows its own group, so no method needs to
 * know which tab was open before. Whether a level's marker has been shown is kept in GameModel,
 * not in this component.
 */
#include "battle/deployment/UnitsSelectTabs.h"

#include "engine/core/GameObject.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool value) {
    if (engine::GameObject* o = go.get()) o->SetActive(value);
}

}  // namespace

void UnitsSelectTabs::Reflect(engine::ClassBuilder<UnitsSelectTabs>& c) {
    c.Field("_unitsMelee", &UnitsSelectTabs::_unitsMelee)
        .Field("_unitsPistol", &UnitsSelectTabs::_unitsPistol)
        .Field("_unitsProjectile", &UnitsSelectTabs::_unitsProjectile)
        .Field("_unitsRifle", &UnitsSelectTabs::_unitsRifle)
        .Field("_unitsMisc", &UnitsSelectTabs::_unitsMisc)
        .Field("_squareNewTabPistol", &UnitsSelectTabs::_squareNewTabPistol)
        .Field("_squareNewTabProjectile", &UnitsSelectTabs::_squareNewTabProjectile)
        .Field("_squareNewTabRifle", &UnitsSelectTabs::_squareNewTabRifle);
    c.Method("HideAllTabs", &UnitsSelectTabs::HideAllTabs)
        .Method("SetTabMelee", &UnitsSelectTabs::SetTabMelee)
        .Method("SetTabPistol", &UnitsSelectTabs::SetTabPistol)
        .Method("SetTabProjectile", &UnitsSelectTabs::SetTabProjectile)
        .Method("SetTabRifle", &UnitsSelectTabs::SetTabRifle)
        .Method("SetTabMisc", &UnitsSelectTabs::SetTabMisc);
}

void UnitsSelectTabs::Start() {
    // This must come before the marker is chosen: it runs HideAllTabs, which would hide a marker
    // shown earlier.
    SetTabMelee();
    const int level = GameModel::StoredLevel();
    if (GameModel::IsTabShown(level)) return;
    const engine::Ref<engine::GameObject>* marker = nullptr;
    // The levels are matched exactly. At level 4 no marker is picked, even if level 3 never showed
    // its own.
    if (level == kPistolLevel)
        marker = &_squareNewTabPistol;
    else if (level == kProjectileLevel)
        marker = &_squareNewTabProjectile;
    else if (level == kRifleLevel)
        marker = &_squareNewTabRifle;
    if (!marker) return;
    Show(*marker, true);
    // Reached only for a level that has a marker, so level 4, for example, is never recorded. The
    // level is recorded even when its marker object is unset in content.
    GameModel::SetTabShown(level);
}

// The markers go along with the groups, so opening any tab dismisses the marker, not just the tab
// it points to. As its level is already recorded, Start will not show it again.
void UnitsSelectTabs::HideAllTabs() {
    Show(_squareNewTabPistol, false);
    Show(_squareNewTabProjectile, false);
    Show(_squareNewTabRifle, false);
    Show(_unitsMelee, false);
    Show(_unitsPistol, false);
    Show(_unitsProjectile, false);
    Show(_unitsRifle, false);
    Show(_unitsMisc, false);
}

void UnitsSelectTabs::SetTabMelee() {
    HideAllTabs();
    Show(_unitsMelee, true);
}
void UnitsSelectTabs::SetTabPistol() {
    HideAllTabs();
    Show(_unitsPistol, true);
}
void UnitsSelectTabs::SetTabProjectile() {
    HideAllTabs();
    Show(_unitsProjectile, true);
}
void UnitsSelectTabs::SetTabRifle() {
    HideAllTabs();
    Show(_unitsRifle, true);
}
void UnitsSelectTabs::SetTabMisc() {
    HideAllTabs();
    Show(_unitsMisc, true);
}

}  // namespace kestrune
