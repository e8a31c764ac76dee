#pragma once
// Registers the ranged-unit and projectile classes (archer, ShootArrowAnimationEvent, Arrow, Grenade,
// EnergyBall, ShootEnergyBall, ExplodeNearEnemy) by name. Idempotent.
namespace kestrune {

void RegisterRangedClasses();

}  // namespace kestrune
