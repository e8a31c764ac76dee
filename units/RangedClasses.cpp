/*
 * Enters the ranged-unit and projectile classes in engine::Registry, each under a string equal to
 * its class name.
 */
#include "units/RangedClasses.h"

#include "engine/core/Component.h"
#include "units/Arrow.h"
#include "units/EnergyBall.h"
#include "units/ExplodeNearEnemy.h"
#include "units/Grenade.h"
#include "units/ShootArrowAnimationEvent.h"
#include "units/ShootEnergyBall.h"
#include "units/archer.h"

namespace kestrune {

void RegisterRangedClasses() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call arriving while they run returns at once instead of
    // starting over.
    done = true;
    engine::Registry::Register<archer>("archer");
    engine::Registry::Register<ShootArrowAnimationEvent>("ShootArrowAnimationEvent");
    engine::Registry::Register<Arrow>("Arrow");
    engine::Registry::Register<Grenade>("Grenade");
    engine::Registry::Register<EnergyBall>("EnergyBall");
    engine::Registry::Register<ShootEnergyBall>("ShootEnergyBall");
    engine::Registry::Register<ExplodeNearEnemy>("ExplodeNearEnemy");
}

}  // namespace kestrune
