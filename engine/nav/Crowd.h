#pragma once
// Crowd: every navigation agent of the scene moving together over the mesh, each one keeping clear of
// the others and of the mesh's walls. Paths and walls come from Detour's public pieces (a path corridor
// and a local boundary per agent, a navigation query per worker thread); the neighbour grid, the
// steering and the avoidance are this class's own, the avoidance after the optimal reciprocal
// collision avoidance of van den Berg, Guy, Lin and Manocha (see Crowd.cpp). NavSystem is the only
// user; NavMeshAgent reads the agents.
//
// All writes to an agent's state happen in this class. One Update runs three passes over the agents:
//   look   path upkeep (a vanished first polygon is replaced by the nearest one, a corridor broken
//          ahead or a partial path held too long raises `needsPath` for the owner to search again, a
//          waiting move target is searched), the nearest neighbours, the walls close by, the corners
//          ahead (with a shortcut where the path can see further) and the velocity the agent would
//          like, towards those corners;
//   avoid  the velocity closest to that wish which, for the time horizon of the agent's avoidance
//          quality, collides with no neighbour (each taking its share of the dodge) and runs into no
//          wall: a small linear program over half-planes;
//   move   the velocity turned towards that choice within the acceleration limit, and the position
//          moved along the corridor (which keeps it on the mesh).
// Between passes, serially: the neighbour grid is filled before `look`, and one agent a step has its
// path's polygons straightened (the one that waited longest). Each pass reads only what earlier
// passes wrote and writes only its own agent, so any number of worker threads (Jobs.h) gives the
// same bits.
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    // How far around the agent neighbours and walls are looked for.
    float collisionQueryRange = 6.0f;
    // How far ahead the path is shortcut where the agent can see along it.
    float pathOptimizationRange = 15.0f;
    // The agent's weight in sharing a dodge: of two agents on a collision course, each takes the part
    // weight / (its weight + the other's weight). An agent that cannot move leaves it all to the other.
    float avoidanceWeight = 1.0f;
    bool avoidance = true;     // off: the agent walks its path as if alone (walls still hold it)
    int avoidanceQuality = 3;  // 0 low … 3 high (CrowdAvoidance per quality)
};

// What one avoidance quality considers: at most `neighbours` of the nearest agents, over collisions
// within the next `horizon` seconds.
struct CrowdAvoidance {
    int neighbours = 8;
    float horizon = 2.0f;
};

enum class CrowdAgentState : std::uint8_t { Invalid, Walking };
// Requesting: a move target waits for its path search.
enum class CrowdTarget : std::uint8_t { None, Requesting, Valid, Failed };

struct CrowdAgent {
    static constexpr int kMaxNeighbours = 10;
    static constexpr int kMaxCorners = 3;

    bool active = false;
    CrowdAgentState state = CrowdAgentState::Invalid;
    CrowdTarget targetState = CrowdTarget::None;
    bool partial = false;    // the path ends short of the target
    bool needsPath = false;  // the owner should search the path again (the corridor broke)
    CrowdAgentParams params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    float position[3] = {};
    float velocity[3] = {};
    float wanted[3] = {};                 // the velocity the path asks for, before avoidance
    float chosen[3] = {};                 // the velocity avoidance settled on
    int neighbours[kMaxNeighbours] = {};  // nearest first
    int neighbourCount = 0;
    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;
    dtPolyRef targetRef = 0;
    float targetPos[3] = {};
    float partialAge = 0.0f;   // seconds the path has ended short of its target
    float straightAge = 0.0f;  // seconds since the path's polygons were last straightened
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

    // The mesh and filter must outlive the crowd.
    bool Init(const dtNavMesh* mesh, const dtQueryFilter* filter);
    // Replaces what one avoidance quality considers (the defaults: kDefaultAvoidance).
    void SetAvoidance(int quality, const CrowdAvoidance& a);
    const CrowdAvoidance& avoidance(int quality) const;

    // An agent at the nearest point of the mesh within `placementExtents` of `pos` (a default box when
    // null); -1 when there is none. The crowd grows as needed.
    int AddAgent(const float* pos, const float* placementExtents, const CrowdAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const CrowdAgentParams& params);
    const CrowdAgent* agent(int index) const;
    int agentCount() const { return static_cast<int>(_agents.size()); }

    // Searches the whole path to the target now (A* over up to kMaxPath polygons) and gives the agent
    // the corridor; false when the agent is not walking or no path starts.
    bool SearchPath(int index, dtPolyRef target, const float* targetPos);
    // A batch of such searches, spread over the worker threads; `found` tells each one's outcome. An
    // agent named twice is searched once, for its last entry.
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

    void Update(float dt);

private:
    struct Worker;
    CrowdAgent& At(int i) { return *_agents[static_cast<std::size_t>(i)]; }
    bool Usable(int index) const;
    template <class Fn>
    void ForEachActive(const Fn& fn);
    void FillGrid();
    void StraightenOne(float dt);
    void Look(CrowdAgent& ag, int self, float dt, Worker& w);
    void FindNeighbours(CrowdAgent& ag, int self);
    void Wish(CrowdAgent& ag, float dt);
    void Avoid(CrowdAgent& ag, int self, float dt);
    void Replace(CrowdAgent& ag);
    void Move(CrowdAgent& ag, float dt, Worker& w);
    Worker& WorkerFor(int worker);
    bool SearchPathWith(int index, dtPolyRef target, const float* targetPos, dtNavMeshQuery* query);

    const dtNavMesh* _mesh = nullptr;
    const dtQueryFilter* _filter = nullptr;
    std::vector<std::unique_ptr<CrowdAgent>> _agents;
    std::vector<int> _free;
    unsigned _step = 0;        // updates so far
    std::vector<int> _active;  // this update's agents, by index
    std::vector<float> _from;  // each agent's position at the start of the step and half height (4 per index)
    // The neighbour grid of this step: cell c holds _cellAgents[_cellStart[c] .. _cellStart[c + 1]).
    float _cell = 1.0f;
    float _gridOrigin[2] = {};
    int _cellsX = 0, _cellsZ = 0;
    std::vector<int> _cellStart, _cellAgents, _cellFill;
    std::vector<std::unique_ptr<Worker>> _workers;
    CrowdAvoidance _avoidance[kAvoidanceQualities];
};

}  // namespace engine
