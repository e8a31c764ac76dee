/*
 * Answers ray, sweep and overlap queries against the Bullet world and edits the table of layers
 * that ignore each other. A query checks its input, lets PhysicsSystem bring moved poses up to
 * date, then runs a Bullet test with a collector that turns raw results into colliders and hits.
 * Filtering happens twice: whole Bullet objects are dropped early by their tag, then single
 * colliders by trigger state and layer. The overloads without a RaycastHit and the line casts end
 * up in the same ray code. An output hit is written only when the query returns true.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

constexpr float kFarthest = 1e6f;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// UseGlobal reads Physics::queriesHitTriggers at the moment of the query; Ignore and Collide
// override it either way.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Which colliders a query may report.
struct QueryFilter {
    int layerMask;
    bool triggers;
    bool Accepts(const Collider* c) const {
        // Reads isTrigger and the layer live from the collider, so it is the deciding test. The
        // layer is that of the collider's own object, even when the collider is part of another
        // object's body.
        return c && (triggers || !c->isTrigger) && InLayerMask(c->gameObject()->layer, layerMask);
    }
    // A whole Bullet object can be skipped early when it is a trigger and triggers are not wanted.
    bool MayAccept(const btCollisionObject* o) const {
        // Objects without a tag stand for no collider and are skipped. Layers cannot be tested
        // here, because one compound may hold colliders from objects on different layers.
        auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        return tag && (triggers || !tag->trigger);
    }
};

// Gives the system a query runs on, synced first if autoSyncTransforms is on. Call it before
// touching the world, or the query may see old poses.
PhysicsSystem& Prepared() {
    PhysicsSystem& s = PhysicsSystem::Get();
    if (Physics::autoSyncTransforms) s.Sync();
    return s;
}

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    h.collider = c;
    h.rigidbody = PhysicsSystem::OwnerOf(c);
    // A collider that moves with a body reports the body's transform, which may belong to another
    // object than the collider's own.
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    return h;
}

// Collects the hits of one ray. With `all` unset it keeps just the nearest hit so far; with it set
// it keeps the nearest hit of each collider. `direction` must be of unit length, since points are
// worked out as origin + direction * distance.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vector3 origin, direction;
    float length;
    bool all;
    std::vector<RaycastHit> hits;

    RayCollector(QueryFilter f, const Vector3& o, const Vector3& d, float len, bool everyHit)
        : filter(f), origin(o), direction(d), length(len), all(everyHit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; without shape info,
        // -1 says there is no child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsImpl::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects this hit without shortening the ray, so
        // colliders behind it can still be found.
        if (!filter.Accepts(c) || c->ContainsPoint(origin)) return m_closestHitFraction;
        // Bullet may give the normal in the object's own space; the object's rotation then turns
        // it into world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: 0.25 on a ray of length 20 is a distance of
        // 5.
        const float distance = r.m_hitFraction * length;
        RaycastHit hit = MakeHit(c, origin + direction * distance, FromBt(n), distance);
        if (all) {
            // One collider may be reported more than once; the shorter distance wins, so hits at 7
            // and then 4 leave a single entry at 4.
            auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
            if (same == hits.end()) hits.push_back(hit);
            else if (hit.distance < same->distance) *same = hit;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep going: every hit is wanted
        }
        // Shortening the ray to this hit makes Bullet pass over anything farther away, so a later
        // call brings a nearer hit that replaces this one.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }
};

// An infinite maxDistance is accepted, as the callers cut it to a finite length. A direction too
// short to normalize yields false without a log entry.
bool ValidRay(const Vector3& origin, const Vector3& direction, float maxDistance, const char* what) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) {
        Debug::LogErrorf("Physics.{}: invalid origin, direction or distance; nothing is hit", what);
        return false;
    }
    return direction.magnitude() > 1e-6f;
}

// Shared by Raycast and RaycastAll; `what` is the name shown in the log.
std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction query, bool all, const char* what) {
    if (!ValidRay(origin, direction, maxDistance, what)) return {};
    PhysicsSystem& s = Prepared();
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kFarthest);
    if (length <= 0.0f) return {};
    RayCollector rc({layerMask, HitsTriggers(query)}, origin, dir, length, all);
    s.impl().world->rayTest(ToBt(origin), ToBt(origin + dir * length), rc);
    // Bullet reports objects in no useful order, so the hits are sorted here; Raycast relies on
    // the front being the nearest.
    std::sort(rc.hits.begin(), rc.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(rc.hits);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
    auto hits = CastRay(origin, direction, maxDistance, layerMask, query, false, "Raycast");
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction query) {
    return CastRay(origin, direction, maxDistance, layerMask, query, true, "RaycastAll");
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction query) {
    const Vector3 d = end - start;
    // Testing the difference covers both ends: if either is infinite or NaN, so is the difference.
    // It also catches two finite points so far apart that the subtraction overflows.
    if (!IsFinite(d)) {
        Debug::LogError("Physics.Linecast: invalid start or end; nothing is hit");
        return false;
    }
    return Raycast(start, d, hit, d.magnitude(), layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction query) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, query);
}

namespace {

// Keeps the first collider touched by a moving shape. Each accepted hit shortens the sweep, so
// whatever is in `hit` at the end is the nearest one.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Vector3 origin, direction;
    float length;
    bool found = false;
    RaycastHit hit;

    SweepCollector(QueryFilter f, const Vector3& o, const Vector3& d, float len)
        : filter(f), origin(o), direction(d), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsImpl::ColliderOf(r.m_hitCollisionObject, child);
        // A sweep that starts overlapping a collider does not report it.
        if (!filter.Accepts(c) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, m_hitPointLocal is in world space for a world sweep. The distance is
        // how far the sphere's centre travels, not how far the contact point lies from the origin.
        hit = MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length);
        found = true;
        return r.m_hitFraction;
    }
};

// Gathers the colliders that touch a probe object. One collider can give many contact points, so
// each is looked up before it is added.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*> found;

    OverlapCollector(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can report points across a small gap; a positive distance means the surfaces do
        // not touch yet.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the probe as either object, so the other side, with its own child index,
        // has to be picked each time.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = PhysicsImpl::ColliderOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject(),
                                              firstIsProbe ? index1 : index0);
        if (filter.Accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction query) {
    if (!ValidRay(origin, direction, maxDistance, "SphereCast")) return false;
    if (!std::isfinite(radius) || radius < 0.0f) {
        Debug::LogErrorf("Physics.SphereCast: radius {} is invalid; nothing is hit", radius);
        return false;
    }
    // A sphere this small is cast as a ray, and the ray's rules then apply: a collider containing
    // the origin is left out. OverlapSphere instead raises such a radius to kMinSize.
    if (radius < Collider::kMinSize) return Raycast(origin, direction, hit, maxDistance, layerMask, query);
    PhysicsSystem& s = Prepared();
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kFarthest);
    if (length <= 0.0f) return false;
    btSphereShape sphere(radius);
    SweepCollector sc({layerMask, HitsTriggers(query)}, origin, dir, length);
    btTransform from = ToBt(origin, Quaternion::identity), to = ToBt(origin + dir * length, Quaternion::identity);
    s.impl().world->convexSweepTest(&sphere, from, to, sc);
    // On a miss the caller's `hit` keeps its old contents.
    if (!sc.found) return false;
    hit = sc.hit;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
    if (!IsFinite(position) || !std::isfinite(radius) || radius < 0.0f) {
        Debug::LogError("Physics.OverlapSphere: invalid position or radius; nothing is found");
        return {};
    }
    PhysicsSystem& s = Prepared();
    btSphereShape sphere(std::max(radius, Collider::kMinSize));
    // The probe lives on the stack and is never added to the world; contactTest needs just its
    // shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(position, Quaternion::identity));
    OverlapCollector oc({layerMask, HitsTriggers(query)}, &probe);
    s.impl().world->contactTest(&probe, oc);
    return std::move(oc.found);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogErrorf("Physics.IgnoreLayerCollision: layers {} and {} must lie in 0..31", layer1, layer2);
        return;
    }
    // LayersCollide looks at one row only, so both rows must change together to give the same
    // answer in either order. For layers 3 and 5, row 3 gets bit 5 (32) and row 5 gets bit 3 (8).
    auto& m = LayerIgnoreMatrix();
    if (ignore) {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    } else {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // LayersCollide treats a layer out of range as layer 0, so without this check a bad number
    // would get layer 0's answer.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

// Runs whatever autoSyncTransforms says, and passes true where a query's own sync does not.
void Physics::SyncTransforms() { PhysicsSystem::Get().Sync(true); }

}  // namespace engine
