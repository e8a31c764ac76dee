/*
 * Drives a map button from the lock state held in MapModel to a press handed to the map screen.
 * Start caches the mission image and the screen, then Init asks for the lock and applies it;
 * OnPress later relies on both cached references, so Start must have run before it.
 */
#include "meta/campaign/LocationButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/campaign/MapScreenController.h"
#include "model/GameModel.h"
#include "model/MapModel.h"

namespace kestrune {

// Corners 0 and 2 are diagonal opposites, so their average is the centre: (0, 0) and (100, 40)
// give (50, 20).
engine::Vector3 CentreOf(const engine::GameObject* go) {
    if (auto* rt = go->GetComponent<engine::RectTransform>(); rt && rt->canvas()) {
        const auto corners = rt->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return go->transform()->position();
}

void LocationButton::Start() {
    // Must come before Init, which may put the star into the same image; the mission sprite would
    // then be lost.
    if (_squareImage) _imageMission = _squareImage->sprite;
    _mapScreenController = MapScreenController::Instance;
    Init();
}

void LocationButton::Init() {
    isLocked = MapModel::IsLocationLocked(_zoneIndex, _locationIndex);
    engine::Debug::Logf("{} Button Init _zoneIndex = {}, _locationIndex = {} isLocked = {}", gameObject()->name,
                        _zoneIndex, _locationIndex, isLocked ? "True" : "False");
    SetLocationLocked(isLocked);
}

// Passing false never reactivates a button that was hidden earlier.
void LocationButton::SetLocationLocked(bool locked) {
    if (locked) {
        gameObject()->SetActive(false);
        return;
    }
    const LocationInfo* location = MapModel::GetLocation(_zoneIndex, _locationIndex);
    if (location && location->IsCompleted() && _squareImage) _squareImage->sprite = _starFull;
}

void LocationButton::OnPress() {
    // The zone's lock is asked afresh on each press, unlike `isLocked`, which Init stored.
    if (MapModel::IsZoneLocked(_zoneIndex)) return;
    GameModel::RaiseLocationButtonPressed();
    // Set before the map screen is looked up, so it changes even when the press ends in the error
    // below.
    GameModel::EnemyHouseSprite = _imageMission.get();
    MapScreenController* map = _mapScreenController.get();
    if (!map) {
        engine::Debug::LogError("LocationButton: there is no map screen to open the location on");
        return;
    }
    if (map->SelectCircle) map->SelectCircle->SetPosition(CentreOf(gameObject()));
    map->OnPressLocationButtonNewUI(_zoneIndex, _locationIndex, _imageMission.get());
}

void LocationButton::Reflect(engine::ClassBuilder<LocationButton>& c) {
    c.Field("_zoneIndex", &LocationButton::_zoneIndex)
        .Field("_locationIndex", &LocationButton::_locationIndex)
        .Field("_squareImage", &LocationButton::_squareImage)
        .Field("_starFull", &LocationButton::_starFull)
        .Method("OnPress", &LocationButton::OnPress);
}

}  // namespace kestrune
