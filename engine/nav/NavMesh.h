#pragma once
// NavMesh: static helpers over the scene's navigation mesh (NavSystem.h tells when it is built).
//
// Build parameters (NavMeshSettings, NavMeshBuilder.h): cells of 0.3 × 0.2, agent radius 0.5, height 2,
// climb 0.5, slope 45°, square tiles of 48 cells (14.4 units): a 700 × 60 field is 49 × 5 tiles. Carving
// obstacles rebuild only the tiles under them, at most NavSystem::kMaxTileRebuildsPerFrame per frame.
//
// Path requests: agents hand at most pathRequestsPerFrame() new destinations (default 32) to the crowd
// per frame; the rest wait in a first-come queue.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;  // the point found on the mesh
    Vector3 normal;    // Raycast: the wall's normal on the ground plane
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;  // start, turning points, end
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
public:
    // The tag of the ground objects a scene's mesh is built from; the game sets it at start.
    static void SetGroundTag(const std::string& tag);
    static const std::string& groundTag();

    // Builds the mesh now from the colliders of the objects with the ground tag (and their children),
    // cutting out carving obstacles. Returns whether the mesh has walkable polygons.
    static bool Build();
    // Builds from given triangles instead of the scene (tools, benchmarks).
    static bool Build(NavMeshGeometry geometry);
    // Drops the mesh; agents leave the crowd and wait for the next build.
    static void Clear();
    static bool isBuilt();

    // The nearest point of the mesh within maxDistance of pos (a box of that half size, the vertical
    // half size at least 1). False, with hit.hit false and hit.position = pos, when there is none.
    static bool SamplePosition(const Vector3& pos, NavMeshHit& hit, float maxDistance);
    // A path between two points near the mesh (snapped within NavSystem::kDestinationExtents). False
    // with status PathInvalid when either end is off the mesh; PathPartial when the goal is unreachable
    // (the path then leads to the nearest reachable point).
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
    // Walks the mesh surface from source towards target. True when a wall stops it first; hit holds
    // where. False when target is reached (hit.position = target on the mesh) or source is off the mesh.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);

    static int pathRequestsPerFrame();
    static void SetPathRequestsPerFrame(int n);  // clamped to at least 1
};

}  // namespace engine
