#pragma once
// Crowd: every navigation agent of the scene moving together over the mesh, with local avoidance of
// each other and of the mesh's walls. Built on Detour's public pieces (a path corridor and a local
// boundary per agent, a proximity grid for neighbours, an obstacle-avoidance query and a navigation
// query per worker thread); NavSystem is its only user, NavMeshAgent reads its agents.
//
// All writes to an agent's state happen in this class. One Update, in phases:
//   1. path upkeep: agents whose first polygon vanished are put back on the nearest one (or marked off
//      the mesh), and an agent whose corridor broke ahead (a rebuilt tile) or whose partial path is over
//      a second old raises `needsPath` for its owner to search again; a pending request is searched;
//      one agent every update has its path's topology optimised (the one waiting longest, at least
//      0.5 s);
//   2. neighbours (at most kMaxNeighbours within the collision query range, nearest first), the local
//      walls, the next kMaxCorners corners of the path, and a shortcut of the path where it can see
//      further;
//   3. steering towards the corners (turns anticipated), slowing within two radii of the goal, pushed
//      apart from neighbours (separation weight);
//   4. velocity planning: the obstacle-avoidance sampler at the quality the agent asks for (four sets
//      of parameters, low … high), against the neighbours and the walls;
//   5. integration with the acceleration limit;
//   6. four rounds of pushing overlapping agents apart, each round from the positions of the last;
//   7. the new position clamped to the mesh surface along the corridor.
// Phases 1-7 (but the serial parts of 1) run per agent on the engine's worker threads (Jobs.h). Each
// reads only what the phase before wrote and writes only its own agent, so the result is the same
// bits for any number of threads.
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtProximityGrid;
class dtQueryFilter;

namespace engine {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 6.0f;
    float pathOptimizationRange = 15.0f;
    float separationWeight = 2.0f;
    bool anticipateTurns = true;
    bool separation = true;
    bool optimizeVisibility = true;
    bool optimizeTopology = true;
    bool obstacleAvoidance = true;
    int avoidanceQuality = 3;  // 0 low … 3 high
};

enum class CrowdAgentState : std::uint8_t { Invalid, Walking };
// Requesting: a move target waits for its path search.
enum class CrowdTarget : std::uint8_t { None, Requesting, Valid, Failed };

struct CrowdAgent {
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxCorners = 4;

    bool active = false;
    CrowdAgentState state = CrowdAgentState::Invalid;
    CrowdTarget targetState = CrowdTarget::None;
    bool partial = false;    // the path ends short of the target
    bool needsPath = false;  // the owner should search the path again (the corridor broke)
    CrowdAgentParams params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    float npos[3] = {};
    float vel[3] = {}, dvel[3] = {}, nvel[3] = {};
    float desiredSpeed = 0.0f;
    int neighbours[kMaxNeighbours] = {};
    int nneis = 0;
    float cornerVerts[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int ncorners = 0;
    dtPolyRef targetRef = 0;
    float targetPos[3] = {};
    float targetReplanTime = 0.0f;
    float topologyOptTime = 0.0f;
};

class Crowd {
public:
    static constexpr int kMaxPath = 256;
    static constexpr int kAvoidanceQualities = 4;
    // Fewest agents in one range handed to a thread: below that, handing work over costs more than it
    // saves, so a crowd smaller than twice this runs on the calling thread (tests lower it).
    inline static int minAgentsPerRange = 16;

    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // The mesh and filter must outlive the crowd. `maxAgentRadius` sizes the neighbour grid.
    bool Init(const dtNavMesh* mesh, const dtQueryFilter* filter, float maxAgentRadius);
    void SetAvoidanceParams(int quality, const dtObstacleAvoidanceParams& p);

    // An agent at the nearest point of the mesh within `placementExtents` of `pos`; -1 when there is
    // none. The crowd grows as needed.
    int AddAgent(const float* pos, const float* placementExtents, const CrowdAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const CrowdAgentParams& params);
    const CrowdAgent* agent(int index) const;
    int agentCount() const { return static_cast<int>(_agents.size()); }

    // Searches the whole path to the target now (A* over up to kMaxPath polygons) and gives the agent
    // the corridor; false when the agent is not walking or no path starts.
    bool SearchPath(int index, dtPolyRef target, const float* targetPos);
    // A batch of such searches, spread over the worker threads; `found` tells each one's outcome.
    struct PathRequest {
        int agent;
        dtPolyRef target;
        float targetPos[3];
        bool found;
    };
    void SearchPaths(std::vector<PathRequest>& requests);
    // Leaves the target for the next Update to search (an agent not walking yet keeps it waiting).
    void RequestMoveTarget(int index, dtPolyRef target, const float* targetPos);
    // Slides the end of a complete path over the surface to `pos`; false when the agent's path is not
    // complete or the point cannot be reached that way. On success the target is the new end.
    bool MoveTarget(int index, const float* pos);
    void ResetMoveTarget(int index);
    void SetVelocity(int index, const float* vel);

    void Update(float dt);

private:
    struct Worker;
    CrowdAgent& A(int i) { return *_agents[static_cast<std::size_t>(i)]; }
    void Upkeep(CrowdAgent& ag, float dt, Worker& w);
    void Sense(int i, Worker& w);
    void Steer(CrowdAgent& ag);
    void Plan(CrowdAgent& ag, Worker& w);
    void Separate(int round, int i);
    void BuildGrid();
    void OptimizeTopology(float dt);
    Worker& WorkerFor(int worker);
    bool EnsureWorkers();
    bool SearchPathWith(int index, dtPolyRef target, const float* targetPos, dtNavMeshQuery* query);

    const dtNavMesh* _mesh = nullptr;
    const dtQueryFilter* _filter = nullptr;
    float _maxAgentRadius = 1.0f;
    float _placementExtents[3] = {};
    std::vector<std::unique_ptr<CrowdAgent>> _agents;
    std::vector<int> _free;
    std::vector<int> _active;    // this update's agents, by index
    std::vector<int> _slotOf;    // agent index -> place in _active
    std::vector<float> _pos[2];  // positions during the collision rounds (3 per active agent)
    std::vector<float> _disp;
    std::unique_ptr<dtProximityGrid, void (*)(dtProximityGrid*)> _grid;
    int _gridCapacity = 0;
    std::vector<std::unique_ptr<Worker>> _workers;
    dtObstacleAvoidanceParams _avoidance[kAvoidanceQualities] = {};
};

}  // namespace engine
