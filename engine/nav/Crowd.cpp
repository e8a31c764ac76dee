#include "engine/nav/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Jobs.h"

namespace engine {

namespace {

// Every worker can search whole paths (the batches of path requests), so all have the full node pool.
constexpr int kSearchQueryNodes = 4096;
constexpr int kMaxNeighbourCandidates = 32;
constexpr int kMaxWallSegments = 8;
constexpr int kCheckLookAhead = 10;     // polygons of the corridor checked ahead each update
constexpr float kReplanDelay = 1.0f;    // a partial path is searched again after this long
constexpr float kTopologyDelay = 0.5f;  // least time between two topology optimisations of a path
constexpr int kCollisionRounds = 4;
constexpr float kCollisionResolveFactor = 0.7f;

bool Steered(const CrowdAgent& ag) {
    return ag.targetState == CrowdTarget::Valid || ag.targetState == CrowdTarget::Requesting;
}

}  // namespace

struct Crowd::Worker {
    dtNavMeshQuery* query = nullptr;
    dtObstacleAvoidanceQuery* avoidance = nullptr;
    ~Worker() {
        dtFreeNavMeshQuery(query);
        dtFreeObstacleAvoidanceQuery(avoidance);
    }
};

Crowd::Crowd() : _grid(nullptr, dtFreeProximityGrid) {}

Crowd::~Crowd() = default;

bool Crowd::Init(const dtNavMesh* mesh, const dtQueryFilter* filter, float maxAgentRadius) {
    _mesh = mesh;
    _filter = filter;
    _maxAgentRadius = std::max(maxAgentRadius, 0.1f);
    _placementExtents[0] = _placementExtents[2] = _maxAgentRadius * 2.0f;
    _placementExtents[1] = _maxAgentRadius * 1.5f;
    _workers.clear();
    // Worker 0's query is also the crowd's search query, used only outside the parallel phases.
    auto w = std::make_unique<Worker>();
    w->query = dtAllocNavMeshQuery();
    w->avoidance = dtAllocObstacleAvoidanceQuery();
    if (!w->query || dtStatusFailed(w->query->init(mesh, kSearchQueryNodes)) || !w->avoidance ||
        !w->avoidance->init(CrowdAgent::kMaxNeighbours, kMaxWallSegments))
        return false;
    _workers.push_back(std::move(w));
    // The sampler's defaults; callers set each quality's pattern.
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    for (auto& q : _avoidance) q = p;
    return true;
}

void Crowd::SetAvoidanceParams(int quality, const dtObstacleAvoidanceParams& p) {
    if (quality >= 0 && quality < kAvoidanceQualities) _avoidance[quality] = p;
}

Crowd::Worker& Crowd::WorkerFor(int worker) { return *_workers[static_cast<std::size_t>(worker)]; }

// ---- agents ----

int Crowd::AddAgent(const float* pos, const float* placementExtents, const CrowdAgentParams& params) {
    if (_workers.empty()) return -1;
    int index = -1;
    // The lowest free slot, so that a replay fills slots the same way.
    if (!_free.empty()) {
        std::pop_heap(_free.begin(), _free.end(), std::greater<>());
        index = _free.back();
        _free.pop_back();
    } else {
        if (_agents.size() >= 0xffff) return -1;  // the neighbour grid keys agents by 16 bits
        auto ag = std::make_unique<CrowdAgent>();
        if (!ag->corridor.init(kMaxPath)) return -1;
        index = static_cast<int>(_agents.size());
        _agents.push_back(std::move(ag));
    }
    CrowdAgent& ag = A(index);
    float nearest[3];
    dtVcopy(nearest, pos);
    dtPolyRef ref = 0;
    _workers[0]->query->findNearestPoly(pos, placementExtents ? placementExtents : _placementExtents, _filter, &ref,
                                        nearest);
    ag.corridor.reset(ref, nearest);
    ag.boundary.reset();
    ag.active = true;
    ag.state = ref ? CrowdAgentState::Walking : CrowdAgentState::Invalid;
    ag.targetState = CrowdTarget::None;
    ag.partial = false;
    ag.needsPath = false;
    ag.params = params;
    dtVcopy(ag.npos, nearest);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    ag.desiredSpeed = 0.0f;
    ag.nneis = 0;
    ag.ncorners = 0;
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    ag.targetReplanTime = 0.0f;
    ag.topologyOptTime = 0.0f;
    return index;
}

void Crowd::RemoveAgent(int index) {
    if (index < 0 || index >= agentCount() || !A(index).active) return;
    A(index).active = false;
    _free.push_back(index);
    std::push_heap(_free.begin(), _free.end(), std::greater<>());
}

void Crowd::SetParams(int index, const CrowdAgentParams& params) {
    if (index >= 0 && index < agentCount()) A(index).params = params;
}

const CrowdAgent* Crowd::agent(int index) const {
    if (index < 0 || index >= agentCount()) return nullptr;
    return _agents[static_cast<std::size_t>(index)].get();
}

bool Crowd::SearchPath(int index, dtPolyRef target, const float* targetPos) {
    return SearchPathWith(index, target, targetPos, _workers[0]->query);
}

void Crowd::SearchPaths(std::vector<PathRequest>& requests) {
    if (requests.empty() || _workers.empty()) return;
    EnsureWorkers();
    // Each search reads the mesh and writes only its own agent: any spread over threads gives the same.
    Jobs::ParallelFor(static_cast<int>(requests.size()), 1, [&](int begin, int end, int worker) {
        for (int k = begin; k < end; ++k) {
            PathRequest& r = requests[static_cast<std::size_t>(k)];
            r.found = SearchPathWith(r.agent, r.target, r.targetPos, WorkerFor(worker).query);
        }
    });
}

bool Crowd::SearchPathWith(int index, dtPolyRef target, const float* targetPos, dtNavMeshQuery* query) {
    CrowdAgent& ag = A(index);
    const dtPolyRef start = ag.corridor.getFirstPoly();
    if (!start || ag.state != CrowdAgentState::Walking) return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    if (dtStatusFailed(query->findPath(start, target, ag.npos, targetPos, _filter, path, &n, kMaxPath)) || n == 0)
        return false;
    float end[3];
    dtVcopy(end, targetPos);
    const bool partial = path[n - 1] != target;
    if (partial) query->closestPointOnPoly(path[n - 1], targetPos, end, nullptr);
    ag.corridor.setCorridor(end, path, n);
    ag.boundary.reset();
    ag.partial = partial;
    ag.targetRef = target;
    dtVcopy(ag.targetPos, targetPos);
    ag.targetState = CrowdTarget::Valid;
    ag.targetReplanTime = 0.0f;
    ag.needsPath = false;
    return true;
}

void Crowd::RequestMoveTarget(int index, dtPolyRef target, const float* targetPos) {
    CrowdAgent& ag = A(index);
    ag.targetRef = target;
    dtVcopy(ag.targetPos, targetPos);
    ag.targetState = CrowdTarget::Requesting;
    ag.needsPath = false;
}

bool Crowd::MoveTarget(int index, const float* pos) {
    CrowdAgent& ag = A(index);
    if (ag.targetState != CrowdTarget::Valid || ag.partial) return false;
    if (!ag.corridor.moveTargetPosition(pos, _workers[0]->query, _filter) ||
        dtVdist(ag.corridor.getTarget(), pos) > 0.1f)
        return false;
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    ag.targetRef = ag.corridor.getLastPoly();
    return true;
}

void Crowd::ResetMoveTarget(int index) {
    CrowdAgent& ag = A(index);
    ag.targetState = CrowdTarget::None;
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.needsPath = false;
    ag.targetReplanTime = 0.0f;
}

void Crowd::SetVelocity(int index, const float* vel) { dtVcopy(A(index).vel, vel); }

// ---- the update's phases ----

// Puts an agent whose polygon vanished back on the mesh and notices a corridor that broke.
void Crowd::Upkeep(CrowdAgent& ag, float dt, Worker& w) {
    dtNavMeshQuery* q = w.query;
    bool replan = false;
    dtPolyRef first = ag.corridor.getFirstPoly();
    if (!q->isValidPolyRef(first, _filter)) {
        float nearest[3];
        dtVcopy(nearest, ag.npos);
        dtPolyRef ref = 0;
        q->findNearestPoly(ag.npos, _placementExtents, _filter, &ref, nearest);
        if (!ref) {
            ag.corridor.reset(0, ag.npos);
            ag.partial = false;
            ag.boundary.reset();
            ag.state = CrowdAgentState::Invalid;
            return;
        }
        ag.corridor.fixPathStart(ref, nearest);
        ag.boundary.reset();
        dtVcopy(ag.npos, nearest);
        first = ref;
        replan = true;
    }
    if (!Steered(ag)) return;
    ag.targetReplanTime += dt;
    if (ag.params.optimizeTopology) ag.topologyOptTime += dt;
    if (!q->isValidPolyRef(ag.targetRef, _filter)) {
        float nearest[3];
        dtVcopy(nearest, ag.targetPos);
        dtPolyRef ref = 0;
        q->findNearestPoly(ag.targetPos, _placementExtents, _filter, &ref, nearest);
        if (!ref) {
            ag.corridor.reset(first, ag.npos);
            ag.partial = false;
            ag.targetState = CrowdTarget::None;
            return;
        }
        ag.targetRef = ref;
        dtVcopy(ag.targetPos, nearest);
        replan = true;
    }
    if (!ag.corridor.isValid(kCheckLookAhead, q, _filter)) {
        ag.corridor.trimInvalidPath(first, ag.npos, q, _filter);
        ag.boundary.reset();
        replan = true;
    }
    if (ag.targetState == CrowdTarget::Valid && ag.targetReplanTime > kReplanDelay &&
        ag.corridor.getPathCount() < kCheckLookAhead && ag.corridor.getLastPoly() != ag.targetRef)
        replan = true;
    if (replan && ag.targetState == CrowdTarget::Valid) {
        ag.needsPath = true;
        ag.targetReplanTime = 0.0f;
    }
}

// The path that waited longest for a better shape gets it (one per update, as it costs a search).
void Crowd::OptimizeTopology(float) {
    CrowdAgent* best = nullptr;
    for (int i : _active) {
        CrowdAgent& ag = A(i);
        if (ag.state != CrowdAgentState::Walking || ag.targetState != CrowdTarget::Valid || !ag.params.optimizeTopology)
            continue;
        if (ag.topologyOptTime >= kTopologyDelay && (!best || ag.topologyOptTime > best->topologyOptTime)) best = &ag;
    }
    if (!best) return;
    best->corridor.optimizePathTopology(_workers[0]->query, _filter);
    best->topologyOptTime = 0.0f;
}

void Crowd::BuildGrid() {
    const int need = std::max(64, static_cast<int>(_active.size()) * 4);
    if (!_grid || need > _gridCapacity) {
        _grid.reset(dtAllocProximityGrid());
        _gridCapacity = need * 2;
        if (!_grid || !_grid->init(_gridCapacity, _maxAgentRadius * 3.0f)) {
            _grid.reset();
            _gridCapacity = 0;
            return;
        }
    }
    _grid->clear();
    for (int i : _active) {
        const CrowdAgent& ag = A(i);
        const float r = ag.params.radius;
        _grid->addItem(static_cast<unsigned short>(i), ag.npos[0] - r, ag.npos[2] - r, ag.npos[0] + r, ag.npos[2] + r);
    }
}

// Walls, neighbours, corners and the visibility shortcut of one agent.
void Crowd::Sense(int index, Worker& w) {
    CrowdAgent& ag = A(index);
    dtNavMeshQuery* q = w.query;
    const float range = ag.params.collisionQueryRange;
    if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > dtSqr(range * 0.25f) || !ag.boundary.isValid(q, _filter))
        ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, range, q, _filter);

    ag.nneis = 0;
    float dist[CrowdAgent::kMaxNeighbours];
    if (_grid) {
        unsigned short ids[kMaxNeighbourCandidates];
        const int n = _grid->queryItems(ag.npos[0] - range, ag.npos[2] - range, ag.npos[0] + range, ag.npos[2] + range,
                                        ids, kMaxNeighbourCandidates);
        for (int k = 0; k < n; ++k) {
            const int other = ids[k];
            if (other == index) continue;
            const CrowdAgent& nei = A(other);
            float diff[3];
            dtVsub(diff, ag.npos, nei.npos);
            if (std::fabs(diff[1]) >= (ag.params.height + nei.params.height) * 0.5f) continue;
            diff[1] = 0.0f;
            const float d = dtVlenSqr(diff);
            if (d > dtSqr(range)) continue;
            // Nearest first; among equals the one found first.
            int at = ag.nneis;
            while (at > 0 && d < dist[at - 1]) --at;
            if (at >= CrowdAgent::kMaxNeighbours) continue;
            const int last = std::min(ag.nneis, CrowdAgent::kMaxNeighbours - 1);
            for (int j = last; j > at; --j) {
                ag.neighbours[j] = ag.neighbours[j - 1];
                dist[j] = dist[j - 1];
            }
            ag.neighbours[at] = other;
            dist[at] = d;
            ag.nneis = std::min(ag.nneis + 1, CrowdAgent::kMaxNeighbours);
        }
    }

    ag.ncorners = 0;
    if (!Steered(ag)) return;
    ag.ncorners =
        ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, CrowdAgent::kMaxCorners, q, _filter);
    if (ag.params.optimizeVisibility && ag.ncorners > 0) {
        const float* next = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
        ag.corridor.optimizePathVisibility(next, ag.params.pathOptimizationRange, q, _filter);
    }
}

void Crowd::Steer(CrowdAgent& ag) {
    float dvel[3] = {0, 0, 0};
    if (!Steered(ag)) {
        dtVcopy(ag.dvel, dvel);
        ag.desiredSpeed = 0.0f;
        return;
    }
    if (ag.ncorners > 0) {
        float dir[3];
        if (ag.params.anticipateTurns) {
            // Aim between the next corner and the one after, so the agent cuts the turn.
            const float* p0 = &ag.cornerVerts[0];
            const float* p1 = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
            float dir0[3], dir1[3];
            dtVsub(dir0, p0, ag.npos);
            dtVsub(dir1, p1, ag.npos);
            dir0[1] = dir1[1] = 0.0f;
            const float len0 = dtVlen(dir0);
            const float len1 = dtVlen(dir1);
            if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
            dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
            dir[1] = 0.0f;
            dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
        } else {
            dtVsub(dir, &ag.cornerVerts[0], ag.npos);
            dir[1] = 0.0f;
        }
        dtVnormalize(dir);
        // Slow down within two radii of the end of the path.
        const float slowDown = ag.params.radius * 2.0f;
        float left = slowDown;
        if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)
            left = std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), slowDown);
        ag.desiredSpeed = ag.params.maxSpeed;
        dtVscale(dvel, dir, ag.desiredSpeed * (left / slowDown));
    } else {
        ag.desiredSpeed = ag.params.maxSpeed;
    }

    if (ag.params.separation) {
        const float separationDist = ag.params.collisionQueryRange;
        const float invSeparationDist = 1.0f / separationDist;
        float disp[3] = {0, 0, 0};
        float w = 0.0f;
        for (int k = 0; k < ag.nneis; ++k) {
            const CrowdAgent& nei = A(ag.neighbours[k]);
            float diff[3];
            dtVsub(diff, ag.npos, nei.npos);
            diff[1] = 0.0f;
            const float d2 = dtVlenSqr(diff);
            if (d2 < 0.00001f || d2 > dtSqr(separationDist)) continue;
            const float d = std::sqrt(d2);
            const float weight = ag.params.separationWeight * (1.0f - dtSqr(d * invSeparationDist));
            dtVmad(disp, disp, diff, weight / d);
            w += 1.0f;
        }
        if (w > 0.0001f) {
            dtVmad(dvel, dvel, disp, 1.0f / w);
            const float speed2 = dtVlenSqr(dvel);
            const float desired2 = dtSqr(ag.desiredSpeed);
            if (speed2 > desired2) dtVscale(dvel, dvel, desired2 / speed2);
        }
    }
    dtVcopy(ag.dvel, dvel);
}

void Crowd::Plan(CrowdAgent& ag, Worker& w) {
    if (!ag.params.obstacleAvoidance) {
        dtVcopy(ag.nvel, ag.dvel);
        return;
    }
    dtObstacleAvoidanceQuery* avoid = w.avoidance;
    avoid->reset();
    for (int k = 0; k < ag.nneis; ++k) {
        const CrowdAgent& nei = A(ag.neighbours[k]);
        avoid->addCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
    }
    for (int k = 0; k < ag.boundary.getSegmentCount(); ++k) {
        const float* s = ag.boundary.getSegment(k);
        if (dtTriArea2D(ag.npos, s, s + 3) < 0.0f) continue;  // the agent is behind the wall
        avoid->addSegment(s, s + 3);
    }
    const int quality = std::clamp(ag.params.avoidanceQuality, 0, kAvoidanceQualities - 1);
    avoid->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                  &_avoidance[quality]);
}

// One round of pushing apart: the displacement from the overlaps at the round's start positions.
void Crowd::Separate(int round, int slot) {
    const std::vector<float>& from = _pos[round % 2];
    std::vector<float>& to = _pos[(round + 1) % 2];
    const int index = _active[static_cast<std::size_t>(slot)];
    const CrowdAgent& ag = A(index);
    const float* p = &from[static_cast<std::size_t>(slot) * 3];
    float disp[3] = {0, 0, 0};
    if (ag.state == CrowdAgentState::Walking) {
        float w = 0.0f;
        for (int k = 0; k < ag.nneis; ++k) {
            const int other = ag.neighbours[k];
            const CrowdAgent& nei = A(other);
            const float* np = &from[static_cast<std::size_t>(_slotOf[static_cast<std::size_t>(other)]) * 3];
            float diff[3];
            dtVsub(diff, p, np);
            diff[1] = 0.0f;
            float d = dtVlenSqr(diff);
            const float reach = ag.params.radius + nei.params.radius;
            if (d > dtSqr(reach)) continue;
            d = std::sqrt(d);
            float pen = reach - d;
            if (d < 0.0001f) {
                // On top of each other: step aside across the own heading, the two in opposite ways.
                if (index > other)
                    dtVset(diff, -ag.dvel[2], 0, ag.dvel[0]);
                else
                    dtVset(diff, ag.dvel[2], 0, -ag.dvel[0]);
                pen = 0.01f;
            } else {
                pen = (1.0f / d) * (pen * 0.5f) * kCollisionResolveFactor;
            }
            dtVmad(disp, disp, diff, pen);
            w += 1.0f;
        }
        if (w > 0.0001f) dtVscale(disp, disp, 1.0f / w);
    }
    dtVadd(&to[static_cast<std::size_t>(slot) * 3], p, disp);
}

bool Crowd::EnsureWorkers() {
    while (static_cast<int>(_workers.size()) < Jobs::threadCount()) {
        auto w = std::make_unique<Worker>();
        w->query = dtAllocNavMeshQuery();
        w->avoidance = dtAllocObstacleAvoidanceQuery();
        if (!w->query || dtStatusFailed(w->query->init(_mesh, kSearchQueryNodes)) || !w->avoidance ||
            !w->avoidance->init(CrowdAgent::kMaxNeighbours, kMaxWallSegments))
            return false;
        _workers.push_back(std::move(w));
    }
    return true;
}

void Crowd::Update(float dt) {
    if (_workers.empty()) return;
    const int threads = Jobs::threadCount();
    if (!EnsureWorkers()) return;

    _active.clear();
    _slotOf.assign(_agents.size(), -1);
    for (int i = 0; i < agentCount(); ++i)
        if (A(i).active) {
            _slotOf[static_cast<std::size_t>(i)] = static_cast<int>(_active.size());
            _active.push_back(i);
        }
    const int n = static_cast<int>(_active.size());
    if (n == 0) return;
    const int grain = std::max(std::max(minAgentsPerRange, 1), n / (threads * 4));
    auto forWalking = [&](auto&& body) {
        Jobs::ParallelFor(n, grain, [&](int begin, int end, int worker) {
            Worker& w = WorkerFor(worker);
            for (int k = begin; k < end; ++k) {
                const int i = _active[static_cast<std::size_t>(k)];
                if (A(i).state == CrowdAgentState::Walking) body(i, w);
            }
        });
    };

    forWalking([&](int i, Worker& w) { Upkeep(A(i), dt, w); });
    for (int i : _active) {
        CrowdAgent& ag = A(i);
        if (ag.state != CrowdAgentState::Walking || ag.targetState != CrowdTarget::Requesting) continue;
        float target[3];
        dtVcopy(target, ag.targetPos);
        if (!SearchPath(i, ag.targetRef, target)) ag.targetState = CrowdTarget::Failed;
    }
    OptimizeTopology(dt);
    BuildGrid();
    // Steering reads only the agent's own corners and its neighbours' positions, which sensing leaves
    // alone: one phase for both.
    forWalking([&](int i, Worker& w) {
        Sense(i, w);
        Steer(A(i));
    });
    forWalking([&](int i, Worker& w) { Plan(A(i), w); });

    _pos[0].resize(static_cast<std::size_t>(n) * 3);
    _pos[1].resize(static_cast<std::size_t>(n) * 3);
    Jobs::ParallelFor(n, grain, [&](int begin, int end, int) {
        for (int k = begin; k < end; ++k) {
            CrowdAgent& ag = A(_active[static_cast<std::size_t>(k)]);
            if (ag.state == CrowdAgentState::Walking) {
                // Towards the planned velocity, no faster than the acceleration allows.
                const float maxDelta = ag.params.maxAcceleration * dt;
                float dv[3];
                dtVsub(dv, ag.nvel, ag.vel);
                const float ds = dtVlen(dv);
                if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
                dtVadd(ag.vel, ag.vel, dv);
                if (dtVlen(ag.vel) > 0.0001f)
                    dtVmad(ag.npos, ag.npos, ag.vel, dt);
                else
                    dtVset(ag.vel, 0, 0, 0);
            }
            dtVcopy(&_pos[0][static_cast<std::size_t>(k) * 3], ag.npos);
        }
    });
    for (int round = 0; round < kCollisionRounds; ++round) {
        const bool last = round == kCollisionRounds - 1;
        Jobs::ParallelFor(n, grain, [&](int begin, int end, int worker) {
            for (int k = begin; k < end; ++k) {
                Separate(round, k);
                if (!last) continue;
                CrowdAgent& ag = A(_active[static_cast<std::size_t>(k)]);
                if (ag.state != CrowdAgentState::Walking) continue;
                // Onto the mesh along the corridor.
                const float* p = &_pos[kCollisionRounds % 2][static_cast<std::size_t>(k) * 3];
                ag.corridor.movePosition(p, WorkerFor(worker).query, _filter);
                dtVcopy(ag.npos, ag.corridor.getPos());
                if (ag.targetState == CrowdTarget::None) {
                    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
                    ag.partial = false;
                }
            }
        });
    }
}

}  // namespace engine
