// The crowd's steering and avoidance.
//
// Avoidance follows the method of J. van den Berg, S. J. Guy, M. Lin and D. Manocha, "Reciprocal n-Body
// Collision Avoidance", Robotics Research (ISRR 2009), Springer Tracts in Advanced Robotics 70, 2011,
// pp. 3–19 (optimal reciprocal collision avoidance). For agent A and a neighbour B at relative position
// p = pB − pA with combined radius r, the velocities of A relative to B that collide within the horizon
// τ form a cone truncated by the disc of centre p / τ and radius r / τ. The smallest change u that takes
// the relative velocity vA − vB out of that cone, and the outward normal n of the cone where it leaves,
// give A the half-plane {v : (v − (vA + s·u))·n ≥ 0}, s being A's share of the dodge (½ for equals). Two
// agents that already overlap use the time step instead of τ, so the pair separates within one step.
// The walls close by (the corridor's local boundary) that the agent stands square to add one half-plane
// each: the speed towards the wall is at most the distance to it over kWallHorizon.
//
// The new velocity is the point of the intersection of all half-planes and the disc of the agent's top
// speed that lies nearest the velocity its path asks for: a two-dimensional linear program solved
// incrementally, as the paper describes, constraints taken walls first, then neighbours nearest
// first, so the result does not depend on anything but the agents' state. When the half-planes leave
// nothing (a dense crowd), the velocity that least violates the worst of them is taken instead, again
// incrementally: adding a constraint that is broken by more than the worst so far, the optimum lies on
// the set where it is as broken as every earlier one, which is one more two-dimensional program over
// the bisecting half-planes, with "as deep into the new half-plane as possible" as its objective.
#include "engine/nav/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Jobs.h"

namespace engine {

namespace {

// Search nodes of each worker's query: enough for an A* over kMaxPath polygons on the battle fields.
constexpr int kQueryNodes = 4096;
// Polygons ahead of the agent whose validity is checked each step (a rebuilt tile breaks a corridor).
constexpr int kCheckAhead = 8;
// A partial path is searched again after this long: the ground may have opened meanwhile.
constexpr float kPartialRetry = 2.0f;
// One agent a step has its path's polygons straightened, once this long has passed for it.
constexpr float kStraightenEvery = 1.0f;
// The walls are looked up again once the agent moved this part of its query range from where they were.
constexpr float kBoundaryRefresh = 0.25f;
// Steps between an agent's looks for a shortcut along its path.
constexpr unsigned kShortcutEvery = 4;
// Turning starts this many seconds of top speed (plus a radius) before a corner.
constexpr float kTurnLead = 0.3f;
// Towards the end of its path an agent aims to close this part of the distance left per second.
constexpr float kApproachRate = 3.0f;
// Walls are avoided over a shorter horizon than agents: they do not move, and the corridor keeps the
// agent on the mesh anyway; the horizon only keeps it from running straight into an edge.
constexpr float kWallHorizon = 0.5f;
// Speed at which an agent that may not walk (arrived, stopped) still yields to one overlapping it.
constexpr float kYieldSpeed = 1.0f;
// Below this top speed an agent counts as still: its neighbours take the whole dodge.
constexpr float kStill = 0.01f;
// Side of the neighbour grid's cells: about a man's width, so that a search in a throng reads few
// agents beyond the nearest.
constexpr float kGridCell = 1.0f;
// Farthest a neighbour is looked for, whatever the agent's query range: at the longest horizon two
// running men closing at 7 per second meet from about 12, but nothing beyond the nearest ten counts,
// and in any crowd those stand within this.
constexpr float kNeighbourReach = 6.0f;
// Farthest a wall is looked for beyond the agent's radius: a wall counts only once it is within
// kWallHorizon of top speed.
constexpr float kWallReach = 3.0f;
// Wall segments weighed per agent (Detour's local boundary keeps the eight nearest).
constexpr int kMaxWalls = 8;
constexpr int kMaxPlanes = CrowdAgent::kMaxNeighbours + kMaxWalls;
// Box searched for a polygon under an agent whose own polygon vanished, and for a new agent.
constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

// The defaults, by quality: the horizon times a running unit's speed (3.5) comes near the query range
// the agents ask for (12 radii, 6 for a man), the farthest anything is seen.
constexpr CrowdAvoidance kDefaultAvoidance[Crowd::kAvoidanceQualities] = {
    {4, 1.0f}, {6, 1.25f}, {8, 1.5f}, {10, 1.75f}};

struct V2 {
    float x = 0.0f, z = 0.0f;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.z + b.z}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.z - b.z}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.z * s}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.z * b.z; }
float Det(V2 a, V2 b) { return a.x * b.z - a.z * b.x; }
float Length(V2 a) { return std::sqrt(Dot(a, a)); }
V2 Flat(const float* v) { return {v[0], v[2]}; }

// Velocities v with (v − point)·normal ≥ 0; the normal has unit length.
struct HalfPlane {
    V2 point, normal;
};

// The best point of the boundary line of planes[line] within the disc of radius `top` and the earlier
// half-planes: nearest `goal` or, when `along` is set, farthest in direction `goal`. False when none.
bool OnLine(const HalfPlane* planes, int line, float top, bool along, V2 goal, V2& out) {
    const HalfPlane& h = planes[line];
    const V2 dir{-h.normal.z, h.normal.x};
    const float pd = Dot(h.point, dir);
    const float disc = pd * pd - Dot(h.point, h.point) + top * top;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    float lo = -pd - root, hi = -pd + root;
    for (int j = 0; j < line; ++j) {
        const float den = Dot(dir, planes[j].normal);
        const float num = Dot(planes[j].point - h.point, planes[j].normal);
        if (std::fabs(den) < 1e-6f) {
            if (num > 1e-5f) return false;  // parallel and wholly outside
            continue;
        }
        const float t = num / den;
        if (den > 0.0f)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
        if (lo > hi) return false;
    }
    const float t = along ? (Dot(goal, dir) > 0.0f ? hi : lo) : std::clamp(Dot(goal - h.point, dir), lo, hi);
    out = h.point + dir * t;
    return true;
}

// Incremental solution over planes[0 .. count): returns count when every half-plane holds at `out`, or
// the first one that could not be met (then `out` meets the ones before it).
int Solve(const HalfPlane* planes, int count, float top, bool along, V2 goal, V2& out) {
    if (along) {
        out = goal * top;
    } else {
        const float len = Length(goal);
        out = len > top ? goal * (top / len) : goal;
    }
    for (int i = 0; i < count; ++i) {
        if (Dot(out - planes[i].point, planes[i].normal) >= 0.0f) continue;
        V2 next;
        if (!OnLine(planes, i, top, along, goal, next)) return i;
        out = next;
    }
    return count;
}

// From planes[from] on, no velocity meets them all: the one whose worst violation is least.
void LeastViolation(const HalfPlane* planes, int count, int from, float top, V2& out) {
    float worst = 0.0f;  // planes before `from` hold at `out`
    for (int i = from; i < count; ++i) {
        const HalfPlane& h = planes[i];
        if (-Dot(out - h.point, h.normal) <= worst + 1e-6f) continue;
        HalfPlane even[kMaxPlanes];
        int m = 0;
        for (int j = 0; j < i; ++j) {
            // Where plane j is broken no more than plane i: v·(nj − ni) ≥ pj·nj − pi·ni.
            const V2 n = planes[j].normal - h.normal;
            const float len = Length(n);
            if (len < 1e-6f) continue;  // the same direction: the two are broken alike
            const float c = Dot(planes[j].point, planes[j].normal) - Dot(h.point, h.normal);
            even[m].normal = n * (1.0f / len);
            even[m].point = even[m].normal * (c / len);
            ++m;
        }
        V2 next;
        if (Solve(even, m, top, true, h.normal, next) == m) out = next;
        worst = std::max(worst, -Dot(out - h.point, h.normal));
    }
}

}  // namespace

struct Crowd::Worker {
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
};

Crowd::Crowd() {
    for (int q = 0; q < kAvoidanceQualities; ++q) _avoidance[q] = kDefaultAvoidance[q];
}

Crowd::~Crowd() = default;

bool Crowd::Init(const dtNavMesh* mesh, const dtQueryFilter* filter) {
    if (!mesh || !filter) return false;
    _mesh = mesh;
    _filter = filter;
    _workers.clear();
    _workers.resize(Jobs::kMaxThreads);
    return WorkerFor(0).query != nullptr;
}

Crowd::Worker& Crowd::WorkerFor(int worker) {
    auto& slot = _workers[static_cast<std::size_t>(worker)];
    if (!slot) {
        slot = std::make_unique<Worker>();
        slot->query.reset(dtAllocNavMeshQuery());
        if (slot->query && dtStatusFailed(slot->query->init(_mesh, kQueryNodes))) slot->query.reset();
    }
    return *slot;
}

void Crowd::SetAvoidance(int quality, const CrowdAvoidance& a) {
    if (quality < 0 || quality >= kAvoidanceQualities) return;
    _avoidance[quality].neighbours = std::clamp(a.neighbours, 0, CrowdAgent::kMaxNeighbours);
    _avoidance[quality].horizon = std::isfinite(a.horizon) ? std::max(a.horizon, 0.05f) : 1.0f;
}

const CrowdAvoidance& Crowd::avoidance(int quality) const {
    return _avoidance[std::clamp(quality, 0, kAvoidanceQualities - 1)];
}

bool Crowd::Usable(int index) const {
    return index >= 0 && index < agentCount() && _agents[static_cast<std::size_t>(index)]->active;
}

const CrowdAgent* Crowd::agent(int index) const {
    if (index < 0 || index >= agentCount()) return nullptr;
    return _agents[static_cast<std::size_t>(index)].get();
}

// ---- agents ----

int Crowd::AddAgent(const float* pos, const float* placementExtents, const CrowdAgentParams& params) {
    if (!_mesh) return -1;
    dtNavMeshQuery* q = WorkerFor(0).query.get();
    dtPolyRef ref = 0;
    float at[3];
    if (dtStatusFailed(
            q->findNearestPoly(pos, placementExtents ? placementExtents : kPlaceExtents, _filter, &ref, at)) ||
        !ref)
        return -1;
    int index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = agentCount();
        _agents.emplace_back();
    }
    auto fresh = std::make_unique<CrowdAgent>();
    if (!fresh->corridor.init(kMaxPath)) {
        _free.push_back(index);
        return -1;
    }
    CrowdAgent& ag = *fresh;
    _agents[static_cast<std::size_t>(index)] = std::move(fresh);
    ag.active = true;
    ag.state = CrowdAgentState::Walking;
    ag.corridor.reset(ref, at);
    ag.boundary.reset();
    dtVcopy(ag.position, at);
    SetParams(index, params);
    return index;
}

void Crowd::RemoveAgent(int index) {
    if (!Usable(index)) return;
    CrowdAgent& ag = At(index);
    ag.active = false;
    ag.state = CrowdAgentState::Invalid;
    _free.push_back(index);
}

void Crowd::SetParams(int index, const CrowdAgentParams& params) {
    if (!Usable(index)) return;
    CrowdAgentParams& p = At(index).params;
    p = params;
    p.avoidanceQuality = std::clamp(p.avoidanceQuality, 0, kAvoidanceQualities - 1);
    p.avoidanceWeight = std::isfinite(p.avoidanceWeight) ? std::max(p.avoidanceWeight, 0.01f) : 1.0f;
}

// ---- targets ----

bool Crowd::SearchPath(int index, dtPolyRef target, const float* targetPos) {
    return _mesh && SearchPathWith(index, target, targetPos, WorkerFor(0).query.get());
}

bool Crowd::SearchPathWith(int index, dtPolyRef target, const float* targetPos, dtNavMeshQuery* q) {
    if (!Usable(index) || !q) return false;
    CrowdAgent& ag = At(index);
    if (ag.state != CrowdAgentState::Walking) return false;
    const dtPolyRef start = ag.corridor.getFirstPoly();
    if (!start || !q->isValidPolyRef(start, _filter) || !q->isValidPolyRef(target, _filter)) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    if (dtStatusFailed(q->findPath(start, target, ag.position, targetPos, _filter, path, &count, kMaxPath)) ||
        count == 0)
        return false;
    float end[3];
    dtVcopy(end, targetPos);
    ag.partial = path[count - 1] != target;
    if (ag.partial) q->closestPointOnPoly(path[count - 1], targetPos, end, nullptr);
    ag.corridor.setCorridor(end, path, count);
    ag.boundary.reset();
    ag.targetState = CrowdTarget::Valid;
    ag.targetRef = target;
    dtVcopy(ag.targetPos, targetPos);
    ag.needsPath = false;
    ag.partialAge = 0.0f;
    ag.straightAge = 0.0f;
    return true;
}

void Crowd::SearchPaths(std::vector<PathRequest>& requests) {
    if (requests.empty() || !_mesh) return;
    // Only the last request for an agent is searched; earlier ones share its outcome.
    std::vector<int> last(_agents.size(), -1);
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].agent >= 0 && requests[i].agent < agentCount())
            last[static_cast<std::size_t>(requests[i].agent)] = static_cast<int>(i);
    std::vector<int> todo;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i].found = false;
        const int a = requests[i].agent;
        if (a >= 0 && a < agentCount() && last[static_cast<std::size_t>(a)] == static_cast<int>(i))
            todo.push_back(static_cast<int>(i));
    }
    for (int w = 0; w < Jobs::threadCount(); ++w) WorkerFor(w);
    Jobs::ParallelFor(static_cast<int>(todo.size()), 1, [&](int begin, int end, int worker) {
        for (int k = begin; k < end; ++k) {
            PathRequest& r = requests[static_cast<std::size_t>(todo[static_cast<std::size_t>(k)])];
            r.found =
                SearchPathWith(r.agent, r.target, r.targetPos, _workers[static_cast<std::size_t>(worker)]->query.get());
        }
    });
    for (PathRequest& r : requests)
        if (r.agent >= 0 && r.agent < agentCount())
            r.found = requests[static_cast<std::size_t>(last[static_cast<std::size_t>(r.agent)])].found;
}

void Crowd::RequestMoveTarget(int index, dtPolyRef target, const float* targetPos) {
    if (!Usable(index)) return;
    CrowdAgent& ag = At(index);
    ag.targetState = CrowdTarget::Requesting;
    ag.targetRef = target;
    dtVcopy(ag.targetPos, targetPos);
    ag.needsPath = false;
}

bool Crowd::MoveTarget(int index, const float* pos) {
    if (!Usable(index)) return false;
    CrowdAgent& ag = At(index);
    if (ag.targetState != CrowdTarget::Valid || ag.partial) return false;
    dtNavMeshQuery* q = WorkerFor(0).query.get();
    if (!ag.corridor.moveTargetPosition(pos, q, _filter)) return false;
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    ag.targetRef = ag.corridor.getLastPoly();
    // The end stops short where a wall stands between: the path is still sound, but a search is due.
    const float dx = ag.targetPos[0] - pos[0], dz = ag.targetPos[2] - pos[2];
    return dx * dx + dz * dz <= 1e-4f;
}

void Crowd::ResetMoveTarget(int index) {
    if (!Usable(index)) return;
    CrowdAgent& ag = At(index);
    ag.targetState = CrowdTarget::None;
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0.0f, 0.0f, 0.0f);
    ag.partial = false;
    ag.needsPath = false;
    ag.cornerCount = 0;
    dtVset(ag.wanted, 0.0f, 0.0f, 0.0f);
    if (ag.state == CrowdAgentState::Walking) ag.corridor.reset(ag.corridor.getFirstPoly(), ag.position);
}

// ---- the step ----

template <class Fn>
void Crowd::ForEachActive(const Fn& fn) {
    const int count = static_cast<int>(_active.size());
    const int grain = std::max(1, minAgentsPerRange);
    if (count < 2 * grain || Jobs::threadCount() <= 1) {
        for (int i = 0; i < count; ++i) fn(_active[static_cast<std::size_t>(i)], 0);
        return;
    }
    Jobs::ParallelFor(count, grain, [&](int begin, int end, int worker) {
        for (int i = begin; i < end; ++i) fn(_active[static_cast<std::size_t>(i)], worker);
    });
}

void Crowd::Update(float dt) {
    if (!_mesh || !(dt > 0.0f)) return;
    for (int w = 0; w < Jobs::threadCount(); ++w)
        if (!WorkerFor(w).query) return;
    _active.clear();
    for (int i = 0; i < agentCount(); ++i) {
        if (!At(i).active) continue;
        if (At(i).state == CrowdAgentState::Invalid) Replace(At(i));
        if (At(i).state == CrowdAgentState::Walking) _active.push_back(i);
    }
    if (_active.empty()) return;

    ++_step;
    FillGrid();
    StraightenOne(dt);
    ForEachActive([&](int i, int worker) { Look(At(i), i, dt, *_workers[static_cast<std::size_t>(worker)]); });
    ForEachActive([&](int i, int) { Avoid(At(i), i, dt); });
    ForEachActive([&](int i, int worker) { Move(At(i), dt, *_workers[static_cast<std::size_t>(worker)]); });
}

void Crowd::Replace(CrowdAgent& ag) {
    // Off the mesh since its polygon vanished: back on as soon as a rebuilt tile lies under it again.
    dtPolyRef ref = 0;
    float at[3];
    WorkerFor(0).query->findNearestPoly(ag.position, kPlaceExtents, _filter, &ref, at);
    if (!ref) return;
    ag.state = CrowdAgentState::Walking;
    ag.corridor.reset(ref, at);
    ag.boundary.reset();
    dtVcopy(ag.position, at);
    if (ag.targetState == CrowdTarget::Valid) ag.needsPath = true;
}

void Crowd::FillGrid() {
    // A uniform grid over the agents' extent, each agent in the cell of its centre, agents of one cell
    // in index order (a counting sort over _active, which is in index order).
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    _from.resize(_agents.size() * 4);
    for (int i : _active) {
        const float* p = At(i).position;
        float* f = &_from[static_cast<std::size_t>(i) * 4];
        dtVcopy(f, p);
        f[3] = 0.5f * At(i).params.height;
        lo[0] = std::min(lo[0], p[0]), lo[1] = std::min(lo[1], p[2]);
        hi[0] = std::max(hi[0], p[0]), hi[1] = std::max(hi[1], p[2]);
    }
    // Spread-out agents on a large field get coarser cells rather than a huge, empty grid.
    const int most = std::max(1 << 17, 16 * static_cast<int>(_active.size()));
    _cell = kGridCell;
    for (;;) {
        _cellsX = static_cast<int>((hi[0] - lo[0]) / _cell) + 1;
        _cellsZ = static_cast<int>((hi[1] - lo[1]) / _cell) + 1;
        if (static_cast<long long>(_cellsX) * _cellsZ <= most) break;
        _cell *= 2.0f;
    }
    _gridOrigin[0] = lo[0];
    _gridOrigin[1] = lo[1];
    _cellStart.assign(static_cast<std::size_t>(_cellsX * _cellsZ) + 1, 0);
    auto cellOf = [&](int i) {
        const float* p = &_from[static_cast<std::size_t>(i) * 4];
        const int cx = std::min(_cellsX - 1, static_cast<int>((p[0] - lo[0]) / _cell));
        const int cz = std::min(_cellsZ - 1, static_cast<int>((p[2] - lo[1]) / _cell));
        return static_cast<std::size_t>(cz * _cellsX + cx);
    };
    for (int i : _active) ++_cellStart[cellOf(i) + 1];
    for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    _cellAgents.resize(_active.size());
    std::vector<int>& fill = _cellFill;
    fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (int i : _active) _cellAgents[static_cast<std::size_t>(fill[cellOf(i)]++)] = i;
}

void Crowd::StraightenOne(float dt) {
    int pick = -1;
    float oldest = kStraightenEvery;
    for (int i : _active) {
        CrowdAgent& ag = At(i);
        if (ag.targetState != CrowdTarget::Valid) continue;
        ag.straightAge += dt;
        if (ag.straightAge >= oldest) oldest = ag.straightAge, pick = i;
    }
    if (pick < 0) return;
    At(pick).corridor.optimizePathTopology(WorkerFor(0).query.get(), _filter);
    At(pick).straightAge = 0.0f;
}

void Crowd::Look(CrowdAgent& ag, int self, float dt, Worker& w) {
    dtNavMeshQuery* q = w.query.get();
    FindNeighbours(ag, self);
    dtVset(ag.wanted, 0.0f, 0.0f, 0.0f);
    ag.cornerCount = 0;

    // The polygon under the agent vanished (a rebuilt tile): stand on the nearest one, or leave the mesh.
    if (!q->isValidPolyRef(ag.corridor.getFirstPoly(), _filter)) {
        dtPolyRef ref = 0;
        float at[3];
        q->findNearestPoly(ag.position, kPlaceExtents, _filter, &ref, at);
        if (!ref) {
            ag.state = CrowdAgentState::Invalid;
            ag.neighbourCount = 0;
            dtVset(ag.velocity, 0.0f, 0.0f, 0.0f);
            return;
        }
        ag.corridor.fixPathStart(ref, at);
        ag.boundary.reset();
        dtVcopy(ag.position, at);
        if (ag.targetState == CrowdTarget::Valid) ag.needsPath = true;
    }
    if (ag.targetState == CrowdTarget::Requesting && !SearchPathWith(self, ag.targetRef, ag.targetPos, q))
        ag.targetState = CrowdTarget::Failed;
    if (ag.targetState == CrowdTarget::Valid) {
        if (!q->isValidPolyRef(ag.corridor.getLastPoly(), _filter) || !ag.corridor.isValid(kCheckAhead, q, _filter)) {
            ag.corridor.trimInvalidPath(ag.corridor.getFirstPoly(), ag.position, q, _filter);
            ag.boundary.reset();
            ag.needsPath = true;
        }
        if (ag.partial && (ag.partialAge += dt) >= kPartialRetry) {
            ag.partialAge = 0.0f;
            ag.needsPath = true;
        }
    }

    const float range = std::min(ag.params.collisionQueryRange, ag.params.radius + kWallReach);
    const float refresh = range * kBoundaryRefresh;
    if (ag.boundary.getSegmentCount() == 0 || dtVdist2DSqr(ag.position, ag.boundary.getCenter()) > refresh * refresh ||
        !ag.boundary.isValid(q, _filter))
        ag.boundary.update(ag.corridor.getFirstPoly(), ag.position, range, q, _filter);

    if (ag.targetState == CrowdTarget::Valid) {
        ag.cornerCount =
            ag.corridor.findCorners(ag.corners, ag.cornerFlags, ag.cornerPolys, CrowdAgent::kMaxCorners, q, _filter);
        if (ag.cornerCount >= 2 && (_step + static_cast<unsigned>(self)) % kShortcutEvery == 0) {
            // Shortcut through whatever the agent can see towards its farthest corner (each agent every
            // few steps, the agents in turn: the path ahead rarely opens up from one step to the next).
            ag.corridor.optimizePathVisibility(&ag.corners[(ag.cornerCount - 1) * 3], ag.params.pathOptimizationRange,
                                               q, _filter);
            ag.cornerCount = ag.corridor.findCorners(ag.corners, ag.cornerFlags, ag.cornerPolys,
                                                     CrowdAgent::kMaxCorners, q, _filter);
        }
    }
    Wish(ag, dt);
}

void Crowd::FindNeighbours(CrowdAgent& ag, int self) {
    // Measured between the positions the step started from.
    const float* from = &_from[static_cast<std::size_t>(self) * 4];
    const V2 at = Flat(from);
    const int keep = _avoidance[ag.params.avoidanceQuality].neighbours;
    const float range = std::min(ag.params.collisionQueryRange, kNeighbourReach);
    float dist[CrowdAgent::kMaxNeighbours];
    int count = 0;
    auto consider = [&](int other) {
        if (other == self) return;
        const float* there = &_from[static_cast<std::size_t>(other) * 4];
        if (std::fabs(there[1] - from[1]) > there[3] + from[3]) return;
        const V2 d = Flat(there) - at;
        const float d2 = Dot(d, d);
        if (d2 > range * range) return;
        // Insert in order of distance, then of index.
        int slot = count;
        while (slot > 0 && (dist[slot - 1] > d2 || (dist[slot - 1] == d2 && ag.neighbours[slot - 1] > other))) --slot;
        if (slot >= keep) return;
        for (int m = std::min(count, keep - 1); m > slot; --m) {
            dist[m] = dist[m - 1];
            ag.neighbours[m] = ag.neighbours[m - 1];
        }
        dist[slot] = d2;
        ag.neighbours[slot] = other;
        count = std::min(count + 1, keep);
    };
    auto scan = [&](int cx, int cz) {
        if (cx < 0 || cz < 0 || cx >= _cellsX || cz >= _cellsZ) return;
        const std::size_t cell = static_cast<std::size_t>(cz * _cellsX + cx);
        for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k)
            consider(_cellAgents[static_cast<std::size_t>(k)]);
    };
    // Rings of cells round the agent's own, nearest first: every agent of ring k + 1 is at least k cells
    // away, so the search ends once the nearest found are all nearer than that (or the range is passed).
    const int cx = std::clamp(static_cast<int>(std::floor((at.x - _gridOrigin[0]) / _cell)), 0, _cellsX - 1);
    const int cz = std::clamp(static_cast<int>(std::floor((at.z - _gridOrigin[1]) / _cell)), 0, _cellsZ - 1);
    const int rings = std::max({cx, cz, _cellsX - 1 - cx, _cellsZ - 1 - cz});
    for (int ring = 0; ring <= rings && keep > 0; ++ring) {
        const float inside = static_cast<float>(ring - 1) * _cell;
        if (ring > 0 && (inside > range || (count == keep && dist[keep - 1] <= inside * inside))) break;
        if (ring == 0) {
            scan(cx, cz);
            continue;
        }
        for (int x = cx - ring; x <= cx + ring; ++x) scan(x, cz - ring), scan(x, cz + ring);
        for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) scan(cx - ring, z), scan(cx + ring, z);
    }
    ag.neighbourCount = count;
}

void Crowd::Wish(CrowdAgent& ag, float dt) {
    if (ag.targetState != CrowdTarget::Valid || ag.cornerCount == 0) return;
    const V2 at = Flat(ag.position);
    const V2 first = Flat(ag.corners);
    const V2 toFirst = first - at;
    const float near = Length(toFirst);
    const float top = ag.params.maxSpeed;
    const bool endNext = (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
    V2 aim = first;
    if (!endNext && ag.cornerCount >= 2) {
        // Round the corner: within the turn's reach, aim at a point as far along the next leg as the
        // corner is near.
        const float reach = top * kTurnLead + ag.params.radius;
        const V2 leg = Flat(&ag.corners[3]) - first;
        const float legLen = Length(leg);
        if (near < reach && legLen > 1e-4f) aim = first + leg * (std::min(reach - near, legLen) / legLen);
    }
    const V2 to = aim - at;
    const float len = Length(to);
    if (len < 1e-5f) return;
    float speed = top;
    if (endNext) speed = std::min({top, near * kApproachRate, near / dt});
    const V2 v = to * (speed / len);
    ag.wanted[0] = v.x;
    ag.wanted[2] = v.z;
}

void Crowd::Avoid(CrowdAgent& ag, int self, float dt) {
    const V2 wish = Flat(ag.wanted);
    if (!ag.params.avoidance) {
        dtVcopy(ag.chosen, ag.wanted);
        return;
    }
    const CrowdAvoidance& rule = _avoidance[ag.params.avoidanceQuality];
    const V2 at = Flat(ag.position), vel = Flat(ag.velocity);
    const float r = ag.params.radius;
    float top = ag.params.maxSpeed;
    HalfPlane planes[kMaxPlanes];
    int count = 0;

    for (int s = 0; s < std::min(ag.boundary.getSegmentCount(), kMaxWalls); ++s) {
        const float* seg = ag.boundary.getSegment(s);
        const V2 a = Flat(seg), b = Flat(seg + 3);
        const V2 ab = b - a;
        const float len2 = Dot(ab, ab);
        if (len2 < 1e-8f) continue;
        // Only a wall the agent stands square to holds it: past a wall's end (round a corner the path
        // turns) the way is free, and the corridor keeps the agent on the mesh there.
        const float t = Dot(at - a, ab) / len2;
        if (t < 0.0f || t > 1.0f) continue;
        const V2 off = at - (a + ab * t);
        const float d = Length(off);
        if (d < 1e-4f) continue;  // on the edge itself: the corridor holds the agent
        // The mesh is already eroded by the build's agent radius: the edge itself is the wall here.
        if (d > std::max(top, kYieldSpeed) * kWallHorizon) continue;
        const V2 n = off * (1.0f / d);
        planes[count++] = {n * (-d / kWallHorizon), n};
    }

    bool overlapped = false;
    const float ownWeight = ag.params.avoidanceWeight;
    const bool stillSelf = ag.params.maxSpeed < kStill;
    for (int k = 0; k < ag.neighbourCount; ++k) {
        const CrowdAgent& o = At(ag.neighbours[k]);
        const V2 rel = Flat(o.position) - at;
        const V2 relVel = vel - Flat(o.velocity);
        const float reach = r + o.params.radius;
        const float d2 = Dot(rel, rel);
        // A neighbour that cannot move leaves the whole dodge to this agent.
        const float share =
            o.params.maxSpeed < kStill && !stillSelf ? 1.0f : ownWeight / (ownWeight + o.params.avoidanceWeight);
        V2 u, n;
        if (d2 > reach * reach) {
            const float horizon = rule.horizon;
            const V2 centre = rel * (1.0f / horizon);
            const float capR = reach / horizon;
            const V2 w = relVel - centre;
            const float wc = Dot(w, centre), w2 = Dot(w, w);
            if (wc < 0.0f && wc * wc > capR * capR * w2) {
                // Nearest the front disc of the cone.
                const float wl = std::sqrt(w2);
                n = wl > 1e-6f ? w * (1.0f / wl) : V2{-rel.x, -rel.z} * (1.0f / std::sqrt(d2));
                u = n * (capR - wl);
            } else {
                // Nearest one of the cone's sides, the one on the relative velocity's side of `rel`.
                const float side = std::sqrt(d2 - reach * reach);
                V2 dir;
                if (Det(rel, w) > 0.0f) {
                    dir = V2{rel.x * side - rel.z * reach, rel.x * reach + rel.z * side} * (1.0f / d2);
                    n = {-dir.z, dir.x};
                } else {
                    dir = V2{rel.x * side + rel.z * reach, -rel.x * reach + rel.z * side} * (1.0f / d2);
                    n = {dir.z, -dir.x};
                }
                u = dir * Dot(relVel, dir) - relVel;
            }
        } else {
            // Already overlapping: separate within this step.
            overlapped = true;
            const float inv = 1.0f / dt;
            const V2 w = relVel - rel * inv;
            const float wl = Length(w);
            if (wl > 1e-6f)
                n = w * (1.0f / wl);
            else  // on the same spot at the same speed: the lower index steps to -x
                n = {self < ag.neighbours[k] ? -1.0f : 1.0f, 0.0f};
            u = n * (reach * inv - wl);
        }
        planes[count++] = {vel + u * share, n};
    }
    // An agent that may not walk still gives way to one that overlaps it.
    if (overlapped) top = std::max(top, kYieldSpeed);

    V2 best{0.0f, 0.0f};
    if (top > 0.0f) {
        const int failed = Solve(planes, count, top, false, wish, best);
        if (failed < count) LeastViolation(planes, count, failed, top, best);
    }
    ag.chosen[0] = best.x;
    ag.chosen[1] = 0.0f;
    ag.chosen[2] = best.z;
}

void Crowd::Move(CrowdAgent& ag, float dt, Worker& w) {
    if (ag.state != CrowdAgentState::Walking) return;
    float dv[3];
    dtVsub(dv, ag.chosen, ag.velocity);
    dv[1] = 0.0f;
    const float most = ag.params.maxAcceleration * dt;
    const float change = dtVlen(dv);
    if (change > most) dtVscale(dv, dv, most / change);
    dtVadd(ag.velocity, ag.velocity, dv);
    ag.velocity[1] = 0.0f;
    float to[3];
    dtVmad(to, ag.position, ag.velocity, dt);
    ag.corridor.movePosition(to, w.query.get(), _filter);
    dtVcopy(ag.position, ag.corridor.getPos());
}

}  // namespace engine
