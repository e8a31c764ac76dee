/*
 * Filters keys while OnAfterDeserialize rebuilds the map: a refused key costs only its own entry,
 * and the rest still load.
 */
#include "model/UnitDamageFactorDictionary.h"

namespace kestrune {

bool UnitDamageFactorDictionary::AcceptKey(UnitType key) {
    if (IsValidUnitType(key)) return true;
    engine::Debug::LogErrorf("UnitDamageFactorDictionary: key {} is not a unit type (0 … {}); entry dropped",
                             static_cast<int>(key), kUnitTypeCount - 1);
    return false;
}

}  // namespace kestrune
