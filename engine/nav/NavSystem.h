#pragma once
// The navigation service: the scene's navigation mesh (a tiled dtNavMesh), one Crowd (Crowd.h) that
// moves every NavMeshAgent, on the engine's worker threads, and the carving NavMeshObstacles. Game code uses NavMesh
// (static helpers), NavMeshAgent and NavMeshObstacle; this class is their shared back end.
//
// Lifetime: a function-local singleton that joins the World on first use. The mesh is built
//   - by NavMesh::Build() (tests and tools), from the colliders under the objects that carry the ground
//     tag (a setting: the game names its tag at start with NavMesh::SetGroundTag; without one no
//     mesh is built from a scene);
//   - when a scene has loaded (Subsystem::SceneLoaded);
//   - lazily at the start of a frame (BeginFrame) when agents exist and no mesh does.
// A mesh built from the scene is dropped when every ground object it came from is gone, when a scene
// unloads, and when the World was reset (the frame counter went back); agents then wait off the mesh
// until the next build. Agents and obstacles register in OnEnable and leave in OnDisable.
//
// Frame work, in Subsystem::Simulate (after physics, before Update):
//   1. carving obstacles that appeared, vanished, moved more than their moveThreshold, turned or
//      changed size mark the tiles under their old and new footprints dirty; up to
//      kMaxTileRebuildsPerFrame dirty tiles are rebuilt from the stored ground triangles (the rest wait
//      for the next frame). Agents whose path crossed a rebuilt tile queue a new search (the crowd
//      checks its corridors every update);
//   2. agent parameters (speed, radius, ...) are copied to the crowd when they changed, and agents whose
//      transform was moved by someone else are warped there;
//   3. at most NavMesh::pathRequestsPerFrame (default 32) queued destination requests are served, oldest
//      first: each one is a full A* search (up to 256 polygons) whose corridor goes to the crowd;
//   4. the crowd steps (avoidance on) and each agent writes its position and rotation back.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Crowd;
class NavMeshAgent;
class NavMeshObstacle;

// False once the service is destroyed at exit (components destroyed later must not reach it).
bool NavSystemAlive();

class NavSystem final : public Subsystem {
public:
    static constexpr int kMaxTileRebuildsPerFrame = 16;
    static constexpr int kDefaultPathRequestsPerFrame = 32;
    // Fewest placed agents whose step results are written on the worker threads (tests lower it).
    inline static int minParallelAgents = 64;
    // Largest agent radius; radii above it are clamped.
    static constexpr float kMaxAgentRadius = 4.0f;
    // Half size of the box searched for the mesh around an agent's position: an agent farther than this
    // from the mesh is off it.
    static inline const Vector3 kPlacementExtents{3.0f, 4.0f, 3.0f};
    // Half size of the box searched around a destination: one farther from the mesh is refused.
    static inline const Vector3 kDestinationExtents{5.0f, 10.0f, 5.0f};

    static NavSystem& Get();

    // ---- the mesh ----
    // The tag of the objects whose colliders (with their children's) the mesh is built from.
    const std::string& groundTag() const { return _groundTag; }
    void SetGroundTag(std::string tag) { _groundTag = std::move(tag); }

    // Builds from the scene (the colliders of ground-tagged objects and their children). Returns
    // whether a mesh with at least one polygon exists afterwards.
    bool BuildFromScene();
    // Builds from given triangles (benchmarks and tools); such a mesh is only dropped by Clear, a reset
    // of the World or a scene change.
    bool BuildFromGeometry(NavMeshGeometry geometry);
    void Clear();
    bool hasMesh() const { return _mesh != nullptr; }
    int tileCount() const;
    int pendingTileRebuilds() const { return static_cast<int>(_dirtyTiles.size()); }
    // Changes whenever polygons appear or vanish (builds, tile rebuilds, clears).
    int meshGeneration() const { return _meshGeneration; }
    const NavMeshSettings& settings() const { return _settings; }
    void SetSettings(const NavMeshSettings& s) { _settings = s; }

    dtNavMesh* mesh() const { return _mesh.get(); }
    dtNavMeshQuery* query() const { return _query.get(); }
    Crowd* crowd() const { return _crowd.get(); }
    const dtQueryFilter* filter() const { return _filter.get(); }
    // Drops a mesh that no longer belongs to the world (see above). Every entry point calls this first.
    void CheckStale();

    // Nearest point of the mesh within `extents` of `pos` (a box of half size extents); 0 when none.
    std::uint32_t FindNearest(const Vector3& pos, const Vector3& extents, Vector3& nearest) const;

    // ---- agents and obstacles ----
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    // Puts an agent into the crowd at `pos` (snapped to the mesh). False when the mesh is not near.
    bool PlaceAgent(NavMeshAgent* a, const Vector3& pos);
    void EnqueueRequest(NavMeshAgent* a);
    int queuedRequests() const { return static_cast<int>(_queue.size()); }
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    int agentCount() const { return static_cast<int>(_agents.size()); }

    int pathRequestsPerFrame = kDefaultPathRequestsPerFrame;

    // ---- Subsystem ----
    void BeginFrame() override;
    void Simulate(float dt) override;
    void SceneUnloading() override;
    void SceneLoaded() override;

private:
    NavSystem();
    ~NavSystem() override;

    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
        void operator()(Crowd* c) const;
    };
    struct FilterDeleter {
        void operator()(dtQueryFilter* f) const;
    };
    struct ObstacleRecord {
        NavMeshObstacle* obstacle = nullptr;
        bool applied = false;  // its carve is in the mesh
        NavMeshCarve carve;    // as applied
        Vector3 position;      // world pose as applied
        Quaternion rotation;
        Vector3 size;
    };

    bool BuildMesh(NavMeshGeometry geometry);
    bool CreateCrowd();
    void UnplaceAllAgents();
    void UpdateObstacles();
    void RebuildDirtyTiles(int budget);
    void MarkDirty(const NavMeshCarve& c);
    void ProcessRequests();
    std::vector<const NavMeshCarve*> AppliedCarves() const;

    NavMeshSettings _settings;
    NavMeshBuilder _builder;
    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> _query;
    std::unique_ptr<Crowd, MeshDeleter> _crowd;
    std::unique_ptr<dtQueryFilter, FilterDeleter> _filter;
    std::vector<NavMeshAgent*> _agents;
    std::vector<ObstacleRecord> _obstacles;
    std::vector<NavTileCoord> _dirtyTiles;
    std::deque<Ref<NavMeshAgent>> _queue;
    std::vector<Ref<Object>> _sources;  // the ground objects of a mesh built from the scene
    bool _fromScene = false;
    bool _lazyTried = false;  // a lazy build found nothing: wait for the next scene or explicit build
    int _lastFrame = 0;
    int _meshGeneration = 0;
    std::string _groundTag;
};

}  // namespace engine
