/*
 * Gives the engine's registry the name and number pairs of three enums, taking unit types from a
 * shared name table and spelling the other two out.
 */
#include "model/ModelClasses.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "model/TerrainTheme.h"
#include "model/UnitAction.h"
#include "model/UnitType.h"

namespace kestrune {

void RegisterModelClasses() {
    std::vector<std::pair<std::string, int>> unitTypes;
    unitTypes.reserve(kUnitTypeCount);
    // A name's position becomes its value, so kUnitTypeNames must keep the order of UnitType's
    // numbers.
    for (int i = 0; i < kUnitTypeCount; ++i)
        unitTypes.emplace_back(std::string(kUnitTypeNames[static_cast<std::size_t>(i)]), i);
    engine::Registry::Enum<UnitType>(std::move(unitTypes));
    engine::Registry::Enum<UnitAction>({{"Defend", 0}, {"Attack", 1}});
    engine::Registry::Enum<TerrainTheme>(
        {{"Forest", 0}, {"Ice", 1}, {"IceSpikes", 2}, {"CityZombies", 3}, {"Grass", 4}, {"Alien", 5}, {"Rocky", 6}});
}

}  // namespace kestrune
