/*
 * Builds the Bullet constraint for a fixed joint from the anchor's pose in each body's space.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

btTypedConstraint* FixedJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const {
    return new btFixedConstraint(a, b, frameA, frameB);
}

}  // namespace engine
