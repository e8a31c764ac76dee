/*
 * Produces triangle data either by generating a named shape or by taking explicit lists.
 * Generation is lazy: the accessors call EnsureBuilt, which runs Build through a MeshBuilder once
 * and keeps the result. Explicit data arrives through SetData or through deserialization, and both
 * pass it to CheckData before anything indexes the vertices. On each path Finish comes last,
 * because bounds and texture coordinates are derived from the final vertices and normals.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

// Pivot at the feet, facing +z. `s` scales the whole body; `bulk` widens it.
void AddHumanoid(MeshBuilder& b, float s, float bulk) {
    // The parts stack without gaps: legs span y 0 to 0.8, the torso 0.8 to 1.45 and the head 1.45
    // to 1.79, all times `s`. `bulk` affects only limbs and torso, so a Giant (s 2, bulk 1.3) has
    // a torso 0.56 * 2.6 = 1.456 wide under a head that is merely doubled.
    const float w = s * bulk;
    for (float side : {-1.0f, 1.0f}) {
        b.AddBox(Vector3(side * 0.13f * w, 0.4f * s, 0), Vector3(0.22f * w, 0.8f * s, 0.22f * w));   // leg
        b.AddBox(Vector3(side * 0.37f * w, 1.1f * s, 0), Vector3(0.16f * w, 0.65f * s, 0.16f * w));  // arm
    }
    b.AddBox(Vector3(0, 1.125f * s, 0), Vector3(0.56f * w, 0.65f * s, 0.3f * w));  // torso
    b.AddSphere(Vector3(0, 1.62f * s, 0), Vector3::one * (0.17f * s), 8, 12);      // head
    b.AddBox(Vector3(0, 1.62f * s, 0.17f * s), Vector3(0.05f, 0.05f, 0.06f) * s);  // nose
}

void Build(MeshShape shape, MeshBuilder& b) {
    switch (shape) {
        case MeshShape::Custom:
            break;
        case MeshShape::Cube:
            b.AddBox(Vector3::zero, Vector3::one);
            break;
        case MeshShape::Sphere:
            b.AddSphere(Vector3::zero, Vector3::one * 0.5f, 16, 24);
            break;
        case MeshShape::Capsule:
            // A stretch of 1 between two half spheres of radius 0.5 gives the height of 2.
            b.AddSphere(Vector3::zero, Vector3::one * 0.5f, 12, 24, 1.0f);
            break;
        case MeshShape::Cylinder:
            b.AddCylinder(Vector3::zero, 0.5f, 0.5f, 2.0f, 24);
            break;
        case MeshShape::Plane:
            b.AddGrid(Vector3::zero, 10.0f, 10.0f, 10);
            break;
        case MeshShape::Quad: {
            const Vector3 n = Vector3::back;
            b.AddTriangle({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, n, n, n, n);
            b.AddTriangle({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, n, n, n, n);
            break;
        }
        case MeshShape::Humanoid:
            AddHumanoid(b, 1.0f, 1.0f);
            break;
        case MeshShape::Giant:
            AddHumanoid(b, 2.0f, 1.3f);
            break;
        case MeshShape::Quadruped:
            // The body's underside, 0.8 - 0.25 = 0.55, is where the legs end.
            b.AddBox(Vector3(0, 0.8f, 0), Vector3(0.5f, 0.5f, 1.2f));
            for (float x : {-0.18f, 0.18f})
                for (float z : {-0.45f, 0.45f}) b.AddBox(Vector3(x, 0.275f, z), Vector3(0.15f, 0.55f, 0.15f));
            b.AddBox(Vector3(0, 1.1f, 0.75f), Vector3(0.3f, 0.3f, 0.4f));
            b.AddBox(Vector3(0, 0.9f, -0.7f), Vector3(0.06f, 0.06f, 0.3f), Quaternion::Euler(-30, 0, 0));
            break;
        case MeshShape::Bot: {
            b.AddBox(Vector3(0, 0.75f, 0), Vector3(0.7f, 0.6f, 0.7f));
            b.AddBox(Vector3(0, 1.2f, 0), Vector3(0.4f, 0.3f, 0.4f));
            b.AddBox(Vector3(0, 1.22f, 0.2f), Vector3(0.3f, 0.08f, 0.02f));  // visor
            b.AddCylinder(Vector3(0, 1.5f, 0), 0.02f, 0.02f, 0.3f, 6);       // antenna
            const Quaternion sideways = Quaternion::Euler(0, 0, 90);
            // Turned by 90 degrees about z, the cylinders lie along x as wheels; radius 0.3 at
            // height 0.3 makes them touch the ground.
            for (float x : {-0.42f, 0.42f}) b.AddCylinder(Vector3(x, 0.3f, 0), 0.3f, 0.3f, 0.14f, 16, sideways);
            break;
        }
        case MeshShape::Arrow: {
            const Quaternion along = Quaternion::Euler(90, 0, 0);  // local +y onto +z
            // The shaft runs from z -0.45 to 0.35 and the head from 0.35 to 0.45, which centres
            // the 0.9 length on the origin.
            b.AddCylinder(Vector3(0, 0, -0.05f), 0.015f, 0.015f, 0.8f, 8, along);
            b.AddCylinder(Vector3(0, 0, 0.4f), 0.045f, 0.0f, 0.1f, 8, along);
            b.AddBox(Vector3(0, 0, -0.4f), Vector3(0.005f, 0.08f, 0.1f));
            b.AddBox(Vector3(0, 0, -0.4f), Vector3(0.08f, 0.005f, 0.1f));
            break;
        }
        case MeshShape::Rock:
            b.AddSphere(Vector3(0, 0.3f, 0), Vector3(0.6f, 0.4f, 0.5f), 6, 9, 0.0f, 0.18f);
            break;
        case MeshShape::Crate:
            b.AddBox(Vector3(0, 0.5f, 0), Vector3::one);
            // Each plank stands 0.02 proud of the face and 0.01 past the sides, so its visible
            // surfaces don't coincide with the box's.
            for (float z : {-0.5f, 0.5f}) b.AddBox(Vector3(0, 0.5f, z), Vector3(1.02f, 0.12f, 0.04f));  // planks
            break;
        case MeshShape::Wall:
            b.AddBox(Vector3(0, 1.0f, 0), Vector3(4.0f, 2.0f, 0.5f));
            break;
        case MeshShape::Tower:
            b.AddCylinder(Vector3(0, 3.0f, 0), 1.5f, 1.4f, 6.0f, 16);
            b.AddCylinder(Vector3(0, 6.3f, 0), 1.8f, 1.8f, 0.6f, 16);
            for (int i = 0; i < 8; ++i) {
                float a = 2.0f * Mathf::PI * i / 8;
                // The boxes stand on the cap's top at y 6.6, 45 degrees apart. The angle grows
                // from +x towards +z, opposite to a positive turn about y, hence the minus sign
                // that points each box's local x away from the axis.
                b.AddBox(Vector3(1.6f * std::cos(a), 6.8f, 1.6f * std::sin(a)), Vector3(0.4f, 0.4f, 0.4f),
                         Quaternion::Euler(0, -a * Mathf::Rad2Deg, 0));
            }
            break;
    }
}

}  // namespace

const std::vector<std::pair<std::string, int>>& Mesh::ShapeNames() {
    // The numbers must match the order of MeshShape, because CreateShape compares them with the
    // cast enum value.
    static const std::vector<std::pair<std::string, int>> names = {
        {"Cube", 1},   {"Sphere", 2},   {"Capsule", 3},   {"Cylinder", 4}, {"Plane", 5},
        {"Quad", 6},   {"Humanoid", 7}, {"Quadruped", 8}, {"Giant", 9},    {"Bot", 10},
        {"Arrow", 11}, {"Rock", 12},    {"Crate", 13},    {"Wall", 14},    {"Tower", 15}};
    return names;
}

// The comma operator runs EnsureBuilt before the member is returned, so callers of these accessors
// see finished data.
const std::vector<Vector3>& Mesh::vertices() const { return EnsureBuilt(), _vertices; }
const std::vector<Vector3>& Mesh::normals() const { return EnsureBuilt(), _normals; }
const std::vector<Vector2>& Mesh::uv() const { return EnsureBuilt(), _uv; }
const std::vector<int>& Mesh::triangles() const { return EnsureBuilt(), _triangles; }
const Bounds& Mesh::bounds() const { return EnsureBuilt(), _bounds; }

void Mesh::EnsureBuilt() const {
    // After the first build, a change to `shape` or `scale` alone does not regenerate the data.
    if (_built) return;
    auto* self = const_cast<Mesh*>(this);  // the data is a cache of `shape` and `scale`
    self->_built = true;
    if (shape != MeshShape::Custom) {
        MeshBuilder b;
        Build(shape, b);
        for (Vector3& v : b.vertices) v = Vector3::Scale(v, scale);
        // Normals scale by the inverse so that they stay perpendicular to the stretched surface.
        // With scale (1, 2, 1), a normal (0.707, 0.707, 0) becomes (0.707, 0.354, 0), normalised
        // to (0.894, 0.447, 0).
        if (scale != glm::vec3(1.0f))
            for (Vector3& n : b.normals) n = Vector3(n.x / scale.x, n.y / scale.y, n.z / scale.z).normalized();
        self->_vertices = std::move(b.vertices);
        self->_normals = std::move(b.normals);
        self->_triangles = std::move(b.triangles);
    } else if (_normals.size() != _vertices.size()) {
        // Custom data loaded without normals gets them here, on first use.
        self->RecalculateNormals();
    }
    self->Finish();
}

void Mesh::Finish() {
    _bounds = Bounds();
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        // Starting from the first vertex keeps the box tight around the points.
        if (i == 0)
            _bounds = Bounds(_vertices[0], Vector3::zero);
        else
            _bounds.Encapsulate(_vertices[i]);
    }
    // Box-projected texture coordinates: the two axes across each vertex's main normal direction,
    // normalised to the bounds.
    _uv.assign(_vertices.size(), Vector2());
    const Vector3 lo = _bounds.min(), size = _bounds.size();
    // An axis without extent, such as y on a Plane, maps to 0 instead of dividing by zero.
    auto unit = [&](int axis, float v) { return size[axis] > 1e-6f ? (v - lo[axis]) / size[axis] : 0.0f; };
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        Vector3 n = i < _normals.size() ? _normals[i] : Vector3::up;
        int axis = std::fabs(n.x) > std::fabs(n.y) ? (std::fabs(n.x) > std::fabs(n.z) ? 0 : 2)
                                                   : (std::fabs(n.y) > std::fabs(n.z) ? 1 : 2);
        // Faces along x use (z, y), along y (x, z) and along z (x, y). On the unit Cube's top
        // face, the corner (0.5, 0.5, -0.5) gets the coordinates (1, 0).
        int u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
        _uv[i] = Vector2(unit(u, _vertices[i][u]), unit(v, _vertices[i][v]));
    }
}

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), Vector3::zero);
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        int a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
        // The cross product's length is twice the triangle's area, so summing it unnormalised lets
        // larger faces weigh more at shared vertices. The indices must already be in range.
        Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        _normals[a] += face;
        _normals[b] += face;
        _normals[c] += face;
    }
    // Vertices that no triangle uses, or whose faces cancel out, have no direction to normalise
    // and fall back to up.
    for (Vector3& n : _normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
}

namespace {
// Empty string when the data is usable, else what is wrong with it.
std::string CheckData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const std::vector<Vector3>& normals) {
    if (triangles.size() % 3)
        return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size()))
            return "triangle index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
                   " vertices";
    // Empty normals pass, since they are computed later.
    if (!normals.empty() && normals.size() != vertices.size())
        return std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
    return {};
}
}  // namespace

void Mesh::SetData(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Vector3> normals) {
    shape = MeshShape::Custom;
    // The lists are completed below, so EnsureBuilt has nothing left to do.
    _built = true;
    if (std::string err = CheckData(vertices, triangles, normals); !err.empty()) {
        Debug::LogError("Mesh '" + name + "': " + err + "; the mesh is left empty");
        // Clearing all three lists keeps their sizes equal, so the code below runs through with no
        // bad index.
        vertices.clear(), triangles.clear(), normals.clear();
    }
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    _normals = std::move(normals);
    if (_normals.size() != _vertices.size()) RecalculateNormals();
    Finish();
}

void Mesh::OnAfterDeserialize() {
    if (shape != MeshShape::Custom && !_vertices.empty())
        throw ContentError("a mesh has either a \"shape\" or \"vertices\", not both");
    if (shape == MeshShape::Custom && _vertices.empty()) throw ContentError("a mesh needs a \"shape\" or \"vertices\"");
    // This also rejects a shape given with triangles or normals, as its vertex list is empty.
    if (std::string err = CheckData(_vertices, _triangles, _normals); !err.empty()) throw ContentError(err);
    // Leaves normals, bounds and texture coordinates to the first access.
    _built = false;
}

std::unique_ptr<Mesh> Mesh::CreateShape(MeshShape shape) {
    auto m = std::make_unique<Mesh>();
    m->shape = shape;
    // Custom is not in the table, so such a mesh gets no name here.
    for (auto& [n, v] : ShapeNames())
        if (v == static_cast<int>(shape)) m->name = n;
    return m;
}

Mesh* Mesh::Builtin(std::string_view name) {
    return dynamic_cast<Mesh*>(
        Registry::FindBuiltinAsset(name, [](Object* o) { return dynamic_cast<Mesh*>(o) != nullptr; }));
}

void Mesh::Reflect(RecordBuilder<Mesh>& r) {
    r.Field("shape", &Mesh::shape)
        .Field("scale", &Mesh::scale)
        .Field("vertices", &Mesh::_vertices)
        .Field("triangles", &Mesh::_triangles)
        .Field("normals", &Mesh::_normals);
}

}  // namespace engine
