/*
 * Builds a Bullet cone-twist constraint from the joint's axis and limits, after turning both joint
 * frames to suit Bullet's choice of twist axis.
 */
#include "engine/physics/CharacterJoint.h"

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void CharacterJoint::Reflect(ClassBuilder<CharacterJoint>& c) {
    c.Field("axis", &CharacterJoint::axis)
        .Field("swingLimit", &CharacterJoint::swingLimit)
        .Field("twistLimit", &CharacterJoint::twistLimit);
}

btTypedConstraint* CharacterJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                          const btTransform& frameB) const {
    // Bullet twists about the frame's x axis: turn both frames so that x lies along `axis`.
    const Vector3 twist = axis.normalized() == Vector3::zero ? Vector3::right : axis.normalized();
    const btMatrix3x3 turn(ToBt(Quaternion::FromToRotation(Vector3::right, twist)));
    btTransform fa = frameA, fb = frameB;
    // Multiplying on the right applies the turn inside the frame, so its new x axis is the old
    // frame's `axis` direction; the origin stays put.
    fa.setBasis(fa.getBasis() * turn);
    fb.setBasis(fb.getBasis() * turn);
    // Degrees to radians; a limit that is not finite becomes 0, which allows no movement.
    auto limit = [](float degrees) {
        return std::isfinite(degrees) ? Mathf::Clamp(degrees, 0.0f, 180.0f) * Mathf::Deg2Rad : 0.0f;
    };
    auto* c = new btConeTwistConstraint(a, b, fa, fb);
    c->setLimit(limit(swingLimit), limit(swingLimit), limit(twistLimit));
    return c;
}

}  // namespace engine
