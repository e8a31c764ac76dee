/*
 * Registers the capsule's fields and passes them on unchecked, as Collider::worldShape does the
 * repairing and scaling.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) {
    c.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// Same numbers as the field initialisers; a radius or height that is not finite is replaced from
// here.
ColliderShape CapsuleCollider::DefaultShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = 0.5f;
    s.height = 2.0f;
    s.direction = 1;
    return s;
}

}  // namespace engine
