#pragma once
// PlayerCastleVisuals: the marker points of the player's castle template. Publishes itself in `Instance`
// at Awake, so every other component can read it from its own Start on; `Instance` reads absent once the
// castle is gone (and is cleared when this one is destroyed). Only GatePosPlayer (where the build queue
// makes new units) is read by the game; the other markers are kept for content.
// Content: "GatePosPlayer", "DefensePosPlayer", "CameraMinX" (nodes of the template).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class PlayerCastleVisuals : public engine::Component {
public:
    inline static engine::Ref<PlayerCastleVisuals> Instance;

    engine::Ref<engine::Transform> GatePosPlayer;
    engine::Ref<engine::Transform> DefensePosPlayer;
    engine::Ref<engine::Transform> CameraMinX;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PlayerCastleVisuals>& c);
};

}  // namespace kestrune
