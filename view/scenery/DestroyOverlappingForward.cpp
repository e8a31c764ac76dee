/*
 * Thins out tagged objects that stand too close along z, with the one behind removing the one
 * ahead.
 */
#include "view/scenery/DestroyOverlappingForward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kestrune {

void DestroyOverlappingForward::HandleOverlap(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag(_tagName)) return;
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 theirs = go->transform()->position();
    // At equal z nothing is removed, so two overlapping carriers never remove each other.
    if (theirs.z <= own.z) return;
    // The distance is taken in three dimensions: offsets of 0.9 in x and 0.6 in z give about 1.08,
    // which a limit of 1 keeps.
    if (!_useMinDist || engine::Vector3::Distance(own, theirs) < _minDistToDestroy) engine::Destroy(go);
}

void DestroyOverlappingForward::Reflect(engine::ClassBuilder<DestroyOverlappingForward>& c) {
    c.Field("_tagName", &DestroyOverlappingForward::_tagName)
        .Field("_minDistToDestroy", &DestroyOverlappingForward::_minDistToDestroy)
        .Field("_useMinDist", &DestroyOverlappingForward::_useMinDist);
}

}  // namespace kestrune
