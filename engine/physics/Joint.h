#pragma once
// Joint: ties the Rigidbody on its own object to `connectedBody` (or to its place in the world when that
// is empty) at `anchor`, a point in the object's local space. The joint is made at the first physics step
// (or query) at which both bodies are in the world, from their poses then; it follows them if one leaves
// and comes back. A joint without a Rigidbody on its object is logged once and does nothing.
// enableCollision lets the two joined bodies collide with each other (off by default).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsSystem;

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    bool enableCollision = false;

    // Whether the joint is in the physics world now.
    bool isConnected() const { return _constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    ~Joint() override;

    static void Reflect(ClassBuilder<Joint>& c);

protected:
    // Builds the constraint between a and b (b may be Bullet's fixed world body); frames are given as the
    // anchor's pose in each body's space.
    virtual btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const = 0;

private:
    friend class PhysicsSystem;
    friend struct PhysicsOps;
    btTypedConstraint* _constraint = nullptr;
    const void* _bodyA = nullptr;  // the Bullet bodies it was built on, to drop it when one goes
    const void* _bodyB = nullptr;
    bool _registered = false;
    bool _warned = false;
};

}  // namespace engine
