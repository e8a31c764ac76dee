/*
 * Mirrors a model by the sign of its x scale, and supplies the gate that HeadLook and HeadLookA
 * also check before acting.
 */
#include "units/looks/ObjectLookLR.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "model/PublishedState.h"

namespace kestrune {

bool FacingScriptsActive() { return GameControllerState::game1SecPassed; }

void ObjectLookLR::Reflect(engine::ClassBuilder<ObjectLookLR>& c) { c.Field("_agent", &ObjectLookLR::_agent); }

void ObjectLookLR::Update() {
    if (!FacingScriptsActive()) return;
    const engine::NavMeshAgent* agent = _agent.get();
    if (!agent) return;
    const bool destinationLeft = agent->destination().x < transform()->position().x;
    // The whole scale is overwritten, so a size set elsewhere on this same transform is lost at
    // the next active update.
    transform()->SetLocalScale(engine::Vector3(destinationLeft ? 1.0f : -1.0f, 1.0f, 1.0f));
}

}  // namespace kestrune
