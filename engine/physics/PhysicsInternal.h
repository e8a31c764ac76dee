#pragma once
// Bullet-side state of the physics service, shared by PhysicsSystem.cpp, PhysicsDelivery.cpp, the components
// and the queries.
// Not for use outside engine/physics.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Broad-phase groups: statics meet only bodies and their triggers; static triggers likewise.
enum : int {
    kGroupStatic = 1,
    kGroupBody = 2,
    kGroupStaticTrigger = 4,
    kGroupBodyTrigger = 8,
    kGroupAll = 15,
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
    Collider* collider = nullptr;  // a static collider or a trigger; null for a body's compound
    Rigidbody* body = nullptr;     // the body the object moves with, if any
    bool trigger = false;
    bool dynamic = false;  // a non-kinematic body's compound
};

struct ColliderBinding {
    std::uint64_t serial = 0;  // stable order of pairs and events
    std::size_t index = 0;     // place in PhysicsImpl::colliders
    bool dirty = false;        // waits to be (re)attached
    bool attached = false;
    Rigidbody* owner = nullptr;
    bool trigger = false;  // isTrigger when attached
    ColliderShape shape;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // static collider or trigger; null for a compound child
    ObjectTag tag;
    btTransform pose = btTransform::getIdentity();  // last world pose (own object) or local pose (child)
    PoseWatch watch;                                // the collider's node moved since the last sync
    // What `shape` was made from (the unscaled shape and the scale), and the centre of the last pose: a
    // step looks at the world shape again only when one of these changed.
    ColliderShape localShape;
    Vector3 scale;
    Vector3 center;
};

struct BodyBinding {
    std::uint64_t serial = 0;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::vector<Collider*> solids;    // the compound's children
    std::vector<Collider*> triggers;  // trigger colliders moving with the body
    bool inWorld = false;
    bool kinematic = false;
    bool massDirty = true;
    float appliedMass = -1.0f;
    float lastBadMass = 0.0f, lastBadDrag = 0.0f, lastBadAngularDrag = 0.0f;
    bool warnedMass = false, warnedDrag = false, warnedAngularDrag = false, warnedPose = false;
    Vector3 lastPosition;  // the Transform's pose as last read or written
    Quaternion lastRotation;
    Vector3 preStepVelocity;
    PoseWatch watch;
    bool moveRequested = false;  // MovePosition / MoveRotation applied at this step
};

class PhysicsDispatcher;
class PhysicsFilter;

struct PhysicsImpl {
    PhysicsImpl();
    ~PhysicsImpl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<PhysicsDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PhysicsFilter> filter;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    std::vector<Collider*> dirty;
    // What moved since the last sync (pose watches), each once: a sync reads only these poses.
    std::vector<Collider*> movedColliders;
    std::vector<Rigidbody*> movedBodies;
    std::uint64_t nextSerial = 1;
    Vector3 appliedGravity{0.0f, 0.0f, 0.0f};
    bool gravitySet = false;
    bool aabbsStale = false;  // a step moved bodies since their boxes were last brought up to date

    struct Pair {
        Collider* a;
        Collider* b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    std::map<PairKey, Pair> triggerPairs;  // overlapping now
    std::map<PairKey, Pair> touchPairs;    // solid pairs touching now

    // The collider a Bullet object (and compound child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static int LayerOf(const Collider* c);
    // The layer a Bullet object collides with (a compound uses its body's object).
    static int LayerOf(const btCollisionObject* o);
};

// Layers that do not collide with each layer (bit per layer).
std::array<std::uint32_t, 32>& LayerIgnoreMatrix();
inline bool LayersCollide(int a, int b) {
    auto fix = [](int l) { return (l >= 0 && l < 32) ? l : 0; };
    return !(LayerIgnoreMatrix()[fix(a)] & (1u << fix(b)));
}
inline bool InLayerMask(int layer, int mask) {
    return (static_cast<std::uint32_t>(mask) >> ((layer >= 0 && layer < 32) ? layer : 0)) & 1u;
}

}  // namespace engine
