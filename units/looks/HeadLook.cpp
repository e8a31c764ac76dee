/*
 * Picks a head sprite's flip each frame by comparing the agent's destination with the object's own
 * position.
 */
#include "units/looks/HeadLook.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "units/looks/ObjectLookLR.h"

namespace kestrune {

void HeadLook::Reflect(engine::ClassBuilder<HeadLook>& c) {
    c.Field("_agent", &HeadLook::_agent).Field("_spriteRenderer", &HeadLook::_spriteRenderer);
}

void HeadLook::Update() {
    if (!FacingScriptsActive()) return;
    const engine::NavMeshAgent* agent = _agent.get();
    engine::SpriteRenderer* head = _spriteRenderer.get();
    if (!agent || !head) return;
    // Negating the less-than makes equal x values flip as well: destination 3 and position 3 give
    // true.
    head->flipX = !(agent->destination().x < transform()->position().x);
}

}  // namespace kestrune
