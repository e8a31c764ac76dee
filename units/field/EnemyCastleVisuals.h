#pragma once
// EnemyCastleVisuals: the twin of PlayerCastleVisuals on the enemy castle template. Publishes itself in
// `Instance` at Awake; `Instance` reads absent once the castle is gone. Nothing in the game reads the
// markers yet; they are kept for content.
// Content: "DefensePosOpponent", "GatePosEnemy", "CameraMaxX".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class EnemyCastleVisuals : public engine::Component {
public:
    inline static engine::Ref<EnemyCastleVisuals> Instance;

    engine::Ref<engine::Transform> DefensePosOpponent;
    engine::Ref<engine::Transform> GatePosEnemy;
    engine::Ref<engine::Transform> CameraMaxX;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<EnemyCastleVisuals>& c);
};

}  // namespace kestrune
