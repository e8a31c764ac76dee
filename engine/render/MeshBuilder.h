#pragma once
// MeshBuilder: assembles triangle lists from boxes, cylinders, cones, spheres and capsules for the
// built-in meshes. Every triangle is wound clockwise seen from outside (in the engine's left-handed
// space: cross(b - a, c - a) points outwards), whatever order the caller passes its corners in.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class MeshBuilder {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;

    // `outward` tells which side is the outside; degenerate triangles are dropped. With `flat`, the three
    // normals become the face normal.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc, const Vector3& outward,
                     bool flat = false);
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity);
    // Along the local y axis (turned by `rotation`); a zero top radius makes a cone. Capped at both ends.
    void AddCylinder(const Vector3& center, float bottomRadius, float topRadius, float height, int segments = 16,
                     const Quaternion& rotation = Quaternion::identity);
    // An ellipsoid with the given radii; `stretch` > 0 pulls the halves apart by a cylindrical band of that
    // height (a capsule). `jitter` > 0 moves each vertex radially by up to that fraction (seeded by its
    // grid position) and shades flat: a rock.
    void AddSphere(const Vector3& center, const Vector3& radii, int rings = 12, int segments = 24, float stretch = 0.0f,
                   float jitter = 0.0f);
    // A flat grid in the xz plane facing +y, `cells` × `cells`.
    void AddGrid(const Vector3& center, float width, float depth, int cells);
};

}  // namespace engine
