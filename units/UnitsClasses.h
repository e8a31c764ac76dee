#pragma once
// Registers every class of units/ that content names, once per name: unit behaviour (Character,
// CrouchCover, SetAgentRadiusOnAttack), ranged units and projectiles, castles and the gold field, the
// units' visual, sound and timed scripts, the sound board (GameSounds), the unit colouring and its
// material table, and the names of WeaponType. Also tells the navigation which tag marks the walkable
// ground. Needs RegisterModelClasses first (unit templates name UnitType values); may be called again.
namespace kestrune {

void RegisterUnitsClasses();

}  // namespace kestrune
