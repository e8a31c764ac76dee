#pragma once
// Physics: world settings and queries against the colliders.
//
// Queries see the transforms as they are now: while autoSyncTransforms is on (the default), every query
// first reads the pose of each collider and body whose Transform (or an ancestor's) moved since the
// last read (static colliders, triggers, kinematic bodies, and dynamic bodies moved by hand): a moved
// Transform marks its colliders and bodies, so a query after nothing moved costs no sync at all. With
// it off, poses are read at each physics step and by SyncTransforms(). Changes of a collider's
// isTrigger or center, or of a body's isKinematic, are read at the next physics step or
// SyncTransforms(), not by a query's own sync; size fields at the next step (Collider.h).
//
// Rays ignore a collider that contains their origin, and report nothing beyond maxDistance (an infinite
// one is read as 1e4, 10 km). Layer masks hold one bit per layer (0..31); kDefaultRaycastLayers leaves out
// layer 2 ("Ignore Raycast"). Triggers are hit when `queriesHitTriggers` is set (the default) unless the
// query says otherwise. Directions of zero length, non-finite input or a negative distance or radius hit
// nothing (and are logged).
//
// The collision matrix (IgnoreLayerCollision) decides contacts and trigger events between two colliders
// by their objects' layers, read live at every step. The solid colliders of a compound body collide with
// the layer of the body's object; triggers and queries use each collider's own object's layer.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, out of the surface that was hit
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform if it has one, else the collider's
};

class Physics {
public:
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = true;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, query);
    }
    // Every collider on the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The first collider on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from origin along direction; the first collider it touches. Colliders
    // that already overlap the sphere at the origin are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once, in no particular order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = LayerMask::kAllLayers,
                                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // Layers 0..31; others are logged and ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Brings every collider and body up to date with its Transform and its fields now.
    static void SyncTransforms();
};

}  // namespace engine
