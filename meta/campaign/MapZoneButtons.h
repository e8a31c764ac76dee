#pragma once
// MapZoneButtons: on each zone template of the map, the zone's location buttons as content lists them.
// It has no behaviour.
#include <vector>

#include "engine/core/Component.h"

namespace kestrune {

class LocationButton;

class MapZoneButtons : public engine::Component {
public:
    std::vector<engine::Ref<LocationButton>> _locationButtons;
    static void Reflect(engine::ClassBuilder<MapZoneButtons>& c);
};

}  // namespace kestrune
