#pragma once
// Builds the tiles of a navigation mesh with Recast from a triangle soup and a list of carved volumes.
//
// The walkable input is a plain set of world-space triangles (the colliders of the battle ground). A
// triangle is walkable when its normal (v1 - v0) × (v2 - v0) points up within the slope limit: with the
// engine's left-handed axes that is clockwise seen from above, the same winding as every outward face of
// a closed shape. The field is cut into square tiles of `tileSize` cells; each tile is voxelised on its
// own, with a border of (agent radius + 3) cells so that neighbouring tiles meet exactly. Rebuilding a
// tile needs only the triangles that touch it (kept in per-tile buckets) and the carved volumes over it.
//
// A carved volume is a convex footprint on the ground (x, z) with a height range: every walkable floor
// whose standing agent would overlap it is removed, after the footprint is grown by the agent radius, so
// that agent centres keep that distance from it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct dtNavMeshParams;

namespace engine {

// Voxelisation and agent parameters of the built mesh. World units and degrees.
struct NavMeshSettings {
    float cellSize = 0.3f;              // horizontal voxel size
    float cellHeight = 0.2f;            // vertical voxel size
    float agentRadius = 0.5f;           // walkable area keeps this far from walls and drops
    float agentHeight = 2.0f;           // minimum head room
    float agentMaxClimb = 0.5f;         // highest step an agent walks up
    float agentMaxSlope = 45.0f;        // steepest walkable slope
    int tileSize = 48;                  // cells per tile side (48 × 0.3 = 14.4 units)
    float regionMinSize = 8.0f;         // islands of fewer than regionMinSize² cells are dropped
    float regionMergeSize = 20.0f;      // regions of fewer than regionMergeSize² cells merge into neighbours
    float edgeMaxLength = 12.0f;        // longest polygon edge along a wall
    float edgeMaxError = 1.3f;          // how far a simplified wall contour may stray from the voxels (cells)
    float detailSampleDistance = 6.0f;  // height detail sampling, in cells
    float detailSampleMaxError = 1.0f;  // height detail error, in cell heights
};

struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle

    // Appends a solid box (12 outward-facing triangles).
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity);
    // Appends triangles of a closed convex shape whose winding is unknown, turning each to face away from
    // the shape's centroid (colliders of other modules need not share this module's winding).
    void AddConvexShape(const std::vector<Vector3>& verts, const std::vector<int>& tris);
    bool empty() const { return triangles.empty(); }
};

// A volume cut out of the mesh: a convex footprint (x, z of each point; y ignored) and the world heights
// it spans.
struct NavMeshCarve {
    std::vector<Vector3> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;
    // The footprint's bounds on the ground.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // The carve of a box (centre, full size, rotation) in world space.
    static NavMeshCarve Box(const Vector3& center, const Vector3& size, const Quaternion& rotation);
    // The carve of an upright cylinder.
    static NavMeshCarve Cylinder(const Vector3& center, float radius, float height);
};

struct NavTileCoord {
    int x = 0, z = 0;
    friend bool operator==(const NavTileCoord&, const NavTileCoord&) = default;
};

class NavMeshBuilder {
public:
    // Largest tile grid the mesh accepts (tiles × polygons per tile must fit a 32-bit polygon id).
    static constexpr int kMaxTiles = 1 << 12;

    explicit NavMeshBuilder(const NavMeshSettings& settings = {});

    // Takes the walkable triangles and lays out the tile grid over their bounds. Returns false (with a
    // log line) when there is nothing to build, an index is out of range, or the field needs more than
    // kMaxTiles tiles.
    bool SetGeometry(NavMeshGeometry geometry);
    bool hasGeometry() const { return _tilesX > 0; }

    const NavMeshSettings& settings() const { return _settings; }
    int tilesX() const { return _tilesX; }
    int tilesZ() const { return _tilesZ; }
    Vector3 boundsMin() const { return _bmin; }
    Vector3 boundsMax() const { return _bmax; }
    float tileWorldSize() const { return static_cast<float>(_settings.tileSize) * _settings.cellSize; }
    // Parameters for dtNavMesh::init matching the tile grid.
    void FillMeshParams(dtNavMeshParams& params) const;
    // Tiles whose area touches the ground rectangle [min, max] (x, z), clamped to the grid.
    std::vector<NavTileCoord> TilesTouching(const Vector3& min, const Vector3& max) const;

    // Builds one tile: Detour tile data allocated with dtAlloc (hand it to dtNavMesh::addTile with
    // DT_TILE_FREE_DATA, or dtFree it), or nullptr when the tile holds no walkable polygon. Only the
    // carves whose bounds touch the tile matter; the list may hold others.
    unsigned char* BuildTile(int tx, int tz, const std::vector<const NavMeshCarve*>& carves, int& dataSize) const;

private:
    NavMeshSettings _settings;
    NavMeshGeometry _geometry;
    Vector3 _bmin, _bmax;
    int _tilesX = 0, _tilesZ = 0;
    std::vector<std::vector<int>> _tileTriangles;  // per tile (x + z * tilesX): triangle indices touching it
};

}  // namespace engine
