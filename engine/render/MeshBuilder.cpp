/*
 * Appends primitives to three growing lists of vertices, normals and indices. Each Add method
 * computes corner points and passes them to AddTriangle, the one place that writes the lists,
 * together with a direction that points outwards. Because AddTriangle settles winding and drops
 * slivers, the shape code needs no special cases for cone tips, poles or mirrored faces.
 */
#include "engine/render/MeshBuilder.h"

#include <cstdint>

namespace engine {

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc,
                              const Vector3& outward, bool flat) {
    Vector3 face = Vector3::Cross(b - a, c - a);
    // Catches triangles whose cross product is shorter than 1e-7, which have no usable face
    // normal.
    if (face.sqrMagnitude() < 1e-14f) return;
    if (Vector3::Dot(face, outward) < 0.0f) {
        // Corners and their normals must swap together, and `face` is negated so that flat shading
        // below still points outwards.
        std::swap(b, c);
        std::swap(nb, nc);
        face = -face;
    }
    if (flat) na = nb = nc = face.normalized();
    // Every triangle gets its own three vertices, so neighbours can keep different normals along a
    // hard edge.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    normals.insert(normals.end(), {na.normalized(), nb.normalized(), nc.normalized()});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n;
            n[axis] = sign;
            Vector3 u, v;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            Vector3 corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // The sum has components of 1 or -1, scaled by the half size: a box of (4, 2, 0.5)
                // gets corners at (±2, ±1, ±0.25).
                Vector3 local = Vector3::Scale(n + u * su[k] + v * sv[k], h);
                corner[k] = center + rotation * local;
            }
            Vector3 wn = rotation * n;
            AddTriangle(corner[0], corner[1], corner[2], wn, wn, wn, wn);
            AddTriangle(corner[0], corner[2], corner[3], wn, wn, wn, wn);
        }
}

void MeshBuilder::AddCylinder(const Vector3& center, float r0, float r1, float height, int segments,
                              const Quaternion& rotation) {
    const float h = height * 0.5f;
    // For the Arrow's head this is (0.045 - 0) / 0.1 = 0.45, an upward tilt; equal radii give 0.
    const float slope = height > 0.0f ? (r0 - r1) / height : 0.0f;  // tilts side normals of cones
    auto at = [&](float radius, float angle, float y) {
        return center + rotation * Vector3(radius * std::cos(angle), y, radius * std::sin(angle));
    };
    auto sideNormal = [&](float angle) {
        return rotation * Vector3(std::cos(angle), slope, std::sin(angle)).normalized();
    };
    const Vector3 up = rotation * Vector3::up, down = -up;
    const Vector3 top = center + up * h, bottom = center + down * h;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * Mathf::PI * i / segments, a1 = 2.0f * Mathf::PI * (i + 1) / segments;
        Vector3 b0 = at(r0, a0, -h), b1 = at(r0, a1, -h), t0 = at(r1, a0, h), t1 = at(r1, a1, h);
        Vector3 n0 = sideNormal(a0), n1 = sideNormal(a1), mid = sideNormal((a0 + a1) * 0.5f);
        // With a zero top radius t0 and t1 coincide, so this triangle and the top cap's are
        // dropped, leaving a cone.
        AddTriangle(b0, t0, t1, n0, n0, n1, mid);
        AddTriangle(b0, t1, b1, n0, n1, n1, mid);
        AddTriangle(top, t0, t1, up, up, up, up);
        AddTriangle(bottom, b0, b1, down, down, down, down);
    }
}

namespace {
// A repeatable value in [-1, 1] for a grid position.
float Hash(int i, int j) {
    std::uint32_t x = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // Maps the low 16 bits evenly: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(x & 0xFFFF) / 32767.5f - 1.0f;
}
}  // namespace

void MeshBuilder::AddSphere(const Vector3& center, const Vector3& radii, int rings, int segments, float stretch,
                            float jitter) {
    // The halves need a ring exactly at the equator, so an odd count is rounded up.
    if (rings % 2) ++rings;
    // Ring rows from the top pole down; the equator appears twice, once per half, so that a stretch
    // opens a cylindrical band between the copies.
    struct Row {
        float phi;
        float offset;
    };
    std::vector<Row> rows;
    for (int i = 0; i <= rings / 2; ++i) rows.push_back({Mathf::PI * i / rings, stretch * 0.5f});
    for (int i = rings / 2; i <= rings; ++i) rows.push_back({Mathf::PI * i / rings, -stretch * 0.5f});
    auto dir = [&](const Row& row, int j) {
        // The modulo makes the last column reuse the first one's angle exactly, closing the seam.
        float theta = 2.0f * Mathf::PI * (j % segments) / segments;
        return Vector3(std::sin(row.phi) * std::cos(theta), std::cos(row.phi), std::sin(row.phi) * std::sin(theta));
    };
    auto point = [&](std::size_t r, int j) {
        Vector3 d = dir(rows[r], j);
        // Both equator rows get the same ring number, hence the same jitter, and stay aligned.
        // With 6 rings, rows 3 and 4 are both ring 3.
        int ring = r <= static_cast<std::size_t>(rings / 2) ? static_cast<int>(r) : static_cast<int>(r) - 1;
        float k = jitter > 0.0f ? 1.0f + jitter * Hash(ring, j % segments) : 1.0f;
        return center + Vector3::Scale(d, radii) * k + Vector3(0.0f, rows[r].offset, 0.0f);
    };
    auto normal = [&](std::size_t r, int j) {
        Vector3 d = dir(rows[r], j);
        return Vector3(d.x / radii.x, d.y / radii.y, d.z / radii.z).normalized();
    };
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (int j = 0; j < segments; ++j) {
            Vector3 p00 = point(r, j), p01 = point(r, j + 1), p10 = point(r + 1, j), p11 = point(r + 1, j + 1);
            Vector3 n00 = normal(r, j), n01 = normal(r, j + 1), n10 = normal(r + 1, j), n11 = normal(r + 1, j + 1);
            Vector3 out = (p00 + p01 + p10 + p11) * 0.25f - center;
            // Removes the stretch offset, so the direction is measured from the middle of the
            // quad's own half.
            out.y -= (rows[r].offset + rows[r + 1].offset) * 0.5f;
            bool flat = jitter > 0.0f;
            AddTriangle(p00, p10, p11, n00, n10, n11, out, flat);
            AddTriangle(p00, p11, p01, n00, n11, n01, out, flat);
        }
}

void MeshBuilder::AddGrid(const Vector3& center, float width, float depth, int cells) {
    const Vector3 up = Vector3::up;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Edges are computed from the index, not accumulated, so adjoining cells share exact
            // positions. With width 10 and 10 cells, cell 0 spans -5 to -4.
            float x0 = -width * 0.5f + width * i / cells, x1 = -width * 0.5f + width * (i + 1) / cells;
            float z0 = -depth * 0.5f + depth * j / cells, z1 = -depth * 0.5f + depth * (j + 1) / cells;
            Vector3 a = center + Vector3(x0, 0, z0), b = center + Vector3(x1, 0, z0);
            Vector3 c = center + Vector3(x1, 0, z1), d = center + Vector3(x0, 0, z1);
            AddTriangle(a, b, c, up, up, up, up);
            AddTriangle(a, c, d, up, up, up, up);
        }
}

}  // namespace engine
