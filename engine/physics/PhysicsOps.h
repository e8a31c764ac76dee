#pragma once
// The service's work on the components' private state (a friend of Collider, Rigidbody and Joint), shared
// by the two halves of PhysicsSystem: registration and stepping (PhysicsSystem.cpp) and the delivery of
// trigger and contact callbacks after a step (PhysicsDelivery.cpp). Not for use outside engine/physics.
#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

struct PhysicsOps {
    PhysicsImpl& impl;

    // ---- registration and stepping (PhysicsSystem.cpp) ----
    static void ColliderMoved(PoseWatch* w);
    static void BodyMoved(PoseWatch* w);
    static void Changed(PoseWatch* w);
    static ColliderBinding& B(const Collider* c) { return *c->_binding; }
    static BodyBinding& B(const Rigidbody* r) { return *r->_binding; }
    template <class T>
    static void InRegistrationOrder(std::vector<T*>& list, std::size_t registered);
    void MarkDirty(Collider* c);
    void DropPairs(Collider* c);
    void CleanPairs(btCollisionObject* o);
    btTransform BodyPoseFromTransform(const Rigidbody* rb) const;
    void AddBodyToWorld(Rigidbody* rb);
    float ValidMass(Rigidbody* rb);
    float ValidDrag(Rigidbody* rb, float value, float& lastBad, bool& warned, const char* what);
    void ApplyMass(Rigidbody* rb);
    void Detach(Collider* c, bool bodyGoing = false);
    void Attach(Collider* c);
    void ResolveColliders();
    void SyncColliders(bool step, bool pollFields);
    void SyncBodies(bool step);
    void ApplyDynamics(float dt);
    void WriteBack();
    btRigidBody* BulletBody(Rigidbody* rb) { return rb && rb->_registered ? B(rb).body.get() : nullptr; }
    void CreateJoints();
    void DropConstraint(Joint* j);

    // ---- callbacks (PhysicsDelivery.cpp) ----
    static PhysicsImpl::PairKey Key(Collider*& a, Collider*& b);
    void Deliver();
};

}  // namespace engine
