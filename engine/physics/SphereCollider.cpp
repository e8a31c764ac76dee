/*
 * Describes a sphere to the collider code: LocalShape carries the current radius field unchanged,
 * while DefaultShape ignores it and gives a fixed 0.5.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) { c.Field("radius", &SphereCollider::radius); }

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape SphereCollider::DefaultShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = 0.5f;
    return s;
}

}  // namespace engine
