/*
 * Turns a collider's fields and Transform into a shape in world units and answers bounds,
 * containment and mesh questions from it. Derived classes supply raw and default sizes; worldShape
 * repairs and scales them, and the three questions all start from its result plus worldCenter and
 * worldRotation, so they agree on the geometry. The shape is worked out anew on each call; only
 * the last reported bad shape is remembered. Enabling and disabling enters the collider in the
 * PhysicsSystem and takes it out again.
 */
#include "engine/physics/Collider.h"

#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Positive and at least `least`; `bad` tells whether the value needed fixing.
float Positive(float v, bool& bad, float least = Collider::kMinSize) {
    // Zero and negative values both count as bad: -2 comes back as 2, and 0 as `least`.
    if (!(v > 0.0f)) bad = true;
    v = std::fabs(v);
    if (v < least) {
        bad = true;
        v = least;
    }
    return v;
}

// The axis of a capsule as a unit vector in local space.
Vector3 Axis(int direction) {
    return direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up;
}

// Gives sizes in the terms of the collider's fields, hence the doubling of a box's half extents.
std::string Describe(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return fmt::format("size ({}, {}, {})", s.halfExtents.x * 2.0f, s.halfExtents.y * 2.0f,
                               s.halfExtents.z * 2.0f);
        case ColliderShape::Kind::Sphere:
            return fmt::format("radius {}", s.radius);
        case ColliderShape::Kind::Capsule:
            return fmt::format("radius {}, height {}, direction {}", s.radius, s.height, s.direction);
    }
    return {};
}

}  // namespace

void Collider::Reflect(ClassBuilder<Collider>& c) {
    c.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Collider::~Collider() {
    // Only a collider still marked as registered is taken out, so destroying any other one does
    // not touch the physics system.
    if (_registered) PhysicsSystem::Get().RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsSystem::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (_registered) PhysicsSystem::Get().RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsSystem::OwnerOf(this); }

ColliderShape Collider::worldShape() const {
    ColliderShape local = LocalShape();
    const ColliderShape fallback = DefaultShape();
    bool bad = false;
    // Non-finite sizes must go before scaling: a NaN that reached Positive would fail its `v <
    // least` test and come back as NaN.
    if (!IsFinite(local.halfExtents)) local.halfExtents = fallback.halfExtents, bad = true;
    if (!std::isfinite(local.radius)) local.radius = fallback.radius, bad = true;
    if (!std::isfinite(local.height)) local.height = fallback.height, bad = true;
    if (local.kind == ColliderShape::Kind::Capsule && (local.direction < 0 || local.direction > 2))
        local.direction = 1, bad = true;
    // Read again because `local` may have been repaired by now; the log shows the sizes as they
    // were set beside those used instead.
    const ColliderShape reported = LocalShape();

    Vector3 scale = transform()->lossyScale();
    if (!IsFinite(scale)) scale = Vector3::one, bad = true;
    ColliderShape s = local;
    switch (local.kind) {
        case ColliderShape::Kind::Box: {
            const float least = kMinSize * 0.5f;  // the minimum is on the full size
            // The signed scale is used here, so a mirrored axis (scale -1) is flagged as bad even
            // though the resulting extent is the same.
            s.halfExtents = {Positive(local.halfExtents.x * scale.x, bad, least),
                             Positive(local.halfExtents.y * scale.y, bad, least),
                             Positive(local.halfExtents.z * scale.z, bad, least)};
            break;
        }
        case ColliderShape::Kind::Sphere:
            // Absolute scales are used, so mirroring alone does not flag a sphere; a negative
            // radius does.
            s.radius = Positive(local.radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)), bad);
            break;
        case ColliderShape::Kind::Capsule: {
            // With direction 0 and scale (2, 3, 1), `along` is 2 and `across` is 3: radius 0.5 and
            // height 2 become 1.5 and 4.
            const float along = local.direction == 0 ? scale.x : local.direction == 1 ? scale.y : scale.z;
            const float across = local.direction == 0   ? MaxAbs(scale.y, scale.z)
                                 : local.direction == 1 ? MaxAbs(scale.x, scale.z)
                                                        : MaxAbs(scale.x, scale.y);
            s.radius = Positive(local.radius * across, bad);
            // A capsule shorter than its two caps is a sphere, which is fine; a negative height is not.
            if (local.height < 0.0f) bad = true;
            // Needs the final radius, so it comes after it. Keeping the height at 2 * radius or
            // more means height / 2 - radius is never negative, which bounds, ContainsPoint and
            // AppendTriangles rely on.
            s.height = std::max(std::fabs(local.height * along), 2.0f * s.radius);
            break;
        }
    }
    if (bad && (!_hasLastBad || !(_lastBad == reported))) {
        _hasLastBad = true;
        _lastBad = reported;
        const ClassInfo* info = Registry::Of(this);
        Debug::LogErrorf("{} on '{}': invalid shape ({}, scale ({}, {}, {})); using {}", info ? info->name : "Collider",
                         gameObject()->name, Describe(reported), scale.x, scale.y, scale.z, Describe(s));
    }
    return s;
}

Vector3 Collider::worldCenter() const {
    // Two fallbacks: a bad `center` counts as no offset, and a point that still comes out
    // non-finite gives way to the object's position.
    Vector3 c = IsFinite(center) ? center : Vector3::zero;
    Vector3 p = transform()->TransformPoint(c);
    return IsFinite(p) ? p : transform()->position();
}

Quaternion Collider::worldRotation() const { return transform()->rotation(); }

Bounds Collider::bounds() const {
    const ColliderShape s = worldShape();
    const Vector3 c = worldCenter();
    // glm matrices are stored by column, so r[k] is the world direction of local axis k.
    const glm::mat3 r = glm::mat3_cast(glm::quat(worldRotation()));
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 e;
            // Each world extent sums what the three turned half extents reach along that axis.
            // Half extents (1, 0.5, 2) turned 90 degrees about y give (2, 0.5, 1).
            for (int i = 0; i < 3; ++i)
                e[i] = std::fabs(r[0][i]) * s.halfExtents.x + std::fabs(r[1][i]) * s.halfExtents.y +
                       std::fabs(r[2][i]) * s.halfExtents.z;
            return Bounds(c, e * 2.0f);
        }
        case ColliderShape::Kind::Sphere:
            return Bounds(c, Vector3::one * (2.0f * s.radius));
        case ColliderShape::Kind::Capsule: {
            // The vector from the centre to one cap's centre. The capsule is that segment
            // thickened by the radius, so its box is the segment's box grown by the radius on
            // every side.
            const Vector3 half = worldRotation() * Axis(s.direction) * (s.height * 0.5f - s.radius);
            const Vector3 e(std::fabs(half.x) + s.radius, std::fabs(half.y) + s.radius, std::fabs(half.z) + s.radius);
            return Bounds(c, e * 2.0f);
        }
    }
    return Bounds(c, Vector3::zero);
}

bool Collider::ContainsPoint(const Vector3& p) const {
    const ColliderShape s = worldShape();
    // Undoes position and rotation only; the scale is already in the shape's sizes, so distances
    // stay in world units.
    const Vector3 local = Quaternion::Inverse(worldRotation()) * (p - worldCenter());
    // Keeps points on the surface from being lost to rounding.
    constexpr float kSlop = 1e-5f;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::fabs(local.x) <= s.halfExtents.x + kSlop && std::fabs(local.y) <= s.halfExtents.y + kSlop &&
                   std::fabs(local.z) <= s.halfExtents.z + kSlop;
        case ColliderShape::Kind::Sphere:
            return local.magnitude() <= s.radius + kSlop;
        case ColliderShape::Kind::Capsule: {
            const Vector3 axis = Axis(s.direction);
            const float half = s.height * 0.5f - s.radius;
            // The nearest point on the segment between the cap centres. With radius 0.5 and height
            // 2, `half` is 0.5: a point 0.9 up the axis is 0.4 from it and inside, one 1.1 up is
            // 0.6 away and outside.
            const float t = Mathf::Clamp(Vector3::Dot(local, axis), -half, half);
            return (local - axis * t).magnitude() <= s.radius + kSlop;
        }
    }
    return false;
}

void Collider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const {
    const ColliderShape s = worldShape();
    const Vector3 c = worldCenter();
    const Quaternion q = worldRotation();
    // Taken before anything is appended, so the new indices skip the vertices already in `verts`.
    const int base = static_cast<int>(verts.size());
    std::vector<Vector3> local;
    std::vector<std::array<int, 3>> faces;

    if (s.kind == ColliderShape::Kind::Box) {
        // The bits of a corner's index choose the signs of x, y and z: corner 5 (binary 101) is
        // (+x, -y, +z).
        for (int i = 0; i < 8; ++i)
            local.emplace_back((i & 1) ? s.halfExtents.x : -s.halfExtents.x,
                               (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                               (i & 4) ? s.halfExtents.z : -s.halfExtents.z);
        // Two triangles per face: the four corners with one coordinate fixed, in ring order.
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                // For axis 1 and side 1, `fixed` is 2, `u` is 4 and `v` is 1, giving corners 2, 6,
                // 7, 3: the +y face.
                const int fixed = side << axis;
                const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
                const int a = fixed, b = fixed | u, cc = fixed | u | v, d = fixed | v;
                faces.push_back({a, b, cc});
                faces.push_back({a, cc, d});
            }
    } else {
        // Rings along local y, turned onto the capsule's axis afterwards.
        constexpr int kSegments = 8;
        // A sphere is treated as a capsule with no cylinder, its two cap centres falling together.
        const float half = s.kind == ColliderShape::Kind::Capsule ? s.height * 0.5f - s.radius : 0.0f;
        // `d` places a ring 45 degrees up the cap: that far beyond the cap's centre and with that
        // radius.
        const float r = s.radius, d = r * std::sqrt(0.5f);
        struct Ring {
            float y, radius;
        };
        std::vector<Ring> rings{{half + d, d}, {half, r}};
        // Without a cylinder this ring would coincide with the one before it and give triangles of
        // no area. A sphere thus has 3 rings and 26 vertices, a longer capsule 4 rings and 34.
        if (half > 1e-5f) rings.push_back({-half, r});
        rings.push_back({-half - d, d});
        local.emplace_back(0.0f, half + r, 0.0f);  // top pole
        for (const Ring& ring : rings)
            for (int k = 0; k < kSegments; ++k) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(k) / kSegments;
                local.emplace_back(ring.radius * std::cos(a), ring.y, ring.radius * std::sin(a));
            }
        local.emplace_back(0.0f, -half - r, 0.0f);  // bottom pole
        const int bottom = static_cast<int>(local.size()) - 1;
        // Vertex 0 is the top pole, so rings start at 1; the modulo closes each ring, at(0, 8)
        // being vertex 1 again.
        auto at = [](int ring, int k) { return 1 + ring * kSegments + (k % kSegments); };
        for (int k = 0; k < kSegments; ++k) {
            faces.push_back({0, at(0, k), at(0, k + 1)});
            for (int ring = 0; ring + 1 < static_cast<int>(rings.size()); ++ring) {
                faces.push_back({at(ring, k), at(ring + 1, k), at(ring + 1, k + 1)});
                faces.push_back({at(ring, k), at(ring + 1, k + 1), at(ring, k + 1)});
            }
            const int last = static_cast<int>(rings.size()) - 1;
            faces.push_back({bottom, at(last, k + 1), at(last, k)});
        }
        // Direction 1 already lies along y, and a sphere looks the same whichever way it is
        // turned.
        if (s.kind == ColliderShape::Kind::Capsule && s.direction != 1) {
            const Quaternion turn = Quaternion::FromToRotation(Vector3::up, Axis(s.direction));
            for (Vector3& p : local) p = turn * p;
        }
    }

    // `local` itself is left relative to the centre, as the winding test below needs it.
    for (const Vector3& p : local) verts.push_back(c + q * p);
    // The shapes are convex about their centre: wind every triangle so its normal points away from it.
    for (auto f : faces) {
        const Vector3 &a = local[f[0]], &b = local[f[1]], &cc = local[f[2]];
        // a + b + cc is three times the triangle's middle, and only the sign of the product
        // matters. Testing before the world rotation is enough, because a rotation keeps the
        // winding.
        if (Vector3::Dot(Vector3::Cross(b - a, cc - a), a + b + cc) < 0.0f) std::swap(f[1], f[2]);
        for (int i : f) tris.push_back(base + i);
    }
}

}  // namespace engine
