#pragma once
// PhysicsSystem: the engine service that runs Bullet for the world's colliders, bodies and joints.
// It is a function-local singleton that hooks itself into the World on first use; components register
// in OnEnable and leave in OnDisable / OnDestroy, so World::Reset() leaves it empty.
//
// Each physics step (World's FixedStep): attach colliders enabled since the last step (each to the
// nearest enabled Rigidbody above it, or as static), read the poses of everything that follows its
// Transform, apply pending forces and settings, step Bullet once by dt, write dynamic poses back, and
// then deliver callbacks to every enabled component of the collider's object and, for a collider on a
// child of its body, of the body's object:
//  - triggers: a trigger and another collider (trigger or solid) report when at least one of them has a
//    Rigidbody (kinematic counts) and the layer matrix allows the pair; never within one body.
//    OnTriggerEnter at the first step they overlap, OnTriggerStay at each later step while they still do,
//    OnTriggerExit at the first step they no longer do. Overlap is found by Bullet's narrow phase between
//    the trigger's own collision object (no contact response) and the other shape, on the poses at the
//    start of the step. When either side is disabled or destroyed the pair is dropped without OnTriggerExit.
//    A trigger's bounds are refreshed only when its Transform moves, so a field of resting triggers costs the
//    step nothing but the pairs that touch them.
//  - contacts: OnCollisionEnter once when two solid colliders start touching (surfaces within 1 cm) and
//    at least one has a non-kinematic Rigidbody; the pair counts as touching until Bullet drops its
//    contact points, so resting contacts do not repeat it. Both sides receive it, each seeing the other.
// Triggers deliver Enter, Stay, Exit for all pairs in that order, then contacts; pairs in a stable order.
#include <cstddef>
#include <memory>

#include "engine/core/World.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;
struct PhysicsImpl;

class PhysicsSystem final : public Subsystem {
public:
    static PhysicsSystem& Get();
    // The nearest enabled Rigidbody on c's object or an ancestor, or null.
    static Rigidbody* OwnerOf(const Collider* c);

    void FixedStep(float dt) override;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);

    // Attaches pending colliders and joints and reads the poses that follow Transforms that moved since
    // the last sync (queries call it). With `fields`, also the colliders whose isTrigger, center or
    // size fields changed (SyncTransforms); a physics step always looks at those.
    void Sync(bool fields = false);

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    PhysicsImpl& impl() { return *_impl; }

private:
    PhysicsSystem();
    ~PhysicsSystem() override;
    std::unique_ptr<PhysicsImpl> _impl;
};

}  // namespace engine
