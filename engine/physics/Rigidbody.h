#pragma once
// Rigidbody: makes its object move under physics. Its colliders are those on its object and on
// descendants that have no nearer Rigidbody (a compound body). The body's origin and centre of mass
// is its object's position; inertia comes from the bounding box of its solid colliders (none: it does
// not rotate by itself).
//
// Sync with the Transform:
//  - dynamic bodies write their pose back to the Transform after each physics step; a Transform moved by
//    hand (SetPosition / SetRotation) teleports the body at the next step or query;
//  - kinematic bodies follow their Transform at each step (their motion pushes dynamic bodies and they
//    report contacts and triggers) and are never moved by physics.
//
// Forces (AddForce, ForceMode): Force and Acceleration act over the next physics step (Δv = F·dt/m and
// Δv = F·dt); Impulse and VelocityChange change the velocity at once (Δv = F/m and Δv = F). Torque works
// alike on the angular velocity with the body's inertia (VelocityChange / Acceleration ignore it).
// drag and angularDrag slow the body each step: v *= 1 / (1 + drag · dt).
//
// Bad input (mass not above 0 or not finite, a negative drag, a non-finite force, velocity or position)
// is logged once per value with the object's name; the value is replaced (mass 1, drag 0) or ignored.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSystem;
struct BodyBinding;  // the Bullet body (PhysicsInternal.h)

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bit flags; combine with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone;  // RigidbodyConstraints flags

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at `radius` (radius 0: no fall-off),
    // measured to the body's position. upwardsModifier lowers the explosion's centre by that much, which
    // lifts the body more. Nothing happens beyond the radius.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to the pose at the next physics step (a kinematic body pushes what lies in its way).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    static void Reflect(ClassBuilder<Rigidbody>& c);

private:
    friend class PhysicsSystem;
    friend struct PhysicsOps;
    bool Finite(const Vector3& v, const char* what) const;

    BodyBinding* _binding = nullptr;
    bool _registered = false;
    // State kept while the body is not in the physics world yet (just created, or disabled).
    Vector3 _velocity, _angularVelocity;
    Vector3 _pendingAcceleration;         // Force (as F/m) and Acceleration, for the next step
    Vector3 _pendingTorque;               // Force-mode torque, for the next step
    Vector3 _pendingAngularAcceleration;  // Acceleration-mode torque, for the next step
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    bool _sleepRequested = false;
};

}  // namespace engine
