#pragma once
// Registers what content names from model/: the enum names of UnitType, UnitAction and TerrainTheme (so
// content may write "Giant" rather than 3). The records (Troop, UnitDamageFactorDictionary) need no
// registration. Idempotent; the app calls it once at start-up, tests call it in SetUp.
namespace kestrune {

void RegisterModelClasses();

}  // namespace kestrune
