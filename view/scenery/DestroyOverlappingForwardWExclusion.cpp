/*
 * Applies tag, z-order and distance tests to an overlapping object after checking it against a
 * list of protected ones.
 */
#include "view/scenery/DestroyOverlappingForwardWExclusion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kestrune {

bool DestroyOverlappingForwardWExclusion::IsExcluded(const engine::GameObject* object) const {
    // Without this exit a null argument would match an empty entry in the list.
    if (!object) return false;
    for (const auto& excluded : _exclusions)
        if (excluded.get() == object) return true;
    return false;
}

void DestroyOverlappingForwardWExclusion::HandleOverlap(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (IsExcluded(go) || !go->CompareTag(_tagName)) return;
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 theirs = go->transform()->position();
    // Both comparisons are strict: an object at equal z, or at a distance of exactly 1, stays. One
    // that is 0.5 ahead in z and level otherwise goes.
    if (theirs.z > own.z && engine::Vector3::Distance(own, theirs) < kMaxDistance) engine::Destroy(go);
}

void DestroyOverlappingForwardWExclusion::Reflect(engine::ClassBuilder<DestroyOverlappingForwardWExclusion>& c) {
    c.Field("_tagName", &DestroyOverlappingForwardWExclusion::_tagName)
        .Field("_exclusions", &DestroyOverlappingForwardWExclusion::_exclusions);
}

}  // namespace kestrune
