/*
 * Turns world-space triangles into Detour tile data, one square tile at a time. SetGeometry checks
 * the triangles, fixes the grid's origin and size and sorts triangle numbers into per-tile
 * buckets; FillMeshParams, TilesTouching and BuildTile all read that layout, so it must succeed
 * first. BuildTile then runs Recast's chain on one bucket: voxels, filters, carving, erosion,
 * regions, contours, polygons, height detail. The input helpers produce what this chain consumes:
 * outward-facing triangles for the floor, and convex ground footprints with a height range for the
 * carves.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Not normalised: the length is twice the triangle's area, which SetGeometry uses to rank
// triangles by size.
Vector3 TriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return Vector3::Cross(b - a, c - a); }

// Convex hull of points on the ground plane (x, z), monotone chain; y of the result is 0.
std::vector<Vector3> GroundHull(std::vector<Vector3> pts) {
    // The chain needs its points ordered by x, then z; this also puts points that share a ground
    // position side by side.
    std::sort(pts.begin(), pts.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(pts.size() * 2);
    std::size_t k = 0;
    // First half of the outline, left to right. A cross product near zero or below means the
    // middle point is a duplicate, lies on the line or dents inwards, so it is dropped. An upright
    // box gives eight corners but four ground positions, and ends with four hull points.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-6f) --k;
        hull[k++] = pts[i];
    }
    // Second half, right to left. The bound t keeps this pass from popping points of the finished
    // first half.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 1e-6f) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    for (auto& p : hull) p.y = 0.0f;
    return hull;
}

// One overload per Recast type, so that each early return in BuildTile frees whatever was
// allocated up to there.
struct RcDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcDeleter>;

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up when v is not a power of two; FillMeshParams passes the result of NextPow2, for which
// it is exact.
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

// Detour's default query filter rejects polygons whose flags are 0, so a usable polygon needs at
// least one bit set.
constexpr unsigned short kWalkableFlag = 1;

}  // namespace

// ---- input ----

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    std::vector<Vector3> v;
    // The bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z. The face
    // table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                      (i & 4 ? 0.5f : -0.5f) * size.z);
        v.push_back(center + rotation * local);
    }
    // The winding here need not be outward, because AddConvexShape turns each triangle. For an
    // unrotated box, 0, 1, 3 on the -z side has a normal towards +z and is stored as 0, 3, 1.
    static const std::vector<int> kFaces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddConvexShape(v, kFaces);
}

void NavMeshGeometry::AddConvexShape(const std::vector<Vector3>& verts, const std::vector<int>& tris) {
    // Also keeps the centroid from being divided by zero.
    if (verts.empty()) return;
    Vector3 centroid;
    for (const auto& p : verts) centroid += p;
    centroid /= static_cast<float>(verts.size());
    // Incoming indices count from the shape's own first vertex; base shifts them past the vertices
    // already stored.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    const int n = static_cast<int>(verts.size());
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            Debug::LogError("NavMeshGeometry: a shape's triangle names a vertex it does not have; triangle skipped");
            continue;
        }
        Vector3 mid = (verts[a] + verts[b] + verts[c]) / 3.0f;
        // The average of the vertices lies inside a convex shape, so a normal pointing back
        // towards it faces inwards, and swapping two corners reverses it. For a flat shape the
        // product is 0 and the given winding stays.
        if (Vector3::Dot(TriangleNormal(verts[a], verts[b], verts[c]), mid - centroid) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
    }
}

Vector3 NavMeshCarve::boundsMin() const {
    // Heights come from minY, not from the points. An empty footprint yields infinite bounds with
    // min above max.
    Vector3 m(Mathf::Infinity, minY, Mathf::Infinity);
    for (const auto& p : footprint) m.x = std::min(m.x, p.x), m.z = std::min(m.z, p.z);
    return m;
}

Vector3 NavMeshCarve::boundsMax() const {
    Vector3 m(-Mathf::Infinity, maxY, -Mathf::Infinity);
    for (const auto& p : footprint) m.x = std::max(m.x, p.x), m.z = std::max(m.z, p.z);
    return m;
}

// The height range covers all rotated corners and applies to the whole footprint, so a tilted box
// carves more than its exact volume. A 2 × 2 × 2 box rolled 45° about z spans 2.83 units in both x
// and height.
NavMeshCarve NavMeshCarve::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    NavMeshCarve c;
    std::vector<Vector3> corners;
    c.minY = Mathf::Infinity;
    c.maxY = -Mathf::Infinity;
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                      (i & 4 ? 0.5f : -0.5f) * size.z);
        Vector3 p = center + rotation * local;
        c.minY = std::min(c.minY, p.y);
        c.maxY = std::max(c.maxY, p.y);
        corners.push_back(p);
    }
    c.footprint = GroundHull(std::move(corners));
    return c;
}

NavMeshCarve NavMeshCarve::Cylinder(const Vector3& center, float radius, float height) {
    NavMeshCarve c;
    // An octagon whose edges touch the circle.
    const float r = radius / std::cos(Mathf::PI / 8.0f);
    for (int i = 0; i < 8; ++i) {
        // The half step puts corners at 22.5°, 67.5° and so on, so that flat sides face ±x and ±z.
        // With radius 1, r is 1.082 and those sides lie exactly 1 from the centre.
        float a = (static_cast<float>(i) + 0.5f) * Mathf::PI / 4.0f;
        c.footprint.emplace_back(center.x + r * std::cos(a), 0.0f, center.z + r * std::sin(a));
    }
    c.minY = center.y - height * 0.5f;
    c.maxY = center.y + height * 0.5f;
    return c;
}

// ---- builder ----

NavMeshBuilder::NavMeshBuilder(const NavMeshSettings& settings) : _settings(settings) {
    // Both cell sizes are used as divisors later, so zero or negative settings are raised here;
    // settings() returns the adjusted values.
    _settings.cellSize = std::max(_settings.cellSize, 0.01f);
    _settings.cellHeight = std::max(_settings.cellHeight, 0.01f);
    _settings.tileSize = std::clamp(_settings.tileSize, 8, 1024);
}

bool NavMeshBuilder::SetGeometry(NavMeshGeometry geometry) {
    // The old grid is dropped before any check, so after a failure hasGeometry() is false and
    // BuildTile returns nullptr.
    _tilesX = _tilesZ = 0;
    _tileTriangles.clear();
    _geometry = {};
    const int nv = static_cast<int>(geometry.vertices.size());
    for (int i : geometry.triangles)
        if (i < 0 || i >= nv) {
            Debug::LogErrorf("NavMesh: triangle index {} is out of range (the geometry has {} vertices)", i, nv);
            return false;
        }
    if (geometry.triangles.size() < 3 || geometry.triangles.size() % 3 != 0) {
        Debug::LogError("NavMesh: no walkable geometry to build from");
        return false;
    }
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = -lo;
    // Bounds are taken over the triangles' corners, so vertices that no triangle uses do not
    // enlarge the field.
    for (int i : geometry.triangles) {
        lo = Vector3::Min(lo, geometry.vertices[i]);
        hi = Vector3::Max(hi, geometry.vertices[i]);
    }
    // An infinite coordinate makes the sum infinite or NaN, so one test covers all six values.
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        Debug::LogError("NavMesh: the walkable geometry has a vertex that is not a finite number");
        return false;
    }
    const float tcs = tileWorldSize();
    // A partly covered tile counts as a whole one: 30 units at 14.4 per tile gives 3. The minimum
    // of 1 covers a field without extent on an axis.
    const int tx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tcs)));
    const int tz = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tcs)));
    if (static_cast<long long>(tx) * tz > kMaxTiles) {
        Debug::LogErrorf("NavMesh: the field ({:.0f} × {:.0f}) needs {} × {} tiles, more than {}; nothing built",
                         hi.x - lo.x, hi.z - lo.z, tx, tz, kMaxTiles);
        return false;
    }
    _geometry = std::move(geometry);
    // Recast rounds surface heights up to the next voxel boundary, which can lift agents by up to a
    // cell height. Line the voxel grid up with the largest walkable triangle (the battle ground's top)
    // so that this surface lands a hair above a boundary and comes out at its true height.
    float alignY = lo.y, bestArea = 0.0f;
    const float minUp = std::cos(_settings.agentMaxSlope * Mathf::Deg2Rad);
    for (std::size_t i = 0; i + 2 < _geometry.triangles.size(); i += 3) {
        const Vector3 &a = _geometry.vertices[_geometry.triangles[i]],
                      &b = _geometry.vertices[_geometry.triangles[i + 1]],
                      &c = _geometry.vertices[_geometry.triangles[i + 2]];
        Vector3 n = TriangleNormal(a, b, c);
        float area = n.magnitude();
        // n.y / area is the cosine of the slope; multiplying instead of dividing also leaves out
        // triangles of zero area. If none is walkable, alignY stays at the lowest point.
        if (area > bestArea && n.y > minUp * area) bestArea = area, alignY = (a.y + b.y + c.y) / 3.0f;
    }
    const float ch = _settings.cellHeight;
    // With alignY 1.0, lowest point 0.1 and ch 0.2, the origin is 1.0 - 6 × 0.2 + 0.01 = -0.19.
    // The surface is then 5.95 voxels up and rounds to 6, which is 1.01. The extra cell keeps the
    // origin below the lowest point in spite of the 0.05 shift.
    lo.y = alignY - (std::ceil((alignY - lo.y) / ch) + 1.0f) * ch + 0.05f * ch;
    _bmin = lo;
    // Head room above the highest surface so that its spans count as open.
    _bmax = hi + Vector3(0.0f, _settings.agentHeight, 0.0f);
    _tilesX = tx;
    _tilesZ = tz;
    _tileTriangles.assign(static_cast<std::size_t>(tx * tz), {});
    // Must equal the border BuildTile adds (radius in cells + 3), or triangles in that strip would
    // be absent from the bucket. With the defaults it is 5 cells, or 1.5 units.
    const float border = (std::ceil(_settings.agentRadius / _settings.cellSize) + 3.0f) * _settings.cellSize;
    const auto& v = _geometry.vertices;
    const auto& t = _geometry.triangles;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = Vector3::Min(Vector3::Min(v[t[i]], v[t[i + 1]]), v[t[i + 2]]);
        Vector3 b = Vector3::Max(Vector3::Max(v[t[i]], v[t[i + 1]]), v[t[i + 2]]);
        // TilesTouching reads _bmin and the tile counts, so those are set before this loop. The
        // buckets hold triangle numbers, which BuildTile multiplies by 3 to reach the indices.
        for (auto c : TilesTouching(a - Vector3(border, 0, border), b + Vector3(border, 0, border)))
            _tileTriangles[static_cast<std::size_t>(c.x + c.z * _tilesX)].push_back(static_cast<int>(i / 3));
    }
    return true;
}

void NavMeshBuilder::FillMeshParams(dtNavMeshParams& params) const {
    params = {};
    // BuildTile places tiles from this same corner, so Detour's tile coordinates and the grid's
    // agree.
    params.orig[0] = _bmin.x;
    params.orig[1] = _bmin.y;
    params.orig[2] = _bmin.z;
    params.tileWidth = params.tileHeight = tileWorldSize();
    // Tiles and polygons share 22 bits: 20 tiles round up to 32 (5 bits), leaving 17 bits or
    // 131072 polygons per tile. At kMaxTiles it is 12 bits and 1024 polygons.
    const unsigned tiles = NextPow2(static_cast<unsigned>(std::max(1, _tilesX * _tilesZ)));
    params.maxTiles = static_cast<int>(tiles);
    // 32-bit polygon ids: tile bits + polygon bits leave at least 10 bits of salt.
    params.maxPolys = 1 << (22 - Log2(tiles));
}

std::vector<NavTileCoord> NavMeshBuilder::TilesTouching(const Vector3& min, const Vector3& max) const {
    std::vector<NavTileCoord> out;
    if (!hasGeometry()) return out;
    const float tcs = tileWorldSize();
    // Floor rather than truncation, so that a point just outside the low edge gives -1 and not
    // tile 0. The test below is written as a negation so that NaN bounds return an empty list.
    const float fx0 = std::floor((min.x - _bmin.x) / tcs), fx1 = std::floor((max.x - _bmin.x) / tcs);
    const float fz0 = std::floor((min.z - _bmin.z) / tcs), fz1 = std::floor((max.z - _bmin.z) / tcs);
    if (!(fx1 >= 0.0f && fz1 >= 0.0f && fx0 < static_cast<float>(_tilesX) && fz0 < static_cast<float>(_tilesZ)))
        return out;
    const int x0 = std::max(0, static_cast<int>(fx0)), x1 = std::min(_tilesX - 1, static_cast<int>(fx1));
    const int z0 = std::max(0, static_cast<int>(fz0)), z1 = std::min(_tilesZ - 1, static_cast<int>(fz1));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) out.push_back({x, z});
    return out;
}

unsigned char* NavMeshBuilder::BuildTile(int tx, int tz, const std::vector<const NavMeshCarve*>& carves,
                                         int& dataSize) const {
    // Stays 0 on every path that returns nullptr.
    dataSize = 0;
    if (tx < 0 || tz < 0 || tx >= _tilesX || tz >= _tilesZ) return nullptr;
    const auto& tileTris = _tileTriangles[static_cast<std::size_t>(tx + tz * _tilesX)];
    if (tileTris.empty()) return nullptr;

    const NavMeshSettings& s = _settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding errs on the strict side:
    // a 0.5 climb becomes 2 cells of 0.2, and a 0.5 radius becomes 2 cells of 0.3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings are side lengths, while Recast expects areas in cells: 8 becomes 64 and 20
    // becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion also eats inwards from the edge of the voxel field; the border takes that loss, with
    // 3 cells to spare, instead of the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const float tcs = tileWorldSize();
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = _bmin.x + static_cast<float>(tx) * tcs - pad;
    // Tiles share the field's full height range, so their voxel layers line up and floors meet at
    // the same height across a tile edge.
    cfg.bmin[1] = _bmin.y;
    cfg.bmin[2] = _bmin.z + static_cast<float>(tz) * tcs - pad;
    cfg.bmax[0] = _bmin.x + static_cast<float>(tx + 1) * tcs + pad;
    cfg.bmax[1] = _bmax.y;
    cfg.bmax[2] = _bmin.z + static_cast<float>(tz + 1) * tcs + pad;

    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;

    std::vector<int> tris;
    tris.reserve(tileTris.size() * 3);
    for (int t : tileTris)
        for (int k = 0; k < 3; ++k) tris.push_back(_geometry.triangles[static_cast<std::size_t>(t * 3 + k)]);
    const int ntris = static_cast<int>(tileTris.size());
    // Area 0 is Recast's unwalkable value. Triangles too steep to walk keep it but are still
    // voxelised, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    const float* verts = &_geometry.vertices[0].x;
    // Recast reads the vertex array as packed floats, so Vector3 must hold its three coordinates
    // and no padding.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    const int nverts = static_cast<int>(_geometry.vertices.size());
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return nullptr;
    // This pass can make low obstacles walkable again, so it comes before the two that remove
    // ledges and places without head room.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact field holds its own copy of the open space, so the voxel spans can be freed
    // early.
    solid.reset();

    // Carves go in before erosion, so that erosion keeps agent centres a radius away from them too.
    for (const NavMeshCarve* c : carves) {
        if (!c || c->footprint.size() < 3) continue;
        Vector3 lo = c->boundsMin(), hi = c->boundsMax();
        // Tested against the bounds including the border: a carve just outside the tile must still
        // be marked, because erosion around it can reach inside. For height, a volume starting at
        // y 3 with a 2 unit agent blocks from 3 - 2 + 0.2 = 1.2 up, so a floor at 0 stays walkable
        // under it.
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
        // A floor is blocked when an agent standing on it would reach into the volume.
        rcMarkConvexPolyArea(&ctx, &c->footprint[0].x, static_cast<int>(c->footprint.size()),
                             c->minY - s.agentHeight + cfg.ch, c->maxY, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    // rcBuildRegions grows its regions from this distance field, so it has to be computed first,
    // and after erosion has settled the walkable area.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    // Passing the border size keeps border cells out of the regions, so polygons end at the tile's
    // own edge.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    // Normal for a tile that is carved or eroded away completely, hence no log line.
    if (cset->nconts == 0) return nullptr;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    if (pmesh->npolys == 0) return nullptr;
    // Polygons store 16-bit vertex indices, and 0xffff is reserved to mean no vertex.
    if (pmesh->nverts >= 0xffff) {
        Debug::LogErrorf("NavMesh: tile ({}, {}) has too many vertices; left empty", tx, tz);
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // The parameters only point into pmesh and dmesh, which must stay alive until
    // dtCreateNavMeshData has copied them into its own buffer.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their voxel counterparts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    // Detour's second tile axis is the grid's z.
    p.tileY = tz;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they describe the tile itself and
    // not the padded box in cfg.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
        dataSize = 0;
        return nullptr;
    }
    return data;
}

}  // namespace engine
