#pragma once
// RemoveCloseGold: placed on scenery; at Start removes (GoldResource::DestroyGold) every nugget of
// GameModel::GoldResources nearer than `_goldDist` to this object. It walks a copy of the list, since
// each removal changes it. Nuggets that register after this Start are kept.
// Content: "_goldDist" (5).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class RemoveCloseGold : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<RemoveCloseGold>& c);

private:
    float _goldDist = 5.0f;
};

}  // namespace kestrune
