/*
 * Runs the tag and wall tests on the overlapping object and removes that object, leaving its own
 * in place.
 */
#include "view/scenery/DestroyOverlapping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kestrune {

void DestroyOverlapping::HandleOverlap(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    const bool tagged = go->CompareTag(_tagName);
    // The direction test and the two flags apply to walls alone; an object tagged _tagName goes
    // whichever side it is on.
    const bool wallAhead = go->CompareTag("Wall") && go->transform()->position().x > transform()->position().x &&
                           _destroyForwardRoadItems && _destroysWalls;
    if (tagged || wallAhead) engine::Destroy(go);
}

void DestroyOverlapping::Reflect(engine::ClassBuilder<DestroyOverlapping>& c) {
    c.Field("_tagName", &DestroyOverlapping::_tagName)
        .Field("_destroyForwardRoadItems", &DestroyOverlapping::_destroyForwardRoadItems)
        .Field("_destroysWalls", &DestroyOverlapping::_destroysWalls);
}

}  // namespace kestrune
