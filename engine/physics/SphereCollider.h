#pragma once
// A sphere collider of `radius` (before scale) about `center`.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Reflect(ClassBuilder<SphereCollider>& c);

protected:
    ColliderShape LocalShape() const override;
    ColliderShape DefaultShape() const override;
};

}  // namespace engine
