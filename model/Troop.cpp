/*
 * Maps content keys to the Troop members of the same names; existing content depends on these
 * strings staying unchanged.
 */
#include "model/Troop.h"

namespace kestrune {

void Troop::Reflect(engine::RecordBuilder<Troop>& r) {
    r.Field("deployableTroops", &Troop::deployableTroops)
        .Field("troopCosts", &Troop::troopCosts)
        .Field("buttonImage", &Troop::buttonImage)
        .Field("UnitType", &Troop::UnitType)
        .Field("button", &Troop::button)
        .Field("buildTime", &Troop::buildTime);
}

}  // namespace kestrune
