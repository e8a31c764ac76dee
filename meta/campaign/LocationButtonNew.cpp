/*
 * Shows or hides a map button by its lock state and forwards presses to the map screen. Start
 * caches the screen and runs Init, which reads the lock from MapModel and applies it; OnPress uses
 * the cached screen.
 */
#include "meta/campaign/LocationButtonNew.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "meta/campaign/MapScreenController.h"
#include "model/MapModel.h"

namespace kestrune {

void LocationButtonNew::Start() {
    _mapScreenController = MapScreenController::Instance;
    Init();
}

void LocationButtonNew::Init() {
    isLocked = MapModel::IsLocationLocked(_zoneIndex, _locationIndex);
    SetLocationLocked(isLocked);
}

void LocationButtonNew::SetLocationLocked(bool locked) {
    // Both markers are switched off first, whatever state content left them in, so the branches
    // below only have to turn on what an open location needs.
    if (_lockImage) _lockImage->SetActive(false);
    if (_stars) _stars->SetActive(false);
    if (locked)
        gameObject()->SetActive(false);
    else if (_stars)
        _stars->SetActive(true);
}

void LocationButtonNew::OnPress() {
    // Only the zone is checked here; a locked location's button is already inactive.
    if (MapModel::IsZoneLocked(_zoneIndex)) return;
    if (MapScreenController* map = _mapScreenController.get())
        map->OnPressLocationButton(_zoneIndex, _locationIndex);
    else
        engine::Debug::LogError("LocationButtonNew: there is no map screen to open the location on");
}

void LocationButtonNew::Reflect(engine::ClassBuilder<LocationButtonNew>& c) {
    c.Field("_zoneIndex", &LocationButtonNew::_zoneIndex)
        .Field("_locationIndex", &LocationButtonNew::_locationIndex)
        .Field("_lockImage", &LocationButtonNew::_lockImage)
        .Field("_stars", &LocationButtonNew::_stars)
        .Method("OnPress", &LocationButtonNew::OnPress);
}

}  // namespace kestrune
