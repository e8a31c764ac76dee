#pragma once
// The unit catalog: one UnitInfo per kind that can be spawned by path (115 of the 127 UnitType values),
// and the fixed random tiers that enemy spawn points draw from.
//
// Static, process-wide. Empty until the first Init; every battle scene start calls Init again, which
// replaces the map and the tiers with equal new ones (so a UnitInfo pointer is good only until the next
// Init: copy what must outlive the scene's set-up).
//
// Kinds without an entry: Random, Skeleton, Zombie5 … Zombie8, ShieldKnightLight, the four
// RandomXxxZombie placeholders and RandomArmy. Looking one of those up (Find, IsStrong, IsHuman) logs one
// error naming the kind and yields no record (nullptr, false).
//
// Pickers draw one engine::Random::Range(0, length) index. Before the first Init the tiers are empty: a
// pick then logs an error and returns UnitType::Random, which has no catalog entry, so a spawner that
// looks it up spawns nothing.
#include <map>
#include <vector>

#include "model/UnitInfo.h"
#include "model/UnitType.h"

namespace kestrune {

class UnitsRegistry {
public:
    UnitsRegistry() = delete;

    inline static std::map<UnitType, UnitInfo> UnitsInfo;

    inline static std::vector<UnitType> MinorZombies;   // 14
    inline static std::vector<UnitType> MediumZombies;  // Minor + 5
    inline static std::vector<UnitType> NormalZombies;  // Medium + 2
    inline static std::vector<UnitType> HardZombies;    // 5
    inline static std::vector<UnitType> ArmyUnits;      // 2
    // The same array as NormalZombies, not a copy.
    inline static const std::vector<UnitType>& DefaultUnits = NormalZombies;

    static void Init();

    // The kind's record; nullptr (with an error line) when the kind has none.
    static const UnitInfo* Find(UnitType type);
    // The flags of the kind's record; false (with an error line) when it has none.
    static bool IsStrong(UnitType type);
    static bool IsHuman(UnitType type);

    static UnitType GetRandomUnit();  // from DefaultUnits
    static UnitType GetRandomMinorZombie();
    static UnitType GetRandomNormalZombie();
    static UnitType GetRandomMediumZombie();
    static UnitType GetRandomHardZombie();
    static UnitType GetRandomArmy();
    // The element at a uniform index in 0 … size − 1.
    static UnitType PickRandom(const std::vector<UnitType>& units);

    // For tests only: the empty catalog and tiers of a process that has not run Init.
    static void ResetForTests();
};

}  // namespace kestrune
