#pragma once
// A unit's damage factors by target kind, as the designers list them on the unit's template:
//   "_unitDamageFactors": {"keys": ["Giant", "Goblin"], "values": [2, 0.5]}
// A kind without an entry has the factor 1 (Factor). Rebuild rules: SerializableDictionary.
#include "model/SerializableDictionary.h"
#include "model/UnitType.h"

namespace kestrune {

struct UnitDamageFactorDictionary : SerializableDictionary<UnitDamageFactorDictionary, UnitType, float> {
    static void Reflect(engine::RecordBuilder<UnitDamageFactorDictionary>& r) { ReflectFields(r); }

    // The factor against `target`; 1 when it has no entry.
    float Factor(UnitType target) const { return GetOr(target, 1.0f); }

    // Keys given as integers outside 0 … 126 name no kind: logged and left out of the map.
    static bool AcceptKey(UnitType key);
};

}  // namespace kestrune
