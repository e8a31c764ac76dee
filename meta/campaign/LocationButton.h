#pragma once
// LocationButton: a location's button on a zone template of the map. Before its first frame it keeps
// the mission image (the sprite content gave `_squareImage`), finds the map screen and decides its lock
// once (Init, with the debug line "<name> Button Init _zoneIndex = <z>, _locationIndex = <i> isLocked =
// True|False"): a locked location's button hides itself; a won one shows `_starFull` instead of the
// mission image. OnPress (the button): nothing while the zone is locked; otherwise the game model's
// location-pressed event, the mission image handed on as EnemyHouseSprite, the map's SelectCircle moved
// to the button and the map screen told (OnPressLocationButtonNewUI with the mission image, which is
// still the content's image on a won location).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace kestrune {

class MapScreenController;

class LocationButton : public engine::Component {
public:
    // Content.
    int _zoneIndex = 0;
    int _locationIndex = 0;
    engine::Ref<engine::Image> _squareImage;
    engine::Ref<engine::Sprite> _starFull;

    bool isLocked = true;

    void Start() override;
    void Init();
    void SetLocationLocked(bool locked);
    void OnPress();

    engine::Sprite* missionImage() const { return _imageMission.get(); }

    static void Reflect(engine::ClassBuilder<LocationButton>& c);

private:
    engine::Ref<MapScreenController> _mapScreenController;
    engine::Ref<engine::Sprite> _imageMission;
};

// The world (or, off a world-space canvas, screen) point at the middle of a UI object's rectangle; the
// object's position when it has no rectangle.
engine::Vector3 CentreOf(const engine::GameObject* go);

}  // namespace kestrune
