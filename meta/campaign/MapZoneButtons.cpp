/*
 * Registers the button list under its field name, so that content can fill it.
 */
#include "meta/campaign/MapZoneButtons.h"

#include "meta/campaign/LocationButton.h"

namespace kestrune {

void MapZoneButtons::Reflect(engine::ClassBuilder<MapZoneButtons>& c) {
    c.Field("_locationButtons", &MapZoneButtons::_locationButtons);
}

}  // namespace kestrune
