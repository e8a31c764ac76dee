#pragma once
// Registers what content names among the sound and timed scripts (units/), the sound board, music and
// frame-rate classes (meta/), the part of the campaign battle manager that units use (battle/Manager),
// and the names of WeaponType. Idempotent; the app calls it at start-up, tests in SetUp.
namespace kestrune {

void RegisterSoundClasses();

}  // namespace kestrune
