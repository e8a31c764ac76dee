#pragma once
// A ball joint with limits, for ragdolls: the connected body may swing within `swingLimit` degrees of
// the twist `axis` (local to this object) and twist about it within `twistLimit` degrees either way.
// Limits are clamped to [0, 180].
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    Vector3 axis = Vector3::right;
    float swingLimit = 40.0f;
    float twistLimit = 45.0f;

    static void Reflect(ClassBuilder<CharacterJoint>& c);

protected:
    btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                              const btTransform& frameB) const override;
};

}  // namespace engine
