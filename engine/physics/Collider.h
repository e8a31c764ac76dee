#pragma once
// Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider,
// CapsuleCollider). A collider belongs to the nearest enabled Rigidbody on its own object or an ancestor
// (a compound body); without one it is static. Static colliders still follow their Transform: their pose
// is read before every physics step and before queries (see Physics.h).
//
// Scale: the object's lossyScale multiplies the shape's sizes (a box per axis; a sphere's radius by the
// largest absolute axis scale; a capsule's radius by the larger of the two cross axes, its height by the
// axis along it). Sizes that are not finite, negative or zero (after scale) are logged once by name and
// replaced by a small positive size (kMinSize) or the default, so the shape stays valid.
//
// isTrigger: the collider does not push anything; it reports OnTriggerEnter / Stay / Exit instead (rules
// in PhysicsSystem.h). Changing isTrigger or center at run time takes effect at the next physics step
// or Physics::SyncTransforms() (a query's own sync reads only moved poses); a size field or the scale at
// the next physics step (bounds() and AppendTriangles() read them at once). A collider moved under another Rigidbody by
// SetParent keeps its old body until it, or a Rigidbody above it, is enabled again.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;
struct ColliderBinding;  // the collider's Bullet objects (PhysicsInternal.h)

// The shape of a collider in world units (scale applied), relative to the collider's world pose.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents;  // box
    float radius = 0.0f;  // sphere, capsule
    float height = 0.0f;  // capsule: total length, caps included (never below 2 * radius)
    int direction = 1;    // capsule: 0 = x, 1 = y, 2 = z
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
public:
    static constexpr float kMinSize = 1e-3f;

    bool isTrigger = false;
    Vector3 center;  // local offset of the shape, in the object's space (scaled with it)

    // World-space axis-aligned box of the shape as the transforms are now.
    Bounds bounds() const;
    // The Rigidbody this collider moves with: the nearest enabled one on this object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space triangles of the shape as the transforms are now, appended to `verts` / `tris` (three
    // indices into `verts` per triangle, offset by the vertices already there). For each triangle
    // (a, b, c), Vector3::Cross(b - a, c - a) points out of the shape (so a top face's normal has +y).
    // A box gives 8 vertices and 12 triangles; a sphere or capsule a coarse mesh of 8 segments around
    // and 2 rings per half-sphere cap.
    void AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const;
    // Whether a world point lies inside (or on) the shape.
    bool ContainsPoint(const Vector3& p) const;

    // The validated world shape and its world pose (centre of the shape, rotation of the object).
    ColliderShape worldShape() const;
    Vector3 worldCenter() const;
    Quaternion worldRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    static void Reflect(ClassBuilder<Collider>& c);

protected:
    // The shape in local units, unscaled and unchecked.
    virtual ColliderShape LocalShape() const = 0;
    // The shape's default sizes, used in place of non-finite ones.
    virtual ColliderShape DefaultShape() const = 0;

private:
    friend class PhysicsSystem;
    friend struct PhysicsOps;
    ColliderBinding* _binding = nullptr;
    bool _registered = false;
    mutable ColliderShape _lastBad;  // the last invalid shape reported, to log it once
    mutable bool _hasLastBad = false;
};

}  // namespace engine
