#pragma once
// Registers the unit behaviour classes that content names: "Character", "CrouchCover" and
// "SetAgentRadiusOnAttack", with their content fields and the methods that timed invocations and clip
// events call by name. Also registers the model's enum names (UnitType in the damage factors).
// Idempotent.
namespace kestrune {

void RegisterCombatClasses();

}  // namespace kestrune
