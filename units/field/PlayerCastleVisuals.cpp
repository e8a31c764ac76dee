/*
 * Publishes the player castle's markers through a shared reference.
 */
#include "units/field/PlayerCastleVisuals.h"

namespace kestrune {

void PlayerCastleVisuals::Reflect(engine::ClassBuilder<PlayerCastleVisuals>& c) {
    c.Field("GatePosPlayer", &PlayerCastleVisuals::GatePosPlayer)
        .Field("DefensePosPlayer", &PlayerCastleVisuals::DefensePosPlayer)
        .Field("CameraMinX", &PlayerCastleVisuals::CameraMinX);
}

void PlayerCastleVisuals::Awake() { Instance = this; }

void PlayerCastleVisuals::OnDestroy() {
    // Clears the reference only while it still names this castle, not a later one.
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace kestrune
