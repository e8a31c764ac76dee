#pragma once
// A joint that holds the two bodies in the relative pose they had when it was made.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    static void Reflect(ClassBuilder<FixedJoint>&) {}

protected:
    btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                              const btTransform& frameB) const override;
};

}  // namespace engine
