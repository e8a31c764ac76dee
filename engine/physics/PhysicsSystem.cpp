/*
 * Keeps a Bullet world in step with registered colliders, bodies and joints, and carries the
 * simulated poses back to their Transforms. Registration only creates bindings and marks colliders
 * dirty; ResolveColliders later finds each one's body and attaches it as a world object of its own
 * or as a child of the body's compound shape. Pose watches fill the moved lists, which
 * SyncColliders and SyncBodies empty. FixedStep resolves, syncs, creates joints, applies forces,
 * steps Bullet, writes poses back and then delivers callbacks. Sync does the first four of these
 * without stepping, then refreshes stale bounds.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsOps.h"

namespace engine {

// ---- Bullet hooks ----

// Checks the layer matrix live for every pair the broad phase keeps.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Trigger objects rest (they are not in Bullet's per-step bounds update; see Attach), so a pair with a
    // trigger is tested whatever the two objects' activation; other pairs as Bullet decides.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Asked here and not in PhysicsFilter, because the filter is consulted when a pair is
        // formed and the pair then stays. A layer changed while two boxes overlap therefore takes
        // effect at the next collision pass.
        if (!LayersCollide(PhysicsImpl::LayerOf(a), PhysicsImpl::LayerOf(b))) return false;
        if (IsTrigger(a) || IsTrigger(b)) return a->checkCollideWith(b) && b->checkCollideWith(a);
        return btCollisionDispatcher::needsCollision(a, b);
    }

private:
    static bool IsTrigger(const btCollisionObject* o) {
        const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        return tag && tag->trigger;
    }
};

// Decides which pairs exist at all: group masks, never within one body, and solid pairs only where one
// side is dynamic (the game's static scenery and kinematic units never test against each other).
class PhysicsFilter : public btOverlapFilterCallback {
public:
    // Both sides must accept each other's group, so a mask of 0 on one object is enough to keep it
    // out of every pair.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* t0 = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* t1 = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!t0 || !t1) return true;
        // The null test matters: two objects without a body both hold null here and must not count
        // as parts of the same body.
        if (t0->body && t0->body == t1->body) return false;
        if (!t0->trigger && !t1->trigger && !t0->dynamic && !t1->dynamic) return false;
        return true;
    }
};

// The table is a function-local static, so it is built on first use whatever the initialisation
// order of other globals. It starts with every bit zero.
std::array<std::uint32_t, 32>& LayerIgnoreMatrix() {
    static std::array<std::uint32_t, 32> matrix{};
    return matrix;
}

// The world keeps plain pointers to the dispatcher, broad phase, solver and configuration, so they
// are created before it and held as members.
PhysicsImpl::PhysicsImpl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<PhysicsDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Moving boxes are stretched ahead by their own size, so a walking unit leaves its box in the tree
    // every few frames rather than every frame (each time, a re-insertion and an overlap search).
    broadphase->setVelocityPrediction(1.0f);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PhysicsFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders are updated one by one when they move; sleeping bodies keep their boxes.
    world->setForceUpdateAllAabbs(false);
    // World gravity stays zero because ApplyDynamics gives each body its own gravity, depending on
    // useGravity.
    world->setGravity(btVector3(0, 0, 0));
}

// The world goes first: its destructor still uses the broad phase and the dispatcher to release
// the proxies and pairs of objects left in it. The configuration goes last of these because the
// dispatcher draws on its pools.
PhysicsImpl::~PhysicsImpl() {
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

// A static collider or trigger is named directly by its object's tag. A body's tag has no
// collider, so its shape is the compound and the child index picks the collider through the
// shape's user pointer, set in Attach. An index outside the compound, such as -1, gives null.
Collider* PhysicsImpl::ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

int PhysicsImpl::LayerOf(const Collider* c) { return c->gameObject()->layer; }

// For a body this is the layer of the Rigidbody's own object, which stands for all solid colliders
// in its compound, even those on child objects with another layer. An object without a tag counts
// as layer 0.
int PhysicsImpl::LayerOf(const btCollisionObject* o) {
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return 0;
    if (tag->collider) return tag->collider->gameObject()->layer;
    return tag->body ? tag->body->gameObject()->layer : 0;
}

// ---- helpers ----

namespace {

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Compares squared lengths, so the limit is 1e-10: a shift of 0.001 gives 1e-6 and counts as
// moved. The three basis rows are tested the same way, which catches a rotation in place.
bool Near(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kEps * kEps) return false;
    return true;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // For example, a smallest half extent of 0.1 gives a margin of 0.025, while 0.2 would
            // give 0.05 and is capped at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.25f));  // a margin larger than the box would invert it
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule: {
            // The height includes both round caps, while Bullet wants only the part between them.
            // Height 2 with radius 0.5 gives 1; height 0.8 with radius 0.5 would give -0.2 and is
            // raised to 0, which leaves a sphere.
            const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(s.radius);
}

// Removes in constant time by moving the last element into the gap, so the list's order is not
// kept and the moved element must learn its new index. When item is itself the last, setIndex is
// called on item, so its binding must still exist; callers delete it afterwards.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item, std::size_t index, auto setIndex) {
    if (index >= list.size() || list[index] != item) return;
    list[index] = list.back();
    setIndex(list[index], index);
    list.pop_back();
}

}  // namespace

// ---- the service ----

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem system;
    // A static initialiser runs once, on the first call, after the system is built. The comma
    // expression turns the call into a value that can initialise the bool.
    static const bool added = (World::Get().AddSubsystem(&system, SubsystemOrder::Physics), true);
    (void)added;
    return system;
}

PhysicsSystem::PhysicsSystem() : _impl(std::make_unique<PhysicsImpl>()) {}

// Joints go before bodies because their constraints refer to Bullet bodies. Colliders go last:
// RemoveBody marks its colliders dirty again, and RemoveCollider takes them off that list.
// Removing from the back makes each swap removal a plain pop.
PhysicsSystem::~PhysicsSystem() {
    // The world's objects may outlive the service at exit: cut every component loose first.
    while (!_impl->joints.empty()) RemoveJoint(_impl->joints.back());
    while (!_impl->bodies.empty()) RemoveBody(_impl->bodies.back());
    while (!_impl->colliders.empty()) RemoveCollider(_impl->colliders.back());
    World::Get().RemoveSubsystem(this);
}

std::size_t PhysicsSystem::colliderCount() const { return _impl->colliders.size(); }
std::size_t PhysicsSystem::bodyCount() const { return _impl->bodies.size(); }

// The search starts at the collider's own object and climbs, so the nearest registered Rigidbody
// wins. Unregistered ones are passed over, which is how RemoveBody makes colliders resolve to a
// body further up or to none.
Rigidbody* PhysicsSystem::OwnerOf(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->_registered) return rb;
    return nullptr;
}

// ---- the service's work on the components (PhysicsOps.h) ----

// Pose watches: a moved collider or body goes on its list once until the next sync reads it.
void PhysicsOps::ColliderMoved(PoseWatch* w) {
    PhysicsSystem::Get().impl().movedColliders.push_back(static_cast<Collider*>(w->owner));
}

void PhysicsOps::BodyMoved(PoseWatch* w) {
    PhysicsSystem::Get().impl().movedBodies.push_back(static_cast<Rigidbody*>(w->owner));
}

// Puts a component on its moved list as if its Transform had moved. It does not test the flag
// itself, so callers check that changed is false first; otherwise the component would be listed
// twice and break InRegistrationOrder's rule of distinct members.
void PhysicsOps::Changed(PoseWatch* w) {
    w->changed = true;
    w->onChange(w);
}

// Sorts a list of distinct registered members (each on it once) by registration index: a few are
// sorted, many (a battle's thousands of moved units) are put straight into their places.
template <class T>
void PhysicsOps::InRegistrationOrder(std::vector<T*>& list, std::size_t registered) {
    // With 2000 registered, a list of 100 is sorted (1600 is below 2000), while a list of 200
    // takes the placing route (3200 is not).
    if (list.size() * 16 < registered) {
        std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return B(a).index < B(b).index; });
        return;
    }
    static std::vector<T*> places;  // scratch, kept between steps (physics runs on the main thread)
    places.assign(registered, nullptr);
    // Each index must be below registered, which holds while the bindings' indices match positions
    // in the full list.
    for (T* x : list) places[B(x).index] = x;
    std::size_t n = 0;
    // As members are distinct, the number of filled places equals the list's size, so writing back
    // in place fills it exactly.
    for (T* x : places)
        if (x) list[n++] = x;
}

// The flag keeps a collider on the dirty list at most once, and tells RemoveCollider whether that
// list needs searching at all.
void PhysicsOps::MarkDirty(Collider* c) {
    ColliderBinding& b = B(c);
    if (b.dirty) return;
    b.dirty = true;
    impl.dirty.push_back(c);
}

// Forgets the remembered trigger and touch pairs that have c on either side. Detach calls this
// first, so a collider that is rebuilt starts again with no remembered pairs.
void PhysicsOps::DropPairs(Collider* c) {
    auto drop = [c](std::map<PhysicsImpl::PairKey, PhysicsImpl::Pair>& pairs) {
        std::erase_if(pairs, [c](const auto& e) { return e.second.a == c || e.second.b == c; });
    };
    drop(impl.triggerPairs);
    drop(impl.touchPairs);
}

// Frees the cached contact algorithms of the object's pairs but keeps the pairs, so contacts are
// worked out afresh at the next collision pass. An object that is not in the world has no broad
// phase handle and is skipped.
void PhysicsOps::CleanPairs(btCollisionObject* o) {
    if (o->getBroadphaseHandle())
        impl.world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), impl.dispatcher.get());
}

// Taken from the Transform and not from the Bullet body, so that it matches the collider poses it
// is combined with, which also come from Transforms. Scale is absent here; it is already part of
// each collider's world shape.
btTransform PhysicsOps::BodyPoseFromTransform(const Rigidbody* rb) const {
    return ToBt(rb->transform()->position(), rb->transform()->rotation());
}

// Also used to add a body again when isKinematic flips or when its compound gains its first or
// loses its last solid shape. Bullet reads the filter group and mask when an object is added, so a
// change of either needs removal and re-adding.
void PhysicsOps::AddBodyToWorld(Rigidbody* rb) {
    BodyBinding& bb = B(rb);
    btRigidBody* body = bb.body.get();
    if (bb.inWorld) impl.world->removeRigidBody(body);
    bb.kinematic = rb->isKinematic;
    bb.tag.dynamic = !bb.kinematic;
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (bb.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    if (bb.kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // No valid mass is negative, so this can never match in ApplyMass and the real mass is set
        // again once the body turns dynamic.
        bb.appliedMass = -1.0f;
    } else {
        bb.massDirty = true;
        ApplyMass(rb);
    }
    // A body without solid shapes gets mask 0 and meets nothing, yet it stays in the world, so
    // gravity, velocities and joints still act on it.
    impl.world->addRigidBody(body, kGroupBody, bb.solids.empty() ? 0 : kGroupAll);
    // Done after the adding because Bullet puts a zero-mass body to sleep when it is added. A
    // kinematic body must stay awake, or Bullet would not derive its velocity from its movement.
    if (bb.kinematic)
        body->forceActivationState(DISABLE_DEACTIVATION);
    else {
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    bb.inWorld = true;
}

// Logs once per bad value, not once per step: -1 at every step logs once, and a change to -2 logs
// again. NaN never equals itself, so it is compared through isnan, without which it would log at
// every step.
float PhysicsOps::ValidMass(Rigidbody* rb) {
    BodyBinding& bb = B(rb);
    if (std::isfinite(rb->mass) && rb->mass > 0.0f) return rb->mass;
    if (!bb.warnedMass || !(bb.lastBadMass == rb->mass || (std::isnan(rb->mass) && std::isnan(bb.lastBadMass)))) {
        bb.warnedMass = true;
        bb.lastBadMass = rb->mass;
        Debug::LogErrorf("Rigidbody on '{}': mass {} is not positive; using 1", rb->gameObject()->name, rb->mass);
    }
    return 1.0f;
}

// Works like ValidMass, but zero is allowed and the caller passes the memory of the last bad
// value, so drag and angularDrag are reported independently.
float PhysicsOps::ValidDrag(Rigidbody* rb, float value, float& lastBad, bool& warned, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    if (!warned || !(lastBad == value || (std::isnan(value) && std::isnan(lastBad)))) {
        warned = true;
        lastBad = value;
        Debug::LogErrorf("Rigidbody on '{}': {} {} is invalid; using 0", rb->gameObject()->name, what, value);
    }
    return 0.0f;
}

// Runs for each body at every step, so it returns early unless the mass changed or massDirty says
// that the compound did. Inertia depends on both.
void PhysicsOps::ApplyMass(Rigidbody* rb) {
    BodyBinding& bb = B(rb);
    if (bb.kinematic) return;
    const float m = ValidMass(rb);
    if (!bb.massDirty && m == bb.appliedMass) return;
    btVector3 inertia(0, 0, 0);
    // With no shapes the inertia stays zero, which Bullet takes as infinite: torque then does not
    // turn the body.
    if (bb.compound->getNumChildShapes() > 0) bb.compound->calculateLocalInertia(m, inertia);
    bb.body->setMassProps(m, inertia);
    bb.body->updateInertiaTensor();
    bb.appliedMass = m;
    bb.massDirty = false;
}

// Undoes Attach and does nothing on a collider that is not attached. With bodyGoing set, the body
// is about to be destroyed, so refreshing its pairs, bounds or place in the world would be wasted.
void PhysicsOps::Detach(Collider* c, bool bodyGoing) {
    ColliderBinding& b = B(c);
    if (!b.attached) return;
    DropPairs(c);
    if (b.object) {
        // The world holds a plain pointer to the object, so it must be taken out before the object
        // is freed.
        impl.world->removeCollisionObject(b.object.get());
        b.object.reset();
        if (b.owner) std::erase(B(b.owner).triggers, c);
    } else if (b.owner) {
        BodyBinding& bb = B(b.owner);
        btCompoundShape& compound = *bb.compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == b.btShape.get()) {
                compound.removeChildShapeByIndex(i);
                break;
            }
        // Removing a child does not shrink the compound's stored bounds; they are rebuilt from the
        // remaining children.
        compound.recalculateLocalAabb();
        std::erase(bb.solids, c);
        bb.massDirty = true;
        if (!bodyGoing) {
            // Drop the body's cached pairs: their child indices may now name other shapes.
            CleanPairs(bb.body.get());
            // With the last solid gone, the body is added again so that its mask becomes 0.
            if (bb.solids.empty())
                AddBodyToWorld(b.owner);
            else if (bb.inWorld)
                impl.world->updateSingleAabb(bb.body.get());
        }
    }
    // Freed only now, when neither the collision object nor the compound points at the shape any
    // more.
    b.btShape.reset();
    b.attached = false;
    b.owner = nullptr;
}

// Triggers and colliders without a body get a collision object of their own; a solid collider with
// a body becomes a child of its compound. The collider must be detached on entry. The shape, scale
// and centre stored here are what SyncColliders later compares against to find changes.
void PhysicsOps::Attach(Collider* c) {
    ColliderBinding& b = B(c);
    Rigidbody* owner = PhysicsSystem::OwnerOf(c);
    b.owner = owner;
    b.trigger = c->isTrigger;
    b.shape = c->worldShape();
    b.localShape = c->LocalShape();
    b.scale = c->transform()->lossyScale();
    b.center = c->center;
    b.btShape = MakeShape(b.shape);
    b.btShape->setUserPointer(c);
    const btTransform pose = ToBt(c->worldCenter(), c->worldRotation());
    if (b.trigger || !owner) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(b.btShape.get());
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        // Bullet keeps the tag's address, which stays valid because the binding is allocated on
        // the heap and outlives the object.
        b.tag = ObjectTag{c, owner, b.trigger, false};
        object->setUserPointer(&b.tag);
        int group, mask;
        if (b.trigger) {
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
            // A trigger moves only with its Transform, and SyncColliders refreshes its bounds when it
            // does: resting, it stays out of Bullet's per-step bounds update, which a field of idle
            // triggers would otherwise pay for at every step. Its pairs are still tested (the dispatcher).
            object->forceActivationState(ISLAND_SLEEPING);
            group = owner ? kGroupBodyTrigger : kGroupStaticTrigger;
            // Both sides must accept. A body's trigger meets static colliders, whose mask names
            // its group, while a static trigger's mask leaves out static colliders and other
            // static triggers.
            mask = owner ? kGroupAll : (kGroupBody | kGroupBodyTrigger);
        } else {
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            object->forceActivationState(ISLAND_SLEEPING);
            group = kGroupStatic;
            mask = kGroupBody | kGroupBodyTrigger;
        }
        impl.world->addCollisionObject(object.get(), group, mask);
        b.object = std::move(object);
        b.pose = pose;
        if (owner) B(owner).triggers.push_back(c);
    } else {
        BodyBinding& bb = B(owner);
        // The pose relative to the body. With an unrotated body at (5,0,0) and a collider centre
        // at (5,1,0), the child sits at (0,1,0). Note that pose in the binding holds this local
        // value for compound children but a world pose for separate objects.
        const btTransform local = BodyPoseFromTransform(owner).inverse() * pose;
        bb.compound->addChildShape(local, b.btShape.get());
        bb.solids.push_back(c);
        bb.massDirty = true;
        b.pose = local;
        CleanPairs(bb.body.get());
        // The first solid must switch the body's mask from 0 to all groups, which needs a fresh
        // adding. Later ones only widen its box.
        if (bb.solids.size() == 1)
            AddBodyToWorld(owner);
        else if (bb.inWorld)
            impl.world->updateSingleAabb(bb.body.get());
    }
    b.attached = true;
}

void PhysicsOps::ResolveColliders() {
    if (impl.dirty.empty()) return;
    std::vector<Collider*> list;
    // Taking the list out first means that anything marked dirty during the loop lands in a new
    // list and does not disturb this one.
    list.swap(impl.dirty);
    for (Collider* c : list) {
        if (!c->_registered) continue;
        ColliderBinding& b = B(c);
        b.dirty = false;
        // Leaves a collider alone when its owner and kind are unchanged, which keeps its pairs and
        // contacts. This is the case when AddBody marks a collider that belongs to a nearer body
        // further down the hierarchy.
        if (b.attached && b.owner == PhysicsSystem::OwnerOf(c) && b.trigger == c->isTrigger) continue;
        Detach(c);
        Attach(c);
    }
}

// Static colliders, triggers and compound children follow their Transforms. Only what moved is read
// (pose watches); at a step, also colliders whose isTrigger, centre or size fields changed. Work is
// done in registration order, as a full pass would do it, so Bullet sees the same calls.
void PhysicsOps::SyncColliders(bool step, bool pollFields) {
    if (pollFields)
        for (Collider* c : impl.colliders) {
            ColliderBinding& b = B(c);
            // A collider already on the moved list must not be added twice, and an unattached one
            // will read its fields afresh in Attach.
            if (b.watch.changed || !b.attached) continue;
            if (b.trigger != c->isTrigger || !(b.center == c->center) || !(b.localShape == c->LocalShape()))
                Changed(&b.watch);
        }
    if (impl.movedColliders.empty()) return;
    std::vector<Collider*> moved;
    moved.swap(impl.movedColliders);
    InRegistrationOrder(moved, impl.colliders.size());
    for (Collider* c : moved) {
        ColliderBinding& b = B(c);
        b.watch.changed = false;
        if (!b.attached) continue;
        if (b.trigger != c->isTrigger) {
            Detach(c);
            Attach(c);
            continue;
        }
        // Outside a step, a changed size is not applied. The stored localShape keeps its old
        // value, so the poll at the next step finds the difference again and rebuilds then.
        if (step) {
            // The world shape follows from the local one and the scale: look only when either changed.
            const ColliderShape local = c->LocalShape();
            const Vector3 scale = c->transform()->lossyScale();
            if (!(local == b.localShape) || !(scale == b.scale)) {
                // Local shape and scale may both change and cancel out. Then only the stored
                // values are renewed, and the Bullet shape stays with its pairs.
                if (!(c->worldShape() == b.shape)) {
                    Detach(c);
                    Attach(c);
                    continue;
                }
                b.localShape = local;
                b.scale = scale;
            }
        }
        b.center = c->center;
        const btTransform pose = ToBt(c->worldCenter(), c->worldRotation());
        if (b.object) {
            // Compared with the pose last given to Bullet, not the last one seen, so slow drift
            // adds up. Moves of 0.000004 are skipped twice and applied on the third, at 0.000012.
            if (Near(pose, b.pose)) continue;
            b.object->setWorldTransform(pose);
            b.object->setInterpolationWorldTransform(pose);
            impl.world->updateSingleAabb(b.object.get());
            b.pose = pose;
        } else if (b.owner) {
            BodyBinding& bb = B(b.owner);
            const btTransform local = BodyPoseFromTransform(b.owner).inverse() * pose;
            // When a body moves and carries its colliders along, their watches are raised but
            // their local poses stay the same, so this skips the compound update.
            if (Near(local, b.pose)) continue;
            btCompoundShape& compound = *bb.compound;
            for (int k = 0; k < compound.getNumChildShapes(); ++k)
                if (compound.getChildShape(k) == b.btShape.get()) {
                    compound.updateChildTransform(k, local, true);
                    break;
                }
            b.pose = local;
            // The children's layout decides the inertia, so ApplyMass must compute it again.
            bb.massDirty = true;
            if (bb.inWorld) impl.world->updateSingleAabb(bb.body.get());
        }
    }
}

// Kinematic bodies follow their Transform; dynamic ones jump where a Transform was moved by hand.
// As with colliders: what moved, plus at a step the bodies with a changed isKinematic or a move order.
void PhysicsOps::SyncBodies(bool step) {
    // Fields such as isKinematic raise no watch, so they are polled here. Outside a step they are
    // not, and move orders wait for the next step.
    if (step)
        for (Rigidbody* rb : impl.bodies) {
            BodyBinding& bb = B(rb);
            bb.moveRequested = rb->_hasMovePosition || rb->_hasMoveRotation;
            if (!bb.watch.changed && (bb.kinematic != rb->isKinematic || bb.moveRequested)) Changed(&bb.watch);
        }
    if (impl.movedBodies.empty()) return;
    std::vector<Rigidbody*> moved;
    moved.swap(impl.movedBodies);
    InRegistrationOrder(moved, impl.bodies.size());
    for (Rigidbody* rb : moved) {
        BodyBinding& bb = B(rb);
        Transform* t = rb->transform();
        if (bb.kinematic != rb->isKinematic) AddBodyToWorld(rb);
        // Orders are carried out and cleared only at a step; a plain Sync leaves the component's
        // flags set.
        const bool moveNow = step && bb.moveRequested;
        if (moveNow && rb->_hasMovePosition) t->SetPosition(rb->_movePosition);
        if (moveNow && rb->_hasMoveRotation) t->SetRotation(rb->_moveRotation);
        if (moveNow) rb->_hasMovePosition = rb->_hasMoveRotation = false;
        bb.moveRequested = false;
        // Cleared after the moves above, which raised it again.
        bb.watch.changed = false;
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // WriteBack also moves Transforms and so raises watches, but it stores the same values
        // here, so its own moves end at this line and only outside changes go on to Bullet.
        if (p == bb.lastPosition && q == bb.lastRotation) continue;
        btRigidBody* body = bb.body.get();
        body->setWorldTransform(ToBt(p, q));
        // Bullet derives a kinematic body's velocity from the gap between interpolation and world
        // transform. A move order keeps the gap, so 0.1 units in a 0.02 second step pushes
        // contacts at 5 units per second. Any other move closes it and counts as a jump without
        // velocity.
        if (!bb.kinematic || !moveNow) body->setInterpolationWorldTransform(body->getWorldTransform());
        // A sleeping body placed elsewhere must wake, or it could hang in the air.
        if (!bb.kinematic) body->activate(true);
        if (bb.inWorld) impl.world->updateSingleAabb(body);
        bb.lastPosition = p;
        bb.lastRotation = q;
    }
    // The moves raised the watches of the bodies' own colliders, which stay in their list; a body
    // moved here is not in its list again.
    std::erase_if(impl.movedBodies, [](const Rigidbody* rb) { return !B(rb).watch.changed; });
}

void PhysicsOps::ApplyDynamics(float dt) {
    // Sleeping bodies are not given gravity, so when it changes all of them are woken to react to
    // the new value.
    if (!impl.gravitySet || !(impl.appliedGravity == Physics::gravity)) {
        impl.gravitySet = true;
        impl.appliedGravity = Physics::gravity;
        for (Rigidbody* rb : impl.bodies) B(rb).body->activate(true);
    }
    const btVector3 g = Finite(ToBt(Physics::gravity)) ? ToBt(Physics::gravity) : btVector3(0, -9.81f, 0);
    for (Rigidbody* rb : impl.bodies) {
        BodyBinding& bb = B(rb);
        btRigidBody* body = bb.body.get();
        // Read and cleared before the kinematic test, so acceleration or torque requested on a
        // kinematic body is dropped and cannot pile up until it turns dynamic.
        const Vector3 accel = rb->_pendingAcceleration, angAccel = rb->_pendingAngularAcceleration;
        const Vector3 torque = rb->_pendingTorque;
        rb->_pendingAcceleration = rb->_pendingAngularAcceleration = rb->_pendingTorque = Vector3::zero;
        if (bb.kinematic) {
            bb.preStepVelocity = FromBt(body->getLinearVelocity());
            continue;
        }
        ApplyMass(rb);
        const int k = rb->constraints;
        // Each frozen axis gets factor 0: freezing only Y gives (1,0,1), which removes the Y part
        // of the acceleration below and of the forces Bullet applies.
        const btVector3 linearFactor((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1,
                                     (k & kFreezePositionZ) ? 0 : 1);
        const btVector3 angularFactor((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1,
                                      (k & kFreezeRotationZ) ? 0 : 1);
        body->setLinearFactor(linearFactor);
        body->setAngularFactor(angularFactor);
        body->setGravity(rb->useGravity ? g : btVector3(0, 0, 0));
        const float drag = ValidDrag(rb, rb->drag, bb.lastBadDrag, bb.warnedDrag, "drag");
        const float angularDrag =
            ValidDrag(rb, rb->angularDrag, bb.lastBadAngularDrag, bb.warnedAngularDrag, "angularDrag");
        btVector3 v = body->getLinearVelocity(), w = body->getAngularVelocity();
        if (accel != Vector3::zero || angAccel != Vector3::zero || torque != Vector3::zero) body->activate(true);
        // Dividing, rather than multiplying by 1 - drag * dt, means that even a huge drag cannot
        // reverse the velocity. With drag 2 and dt 0.02, a speed of 10 becomes 10 / 1.04, about
        // 9.62.
        v = (v + ToBt(accel) * dt * linearFactor) / (1.0f + drag * dt);
        w = (w + ToBt(angAccel) * dt * angularFactor) / (1.0f + angularDrag * dt);
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        if (torque != Vector3::zero) body->applyTorque(ToBt(torque));
        // Recorded before the step, so gravity and contact responses of this step are not in it.
        bb.preStepVelocity = FromBt(v);
    }
}

void PhysicsOps::WriteBack() {
    for (Rigidbody* rb : impl.bodies) {
        BodyBinding& bb = B(rb);
        if (bb.kinematic) continue;
        btRigidBody* body = bb.body.get();
        // The position test lets a body that fell asleep during this very step still have its
        // final position written once.
        if (body->getActivationState() == ISLAND_SLEEPING &&
            FromBt(body->getWorldTransform().getOrigin()) == bb.lastPosition)
            continue;
        const btTransform& tr = body->getWorldTransform();
        const btQuaternion rot = tr.getRotation();
        if (!Finite(tr.getOrigin()) || !std::isfinite(rot.w()) || !Finite(btVector3(rot.x(), rot.y(), rot.z()))) {
            if (!bb.warnedPose) {
                bb.warnedPose = true;
                Debug::LogErrorf("Rigidbody on '{}': the simulation produced an invalid pose; the body stops",
                                 rb->gameObject()->name);
            }
            // Goes back to the last good pose and leaves the Transform untouched, so invalid
            // numbers do not spread to the scene. The message is logged once per binding.
            body->setWorldTransform(ToBt(bb.lastPosition, bb.lastRotation));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Transform* t = rb->transform();
        t->SetPosition(FromBt(tr.getOrigin()));
        t->SetRotation(FromBt(rot));
        // Read back instead of storing Bullet's values, because setting a world pose under a
        // parent can round. Otherwise SyncBodies would take the difference for a move by hand.
        bb.lastPosition = t->position();
        bb.lastRotation = t->rotation();
    }
}

// Runs at each sync and step and skips joints that have their constraint. A joint that lost it
// when a body was removed is therefore rebuilt once both bodies are registered again.
void PhysicsOps::CreateJoints() {
    for (Joint* j : impl.joints) {
        if (j->_constraint) continue;
        Rigidbody* a = j->GetComponent<Rigidbody>();
        if (!a || a == j->connectedBody.get()) {
            if (!j->_warned) {
                j->_warned = true;
                Debug::LogErrorf("{} on '{}': {}", Registry::Of(j) ? Registry::Of(j)->name : "Joint",
                                 j->gameObject()->name,
                                 a ? "connectedBody is its own Rigidbody; the joint does nothing"
                                   : "no Rigidbody on the object; the joint does nothing");
            }
            continue;
        }
        btRigidBody* bodyA = BulletBody(a);
        if (!bodyA) continue;
        Rigidbody* connected = j->connectedBody.get();
        // Without a connectedBody the joint holds to Bullet's shared fixed body, that is, to a
        // point in the world.
        btRigidBody* bodyB = connected ? BulletBody(connected) : &btTypedConstraint::getFixedBody();
        if (!bodyB) continue;
        Vector3 anchor = j->transform()->TransformPoint(j->anchor);
        if (!Finite(ToBt(anchor))) anchor = j->transform()->position();
        const btTransform world = ToBt(anchor, a->transform()->rotation());
        // Both frames describe the same world point, so the joint starts without any error to
        // correct. With unrotated bodies at heights 1 and 5 and the anchor at 2, frameA lies at +1
        // and frameB at -3. This relies on SyncBodies having already brought the Bullet poses up
        // to date.
        const btTransform frameA = bodyA->getWorldTransform().inverse() * world;
        const btTransform frameB = bodyB->getWorldTransform().inverse() * world;
        btTypedConstraint* c = j->Create(*bodyA, *bodyB, frameA, frameB);
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        impl.world->addConstraint(c, !j->enableCollision);
        j->_constraint = c;
        j->_bodyA = bodyA;
        j->_bodyB = bodyB;
        bodyA->activate(true);
        bodyB->activate(true);
    }
}

// The joint owns its constraint. Removal from the world must come before the delete and while both
// bodies exist, because Bullet also takes the constraint off each body's list.
void PhysicsOps::DropConstraint(Joint* j) {
    if (!j->_constraint) return;
    impl.world->removeConstraint(j->_constraint);
    delete j->_constraint;
    j->_constraint = nullptr;
    j->_bodyA = j->_bodyB = nullptr;
}

// ---- registration ----

void PhysicsSystem::AddCollider(Collider* c) {
    if (c->_registered) return;
    auto* b = new ColliderBinding;
    b->serial = _impl->nextSerial++;
    // Must equal the position that push_back is about to fill; InRegistrationOrder and SwapRemove
    // depend on it.
    b->index = _impl->colliders.size();
    b->watch.onChange = &PhysicsOps::ColliderMoved;
    b->watch.owner = c;
    c->transform()->AddWatch(&b->watch);
    _impl->colliders.push_back(c);
    c->_binding = b;
    c->_registered = true;
    // Nothing enters Bullet yet. The owner is looked up at the next resolve, so a body registered
    // in the meantime is still found.
    PhysicsOps{*_impl}.MarkDirty(c);
}

// Every list that may hold the collider is cleaned before its binding is deleted. Detach and
// SwapRemove still read the binding, so the delete comes after them.
void PhysicsSystem::RemoveCollider(Collider* c) {
    if (!c->_registered) return;
    PhysicsOps ops{*_impl};
    ColliderBinding* b = c->_binding;
    ops.Detach(c);
    if (b->dirty) std::erase(_impl->dirty, c);
    if (b->watch.node) b->watch.node->RemoveWatch(&b->watch);
    if (b->watch.changed) std::erase(_impl->movedColliders, c);
    SwapRemove(_impl->colliders, c, b->index, [](Collider* x, std::size_t i) { x->_binding->index = i; });
    delete b;
    c->_binding = nullptr;
    c->_registered = false;
}

void PhysicsSystem::AddBody(Rigidbody* rb) {
    if (rb->_registered) return;
    auto* bb = new BodyBinding;
    bb->serial = _impl->nextSerial++;
    bb->index = _impl->bodies.size();
    bb->compound = std::make_unique<btCompoundShape>();
    // Mass 0 is only a start value; AddBodyToWorld sets the real one for a dynamic body. With a
    // null motion state, poses are passed by hand in SyncBodies and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, bb->compound.get());
    bb->body = std::make_unique<btRigidBody>(info);
    bb->tag = ObjectTag{nullptr, rb, false, !rb->isKinematic};
    bb->body->setUserPointer(&bb->tag);
    // Without this flag Bullet would overwrite the body's gravity with the world's zero each time
    // it is added.
    bb->body->setFlags(bb->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bb->lastPosition = rb->transform()->position();
    bb->lastRotation = rb->transform()->rotation();
    const btTransform pose = ToBt(bb->lastPosition, bb->lastRotation);
    bb->body->setWorldTransform(pose);
    bb->body->setInterpolationWorldTransform(pose);
    bb->watch.onChange = &PhysicsOps::BodyMoved;
    bb->watch.owner = rb;
    rb->transform()->AddWatch(&bb->watch);
    rb->_binding = bb;
    rb->_registered = true;
    _impl->bodies.push_back(rb);
    PhysicsOps ops{*_impl};
    ops.AddBodyToWorld(rb);
    // Set after AddBodyToWorld. RemoveBody stores the velocities in these fields, so a dynamic
    // body that is removed and added again keeps its motion.
    if (!rb->isKinematic) {
        bb->body->setLinearVelocity(ToBt(rb->_velocity));
        bb->body->setAngularVelocity(ToBt(rb->_angularVelocity));
    }
    if (rb->_sleepRequested) bb->body->setActivationState(ISLAND_SLEEPING);
    rb->_sleepRequested = false;
    // Colliders below may have belonged to another body or been static until now.
    for (Collider* c : rb->GetComponentsInChildren<Collider>())
        if (c->_registered) ops.MarkDirty(c);
}

void PhysicsSystem::RemoveBody(Rigidbody* rb) {
    if (!rb->_registered) return;
    PhysicsOps ops{*_impl};
    BodyBinding* bb = rb->_binding;
    // Constraints point at the Bullet body and must go before it. The joints themselves stay
    // registered.
    for (Joint* j : _impl->joints)
        if (j->_bodyA == bb->body.get() || j->_bodyB == bb->body.get()) ops.DropConstraint(j);
    rb->_registered = false;  // its colliders now resolve elsewhere
    // A copy, because Detach erases from both of these lists while the loop runs.
    std::vector<Collider*> mine = bb->solids;
    mine.insert(mine.end(), bb->triggers.begin(), bb->triggers.end());
    for (Collider* c : mine) {
        ops.Detach(c, true);
        // At the next resolve the collider joins a body further up the hierarchy, or becomes
        // static if there is none.
        ops.MarkDirty(c);
    }
    rb->_velocity = FromBt(bb->body->getLinearVelocity());
    rb->_angularVelocity = FromBt(bb->body->getAngularVelocity());
    if (bb->inWorld) _impl->world->removeRigidBody(bb->body.get());
    if (bb->watch.node) bb->watch.node->RemoveWatch(&bb->watch);
    if (bb->watch.changed) std::erase(_impl->movedBodies, rb);
    SwapRemove(_impl->bodies, rb, bb->index, [](Rigidbody* x, std::size_t i) { x->_binding->index = i; });
    delete bb;
    rb->_binding = nullptr;
}

// The constraint is made by the next CreateJoints, so a joint may be added before its bodies.
void PhysicsSystem::AddJoint(Joint* j) {
    if (j->_registered) return;
    j->_registered = true;
    _impl->joints.push_back(j);
}

void PhysicsSystem::RemoveJoint(Joint* j) {
    if (!j->_registered) return;
    PhysicsOps{*_impl}.DropConstraint(j);
    std::erase(_impl->joints, j);
    j->_registered = false;
}

// ---- stepping ----

void PhysicsSystem::Sync(bool fields) {
    PhysicsOps ops{*_impl};
    ops.ResolveColliders();
    // False for step: sizes, isKinematic and move orders wait for FixedStep, while moved
    // Transforms are taken over now.
    ops.SyncColliders(false, fields);
    ops.SyncBodies(false);
    ops.CreateJoints();
    // Bodies moved by the last step still have the boxes of its start.
    if (_impl->aabbsStale) _impl->world->updateAabbs();
    _impl->aabbsStale = false;
}

void PhysicsSystem::FixedStep(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    PhysicsOps ops{*_impl};
    // The order matters: ownership is settled before poses are read, and body poses are current
    // before joint frames are derived from them.
    ops.ResolveColliders();
    ops.SyncColliders(true, true);
    ops.SyncBodies(true);
    ops.CreateJoints();
    ops.ApplyDynamics(dt);
    // With 0 as the maximum of substeps, Bullet makes exactly one step of length dt and does no
    // catching up or interpolation of its own.
    _impl->world->stepSimulation(dt, 0, dt);
    _impl->aabbsStale = true;
    // Transforms are updated before Deliver, so callbacks read the poses this step produced.
    ops.WriteBack();
    ops.Deliver();
}

}  // namespace engine
