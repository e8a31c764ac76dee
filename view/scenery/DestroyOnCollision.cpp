/*
 * Decides from the other object's tag and position whether this object gives way; the other object
 * is left untouched.
 */
#include "view/scenery/DestroyOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kestrune {

void DestroyOnCollision::HandleOverlap(engine::Collider* other) {
    if (!other) return;
    const engine::GameObject* go = other->gameObject();
    if (go->CompareTag(_tagName)) {
        engine::Destroy(gameObject());
        return;
    }
    // The wall must be strictly further along x: a wall at x 5 removes an object at x 3, while
    // equal x removes nothing.
    if (go->CompareTag("Wall") && go->transform()->position().x > transform()->position().x &&
        _destroyForwardRoadItems && _destroysWalls)
        engine::Destroy(gameObject());
}

void DestroyOnCollision::Reflect(engine::ClassBuilder<DestroyOnCollision>& c) {
    c.Field("_tagName", &DestroyOnCollision::_tagName)
        .Field("_destroyForwardRoadItems", &DestroyOnCollision::_destroyForwardRoadItems)
        .Field("_destroysWalls", &DestroyOnCollision::_destroysWalls);
}

}  // namespace kestrune
