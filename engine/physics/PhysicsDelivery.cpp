// PhysicsSystem's second half: after a step, the trigger and contact callbacks found in Bullet's
// manifolds (the order and rules are in PhysicsSystem.h).
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsOps.h"

namespace engine {

namespace {

constexpr float kTouchDistance = 0.01f;  // surfaces this close count as a new contact
// Manifolds also hold points whose surfaces are still apart; a trigger pair counts only once the
// gap is zero or less.
constexpr float kTriggerDistance = 0.0f;

// Every enabled component that hears about collider c: those of its object and of its body's object.
std::vector<Ref<Component>> Receivers(Collider* c, Rigidbody* owner) {
    // The list is a copy, so a callback that adds or removes components does not disturb the loop
    // over it. Callers must still check each Ref, as it may have become null by its turn.
    std::vector<Ref<Component>> out;
    for (auto& comp : c->gameObject()->components()) out.emplace_back(comp.get());
    // When the collider sits on the body's own object, adding the list again would call every
    // component twice.
    if (owner && owner->gameObject() != c->gameObject())
        for (auto& comp : owner->gameObject()->components()) out.emplace_back(comp.get());
    return out;
}

struct Contacts {
    Collider* a;
    Collider* b;
    bool starts = false;               // some point close enough to count as a new touch
    std::vector<ContactPoint> points;  // seen from a
};

}  // namespace

// Puts the pair in order of serial and returns its key, swapping the caller's own pointers to
// match. Serials 7 and 3 give the key {3, 7} with `a` now the collider with serial 3, so a pair
// has one key whichever way Bullet lists it.
PhysicsImpl::PairKey PhysicsOps::Key(Collider*& a, Collider*& b) {
    if (B(a).serial > B(b).serial) std::swap(a, b);
    return {B(a).serial, B(b).serial};
}

// Works in three stages: sort the manifold points into trigger and solid pairs, compare these with
// the pairs stored by the last call to build event lists, then run the callbacks. The stored pairs
// are replaced before the first callback runs.
void PhysicsOps::Deliver() {
    std::map<PhysicsImpl::PairKey, PhysicsImpl::Pair> triggersNow;
    std::map<PhysicsImpl::PairKey, Contacts> contactsNow;
    btDispatcher* d = impl.world->getDispatcher();
    for (int m = 0; m < d->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = d->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // Looked up per point, not per manifold, because a compound's points can belong to
            // different child colliders.
            Collider* c0 = PhysicsImpl::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsImpl::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->_registered || !c1->_registered) continue;
            // Bullet may still hold a manifold for layers that have since been set to ignore each
            // other. Skipping it drops the pair, so a trigger pair stored earlier gets its exit.
            if (!LayersCollide(PhysicsImpl::LayerOf(o0), PhysicsImpl::LayerOf(o1))) continue;
            // Uses the trigger flag from when the collider was attached, which is what the Bullet
            // object was built with, and not the live isTrigger. One trigger is enough to make it
            // a trigger pair.
            const bool trigger = B(c0).trigger || B(c1).trigger;
            Collider *a = c0, *b = c1;
            const auto key = Key(a, b);
            if (trigger) {
                if (pt.getDistance() <= kTriggerDistance) triggersNow.emplace(key, PhysicsImpl::Pair{a, b});
                continue;
            }
            auto [it, fresh] = contactsNow.try_emplace(key, Contacts{a, b, false, {}});
            Contacts& info = it->second;
            if (pt.getDistance() <= kTouchDistance) info.starts = true;
            // Key may have swapped the two, so this tells whether `a` is still Bullet's body 0.
            // The normal is then flipped where needed, so that it points towards `a` in both
            // cases.
            const bool aIsBody0 = a == c0;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            cp.normal = FromBt(aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            info.points.push_back(cp);
        }
    }

    // Holds Refs and not plain pointers, because a callback for an earlier event may destroy a
    // collider or body named in a later one.
    struct TriggerEvent {
        int kind;  // 0 enter, 1 stay, 2 exit
        Ref<Collider> a, b;
        Ref<Rigidbody> ownerA, ownerB;
    };
    std::vector<TriggerEvent> events;
    auto push = [&](int kind, const PhysicsImpl::Pair& p) {
        events.push_back({kind, p.a, p.b, B(p.a).owner, B(p.b).owner});
    };
    // All enters go first, then stays, then exits, each group in order of serials. With (1,2) and
    // (1,3) stored and (1,3) and (1,4) found now, the result is enter (1,4), stay (1,3), exit
    // (1,2).
    for (auto& [key, pair] : triggersNow)
        if (!impl.triggerPairs.count(key)) push(0, pair);
    for (auto& [key, pair] : triggersNow)
        if (impl.triggerPairs.count(key)) push(1, pair);
    // push reads the binding of both colliders, so the stored pairs must refer only to colliders
    // that still exist.
    for (auto& [key, pair] : impl.triggerPairs)
        if (!triggersNow.count(key)) push(2, pair);
    impl.triggerPairs = std::move(triggersNow);

    struct CollisionEvent {
        Ref<Collider> a, b;
        Ref<Rigidbody> ownerA, ownerB;
        Collision forA, forB;
    };
    std::vector<CollisionEvent> collisions;
    std::map<PhysicsImpl::PairKey, PhysicsImpl::Pair> touching;
    for (auto& [key, info] : contactsNow) {
        const bool was = impl.touchPairs.count(key) > 0;
        // A new pair needs a point within kTouchDistance, but a known pair lasts as long as Bullet
        // keeps any contact point. At a gap of 0.015 a new pair is not counted, while a touching
        // one stays and sends no second enter when it closes again.
        if (!was && !info.starts) continue;
        touching.emplace(key, PhysicsImpl::Pair{info.a, info.b});
        if (was) continue;
        Rigidbody* ra = B(info.a).owner;
        Rigidbody* rb = B(info.b).owner;
        // A side without a body counts as standing still. The two sides get opposite values: with
        // `a` at 3 along x and `b` at rest, forA carries 3 and forB carries -3.
        const Vector3 va = ra ? B(ra).preStepVelocity : Vector3::zero;
        const Vector3 vb = rb ? B(rb).preStepVelocity : Vector3::zero;
        CollisionEvent e{info.a, info.b, ra, rb, {}, {}};
        e.forA = Collision{info.b, info.b->gameObject(), rb, info.b->transform(), va - vb, info.points};
        e.forB = Collision{info.a, info.a->gameObject(), ra, info.a->transform(), vb - va, {}};
        // The points were recorded as seen from `a`; for `b` the normal is reversed and the two
        // colliders trade places.
        for (ContactPoint cp : info.points) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
            e.forB.contacts.push_back(cp);
        }
        collisions.push_back(std::move(e));
    }
    impl.touchPairs = std::move(touching);

    for (TriggerEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        auto send = [&](Collider* self, Rigidbody* owner, Collider* other) {
            for (auto& ref : Receivers(self, owner)) {
                Component* comp = ref.get();
                // Checked right before each call, since an earlier receiver may have destroyed or
                // disabled this one.
                if (!comp || !comp->isActiveAndEnabled()) continue;
                if (e.kind == 0)
                    comp->OnTriggerEnter(other);
                else if (e.kind == 1)
                    comp->OnTriggerStay(other);
                else
                    comp->OnTriggerExit(other);
            }
        };
        send(a, e.ownerA.get(), b);
        // Fetches both pointers again, because the callbacks on the first side may have destroyed
        // either collider; the second side then hears nothing.
        if ((b = e.b.get()) && (a = e.a.get())) send(b, e.ownerB.get(), a);
    }
    for (CollisionEvent& e : collisions) {
        auto send = [](Collider* self, Rigidbody* owner, const Collision& c) {
            for (auto& ref : Receivers(self, owner)) {
                Component* comp = ref.get();
                if (comp && comp->isActiveAndEnabled()) comp->OnCollisionEnter(c);
            }
        };
        if (e.a && e.b) send(e.a.get(), e.ownerA.get(), e.forA);
        if (e.a && e.b) send(e.b.get(), e.ownerB.get(), e.forB);
    }
}

}  // namespace engine
