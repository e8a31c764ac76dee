/*
 * Recomputes a head sprite's flip every frame from the agent's destination, with the result
 * inverted relative to HeadLook.
 */
#include "units/looks/HeadLookA.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "units/looks/ObjectLookLR.h"

namespace kestrune {

void HeadLookA::Reflect(engine::ClassBuilder<HeadLookA>& c) {
    c.Field("_agent", &HeadLookA::_agent).Field("_spriteRenderer", &HeadLookA::_spriteRenderer);
}

void HeadLookA::Update() {
    if (!FacingScriptsActive()) return;
    const engine::NavMeshAgent* agent = _agent.get();
    engine::SpriteRenderer* head = _spriteRenderer.get();
    if (!agent || !head) return;
    // Equal x values leave the sprite unflipped; destination 2 against position 5 flips it.
    head->flipX = agent->destination().x < transform()->position().x;
}

}  // namespace kestrune
