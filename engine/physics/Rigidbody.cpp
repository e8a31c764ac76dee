/*
 * Reads and changes a body's motion through its Bullet body while a binding exists, and through
 * values kept in the component otherwise. Forces and torques that act over a step, and the Move
 * targets, are only stored here; impulses and velocity changes take effect at once. Vectors pass
 * through Finite first, so a NaN cannot enter the stored sums or Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
    c.Method("WakeUp", &Rigidbody::WakeUp).Method("Sleep", &Rigidbody::Sleep);
}

Rigidbody::~Rigidbody() {
    if (_registered) PhysicsSystem::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (_registered) PhysicsSystem::Get().RemoveBody(this);
}

// One bad component rejects the whole vector: (1, NaN, 0) is logged under the name in `what` and
// returns false, and the caller then leaves its state as it was.
bool Rigidbody::Finite(const Vector3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Debug::LogErrorf("Rigidbody on '{}': {} ({}, {}, {}) is not finite; ignored", gameObject()->name, what, v.x, v.y,
                     v.z);
    return false;
}

Vector3 Rigidbody::velocity() const { return _binding ? FromBt(_binding->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v, "velocity")) return;
    // Without a Bullet body the value is only kept, and velocity() reads it back from the same
    // field.
    if (!_binding) {
        _velocity = v;
        return;
    }
    // A bound kinematic body takes its motion from its Transform, so the call is dropped without a
    // log line.
    if (_binding->kinematic) return;
    _binding->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without this.
    _binding->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _binding ? FromBt(_binding->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w, "angular velocity")) return;
    if (!_binding) {
        _angularVelocity = w;
        return;
    }
    if (_binding->kinematic) return;
    _binding->body->setAngularVelocity(ToBt(w));
    _binding->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force, "force")) return;
    // Guards the divisions below: a zero, negative or non-finite mass counts as 1.
    const float m = (std::isfinite(mass) && mass > 0.0f) ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            // Calls before the step add up: a force of 6 on mass 2 adds 3, and a second one makes
            // it 6.
            _pendingAcceleration += force / m;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            // Reading through velocity() makes this work without a Bullet body too, where
            // successive impulses add up in _velocity.
            SetVelocity(velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque, "torque")) return;
    switch (mode) {
        case ForceMode::Force:
            // Kept as a torque, apart from the angular acceleration, because turning it into one
            // takes the body's inertia, which is not applied here.
            _pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            _pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            if (_binding && !_binding->kinematic) {
                _binding->body->applyTorqueImpulse(ToBt(torque));
                _binding->body->activate(true);
            }
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity() + torque);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !Finite(position, "explosion position"))
        return;
    // The lowered centre sets only the direction of the push; the distance below is still measured
    // from the given position.
    const Vector3 centre = position - Vector3::up * upwardsModifier;
    const Vector3 delta = this->position() - centre;
    const float distance = (this->position() - position).magnitude();
    if (radius > 0.0f && distance > radius) return;
    // With radius 4 and distance 1 the factor is 0.75, so a force of 10 pushes with 7.5. A radius
    // of 0 or less skips the division.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body right at the centre is thrown straight up.
    const Vector3 dir = delta.magnitude() > 1e-5f ? delta.normalized() : Vector3::up;
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Finite(p, "position")) return;
    // A later call before the target is used replaces it; targets do not add up.
    _movePosition = p;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    // A quaternion of almost no length has no direction to normalize, so it is refused along with
    // non-finite ones.
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        glm::length(glm::quat(q)) < 1e-6f) {
        Debug::LogErrorf("Rigidbody on '{}': rotation is not valid; ignored", gameObject()->name);
        return;
    }
    _moveRotation = q.normalized();
    _hasMoveRotation = true;
}

Vector3 Rigidbody::position() const {
    return _binding ? FromBt(_binding->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return _binding ? FromBt(_binding->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::Sleep() {
    if (!_binding) {
        _sleepRequested = true;
        return;
    }
    if (_binding->kinematic) return;
    // Both velocities are cleared first so the body does not resume its old motion when it wakes.
    _binding->body->setLinearVelocity(btVector3(0, 0, 0));
    _binding->body->setAngularVelocity(btVector3(0, 0, 0));
    _binding->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Cleared with or without a binding, so an earlier Sleep() request does not outlive this call.
    _sleepRequested = false;
    if (_binding && !_binding->kinematic) _binding->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!_binding) return _sleepRequested;
    return !_binding->kinematic && _binding->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
