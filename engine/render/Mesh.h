#pragma once
// Mesh: triangle data with per-vertex normals and texture coordinates. Asset kind "Mesh":
//   {"kind": "Mesh", "shape": "Humanoid", "scale": [1, 1.2, 1]}
//   {"kind": "Mesh", "vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2]}
// A mesh is either a named shape or explicit `vertices` + `triangles` (`normals` optional: computed
// from the faces when absent). Shapes, each generated in code on first use and multiplied by `scale`:
//   primitives, centred on the origin: Cube (1 × 1 × 1), Sphere (radius 0.5), Capsule and Cylinder (height
//   2, radius 0.5, along y), Plane (10 × 10 in xz, facing +y), Quad (1 × 1 in xy, facing −z);
//   bodies and props, standing on y = 0 and facing +z, made of boxes, cylinders and spheres: Humanoid
//   (1.8 high), Quadruped, Giant (3.6 high), Bot, Arrow (0.9 long, along +z, centred), Rock, Crate, Wall
//   (4 × 2 × 0.5), Tower (6.6 high).
// Triangles are wound clockwise seen from the front (outside), as the left-handed space draws them.
// A built-in mesh of every shape exists under the shape's name ("Cube", "Humanoid", ...).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class MeshShape {
    Custom,
    Cube,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Quad,
    Humanoid,
    Quadruped,
    Giant,
    Bot,
    Arrow,
    Rock,
    Crate,
    Wall,
    Tower
};

class Mesh : public Object {
public:
    MeshShape shape = MeshShape::Custom;
    Vector3 scale = Vector3::one;

    const std::vector<Vector3>& vertices() const;
    const std::vector<Vector3>& normals() const;
    const std::vector<Vector2>& uv() const;
    const std::vector<int>& triangles() const;  // three indices per triangle
    const Bounds& bounds() const;               // local box around the vertices
    int vertexCount() const { return static_cast<int>(vertices().size()); }

    // Replaces the data (a code-made mesh). Empty normals are computed from the faces; indices outside the
    // vertex list or a count not divisible by 3 log an error and leave the mesh empty.
    void SetData(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Vector3> normals = {});
    void RecalculateNormals();

    static std::unique_ptr<Mesh> CreateShape(MeshShape shape);
    // The built-in mesh of that name ("Cube", ...), or nullptr.
    static Mesh* Builtin(std::string_view name);
    static const std::vector<std::pair<std::string, int>>& ShapeNames();  // every shape but Custom

    static void Reflect(RecordBuilder<Mesh>& r);
    void OnAfterDeserialize();

private:
    void EnsureBuilt() const;
    void Finish();  // uv and bounds from the vertices

    std::vector<Vector3> _vertices, _normals;
    std::vector<Vector2> _uv;
    std::vector<int> _triangles;
    Bounds _bounds;
    bool _built = false;
};

}  // namespace engine
