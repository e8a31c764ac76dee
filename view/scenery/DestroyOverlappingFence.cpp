/*
 * Clears fences out of the obstacle's volume, testing nothing but the tag, so position plays no
 * part.
 */
#include "view/scenery/DestroyOverlappingFence.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace kestrune {

void DestroyOverlappingFence::HandleOverlap(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(kFenceTag)) engine::Destroy(other->gameObject());
}

}  // namespace kestrune
