/*
 * Binds the zone's button list to content under the key `_locationButtons`.
 */
#include "meta/MapZoneButtons.h"

#include "meta/LocationButton.h"

namespace kestrune {

void MapZoneButtons::Reflect(engine::ClassBuilder<MapZoneButtons>& c) {
    c.Field("_locationButtons", &MapZoneButtons::_locationButtons);
}

}  // namespace kestrune
