#pragma once
// MapZoneUI: on the root of each zone template of the map. Init(camera, locked) gives the template's
// world-space canvas the map camera and shows the zone's location buttons (`_buttons`) exactly when the
// zone is not locked.
#include "engine/core/Component.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

namespace kestrune {

class MapZoneUI : public engine::Component {
public:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> _buttons;

    void Init(engine::Camera* camera, bool locked);
    static void Reflect(engine::ClassBuilder<MapZoneUI>& c);
};

}  // namespace kestrune
