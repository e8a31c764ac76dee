/*
 * Fits a newly spawned zone to the map: ShowZone calls Init after each successful spawn, and
 * either reference may be unassigned.
 */
#include "meta/campaign/MapZoneUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace kestrune {

void MapZoneUI::Init(engine::Camera* camera, bool locked) {
    if (_canvas) _canvas->worldCamera = camera;
    if (_buttons) _buttons->SetActive(!locked);
}

void MapZoneUI::Reflect(engine::ClassBuilder<MapZoneUI>& c) {
    c.Field("_canvas", &MapZoneUI::_canvas).Field("_buttons", &MapZoneUI::_buttons);
}

}  // namespace kestrune
