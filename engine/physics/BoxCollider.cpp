/*
 * Registers `size` and gives Collider a box described by half extents, so a size of (2, 1, 4)
 * becomes (1, 0.5, 2).
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) { c.Field("size", &BoxCollider::size); }

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

ColliderShape BoxCollider::DefaultShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = Vector3::one * 0.5f;
    return s;
}

}  // namespace engine
