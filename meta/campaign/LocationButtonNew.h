#pragma once
// LocationButtonNew: the other kind of location button. Before its first frame it finds the map screen
// and decides its lock once: the lock marker and the star marker are hidden, then a locked location's
// button hides itself whole (neither marker ever shows on it) and an open one shows `_stars`. OnPress
// (the button) tells the map screen (OnPressLocationButton) unless the zone is locked; it raises no event
// and hands on no image.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class MapScreenController;

class LocationButtonNew : public engine::Component {
public:
    int _zoneIndex = 0;
    int _locationIndex = 0;
    engine::Ref<engine::GameObject> _lockImage;
    engine::Ref<engine::GameObject> _stars;

    bool isLocked = true;

    void Start() override;
    void Init();
    void SetLocationLocked(bool locked);
    void OnPress();

    static void Reflect(engine::ClassBuilder<LocationButtonNew>& c);

private:
    engine::Ref<MapScreenController> _mapScreenController;
};

}  // namespace kestrune
