#pragma once
// A box collider: `size` is the full edge length on each local axis (before scale), centred on `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one;

    static void Reflect(ClassBuilder<BoxCollider>& c);

protected:
    ColliderShape LocalShape() const override;
    ColliderShape DefaultShape() const override;
};

}  // namespace engine
