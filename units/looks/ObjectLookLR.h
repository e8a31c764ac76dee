#pragma once
// ObjectLookLR: turns a flat model left or right the way its unit walks. Every frame once the current
// GameController reports Game1SecPassed (GameControllerState in model/; never without a controller): the
// local scale becomes (1, 1, 1) when the x of `_agent`'s destination is smaller than this object's world
// x, else (−1, 1, 1) (a destination exactly at the object's x gives −1). Without an agent nothing changes.
// Content: "_agent".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class NavMeshAgent;
}

namespace kestrune {

class ObjectLookLR : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::ClassBuilder<ObjectLookLR>& c);

private:
    engine::Ref<engine::NavMeshAgent> _agent;
};

// Whether the unit's facing scripts may act: the level flow has run its first battle second.
bool FacingScriptsActive();

}  // namespace kestrune
