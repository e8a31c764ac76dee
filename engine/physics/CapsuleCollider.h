#pragma once
// A capsule collider about `center`: a cylinder with half-sphere caps along the local axis `direction`
// (0 = x, 1 = y, 2 = z; others are logged and read as y). `height` is the total length, caps included;
// a height below 2 * radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Reflect(ClassBuilder<CapsuleCollider>& c);

protected:
    ColliderShape LocalShape() const override;
    ColliderShape DefaultShape() const override;
};

}  // namespace engine
