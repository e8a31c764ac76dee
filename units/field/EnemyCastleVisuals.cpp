/*
 * Publishes the enemy castle's markers through a shared reference.
 */
#include "units/field/EnemyCastleVisuals.h"

namespace kestrune {

void EnemyCastleVisuals::Reflect(engine::ClassBuilder<EnemyCastleVisuals>& c) {
    c.Field("DefensePosOpponent", &EnemyCastleVisuals::DefensePosOpponent)
        .Field("GatePosEnemy", &EnemyCastleVisuals::GatePosEnemy)
        .Field("CameraMaxX", &EnemyCastleVisuals::CameraMaxX);
}

void EnemyCastleVisuals::Awake() { Instance = this; }

void EnemyCastleVisuals::OnDestroy() {
    // A later castle may have replaced this one in Awake; its reference must survive.
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace kestrune
