/*
 * Turns a name into the enumerator whose value is its index in kUnitTypeNames; matching is
 * case-sensitive.
 */
#include "model/UnitType.h"

namespace kestrune {

std::optional<UnitType> UnitTypeFromName(std::string_view name) {
    for (int i = 0; i < kUnitTypeCount; ++i)
        if (kUnitTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<UnitType>(i);
    return std::nullopt;
}

}  // namespace kestrune
