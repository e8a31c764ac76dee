/*
 * Ties a game object to its agent in the crowd. Orders such as SetDestination only record a target
 * and queue a search, or slide the end of the current path when the new target is close. In each
 * step BeforeStep places the agent or follows an object moved from outside and hands over the
 * parameters; AfterStep then copies the crowd's result to the transform and works out arrival and
 * braking. Those two results act through the next FillParams, which turns them into a speed limit.
 * The crowd index is usable only while placed() holds, so the methods test that before reading the
 * crowd, or rely on their caller for it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

// A field that content or code set out of range: logged by name and replaced.
void CheckField(const NavMeshAgent* a, const char* field, float& value, float lo, float fallback) {
    // The lower bound itself is accepted: a speed of 0 passes, and so does a radius of 0, which
    // FillParams later raises to 0.05.
    if (std::isfinite(value) && value >= lo) return;
    Debug::LogErrorf("NavMeshAgent '{}': {} = {} is not valid; using {}", a->gameObject()->name, field, value,
                     fallback);
    value = fallback;
}

// Dereferences without a check, so the index must belong to a placed agent.
const CrowdAgent& CrowdAgentOf(int index) { return *NavSystem::Get().crowd()->agent(index); }

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // The component may be destroyed after the navigation system at shutdown; asking
    // NavSystemAlive first avoids calling Get() then.
    if (_registered && NavSystemAlive()) NavSystem::Get().RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    CheckField(this, "speed", speed, 0.0f, 3.5f);
    CheckField(this, "acceleration", acceleration, 0.0f, 8.0f);
    CheckField(this, "angularSpeed", angularSpeed, 0.0f, 120.0f);
    CheckField(this, "stoppingDistance", stoppingDistance, 0.0f, 0.0f);
    CheckField(this, "radius", radius, 0.0f, 0.5f);
    CheckField(this, "height", height, 0.0f, 2.0f);
    // The starting point for the comparison in BeforeStep, which would otherwise take the object's
    // present place for a move made by someone else.
    _lastWritten = transform()->position();
    NavSystem::Get().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (_registered) NavSystem::Get().RemoveAgent(this);
    // Left set, this would hold the speed at 0 in FillParams after the agent is enabled again.
    _arrived = false;
}

// Clamps the public fields again, silently, because code can change them after the check in
// OnEnable. The fields themselves keep their values; only the crowd's copy is corrected.
void NavMeshAgent::FillParams(CrowdAgentParams& p) const {
    p = {};
    const auto sane = [](float v, float lo, float hi, float fallback) {
        return std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : fallback;
    };
    p.radius = sane(radius, 0.05f, NavSystem::kMaxAgentRadius, 0.5f);
    p.height = sane(height, 0.1f, 100.0f, 2.0f);
    p.maxAcceleration = sane(acceleration, 0.0f, 1e4f, 8.0f);
    float maxSpeed = sane(speed, 0.0f, 1e4f, 3.5f);
    // Stopping and arriving only take the speed away; the destination and the path stay, so the
    // agent can go on without a new search.
    if (_stopped || _arrived)
        maxSpeed = 0.0f;
    else if (autoBraking)
        maxSpeed = std::min(maxSpeed, _brakeSpeed);
    p.maxSpeed = maxSpeed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15, the defaults of
    // CrowdAgentParams.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    // Priority 0 (most important) takes a fifth of a dodge with a priority-99 agent, which takes the rest.
    const float priority = static_cast<float>(Mathf::Clamp(avoidancePriority, 0, 99)) / 99.0f;
    // Runs from 0.5 at priority 0 to 2 at priority 99, so the sum of two weights is never 0. The
    // two extremes meeting give 0.5 / (0.5 + 2) = 0.2.
    p.avoidanceWeight = 0.5f + 1.5f * priority;
    p.avoidance = obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance;
    // Low (1) becomes quality 0 and High (4) becomes 3. NoObstacleAvoidance would give -1 and is
    // clamped to 0, which keeps the index valid although avoidance is off.
    p.avoidanceQuality = Mathf::Clamp(static_cast<int>(obstacleAvoidanceType) - 1, 0, 3);
}

void NavMeshAgent::ReportOffMesh() {
    // Called on each step while the agent is unplaced, so the flag keeps the log to one entry.
    // Without a mesh nothing is reported, since the scene may still be loading.
    if (_offMeshReported || !NavSystem::Get().hasMesh()) return;
    _offMeshReported = true;
    Vector3 p = transform()->position();
    Debug::LogErrorf("NavMeshAgent '{}' at ({:.2f}, {:.2f}, {:.2f}) is not on the navigation mesh", gameObject()->name,
                     p.x, p.y, p.z);
}

void NavMeshAgent::BeforeStep() {
    NavSystem& sys = NavSystem::Get();
    const Vector3 pos = transform()->position();
    if (!placed()) {
        // A failed placement is tried again only when it could end differently: on a new mesh
        // generation, or once the object has moved more than 0.001 units (1e-6 is the square).
        if (sys.meshGeneration() != _lastPlaceTryGeneration || (pos - _lastPlaceTry).sqrMagnitude() > 1e-6f) {
            if (sys.PlaceAgent(this, pos) && _hasDestination) sys.EnqueueRequest(this);
        }
        if (!placed()) ReportOffMesh();
        return;
    }
    // _lastWritten is what AfterStep put into the transform, so a difference means another writer.
    // With updatePosition off the transform is not the agent's to follow, and the two may drift
    // apart.
    if (updatePosition && (pos - _lastWritten).sqrMagnitude() > 1e-6f) {
        // Someone else moved the object: the agent follows it and keeps its destination.
        if (!sys.PlaceAgent(this, pos)) {
            ReportOffMesh();
            return;
        }
        // The old path started somewhere else, so it must be searched again from the new place.
        if (_hasDestination) sys.EnqueueRequest(this);
    }
    CrowdAgentParams p;
    FillParams(p);
    sys.crowd()->SetParams(_crowdIndex, p);
}

// Adds up the way through the corners the crowd keeps and returns whether they reach the end of
// the path. From (0,0,0) by (3,0,0) to (3,0,4) gives 3 + 4 = 7. On false, dist covers only the
// first part of the path, because the crowd stores at most three corners.
bool NavMeshAgent::CornerDistance(float& dist) const {
    const CrowdAgent* ag = &CrowdAgentOf(_crowdIndex);
    Vector3 at = V(ag->position);
    if (ag->cornerCount == 0) {
        dist = Vector3::Distance(at, V(ag->corridor.getTarget()));
        return true;
    }
    dist = 0.0f;
    for (int i = 0; i < ag->cornerCount; ++i) {
        Vector3 c = V(&ag->corners[i * 3]);
        dist += Vector3::Distance(at, c);
        at = c;
    }
    return (ag->cornerFlags[ag->cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Returns true when the caller should queue a new path search for this agent; nothing is queued
// here.
bool NavMeshAgent::AfterStep(float dt) {
    const CrowdAgent* ag = &CrowdAgentOf(_crowdIndex);
    // Cleared on each step, so a limit from an earlier step cannot slow an agent whose path end is
    // not in sight.
    _brakeSpeed = Mathf::Infinity;
    // The corridor broke (a rebuilt tile) or a partial path aged: search again, within the budget.
    const bool ask = ag->needsPath && _hasDestination && !_queued;
    if (_hasDestination && !_queued && !ask && ag->targetState == CrowdTarget::Valid) {
        float dist = 0.0f;
        if (CornerDistance(dist)) {
            // Negative once inside the stopping distance. The brake speed below follows v² = 2·a·d
            // with 80% of the acceleration: at acceleration 8 and 0.5 left it is sqrt(6.4) + 0.1,
            // about 2.63, which undercuts a speed of 3.5; at 2 left it is about 5.16 and has no
            // effect. The added 0.1 keeps the limit above 0 so the agent can close the last gap.
            const float left = dist - stoppingDistance;
            // Two thresholds keep the state from flickering: an agent that has arrived must be
            // pushed more than its radius beyond the tolerance before it sets off again.
            if (!_arrived && left <= kArrivalTolerance)
                _arrived = true;
            else if (_arrived && left > kArrivalTolerance + radius)
                _arrived = false;
            // The speed from which the agent can still stop in the distance left (with some margin).
            _brakeSpeed = std::sqrt(2.0f * 0.8f * acceleration * std::max(left, 0.0f)) + 0.1f;
        } else {
            // The end lies beyond the known corners, so the agent cannot be there yet.
            _arrived = false;
        }
    }
    const Vector3 pos = V(ag->position);
    if (updatePosition) {
        transform()->SetPosition(pos);
        _lastWritten = pos;
    }
    // Height is dropped so that the object stays upright on slopes.
    const Vector3 flat(ag->velocity[0], 0.0f, ag->velocity[2]);
    // Below 0.01 units per second the direction is mostly noise, and the object keeps its heading.
    if (updateRotation && dt > 0.0f && flat.sqrMagnitude() > 1e-4f) {
        Quaternion want = Quaternion::LookRotation(flat);
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), want, angularSpeed * dt));
    }
    return ask;
}

// ---- queries ----

bool NavMeshAgent::isOnNavMesh() const {
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    return placed() && CrowdAgentOf(_crowdIndex).state != CrowdAgentState::Invalid;
}

bool NavMeshAgent::hasPath() const {
    if (!placed() || !_hasDestination) return false;
    const CrowdAgent& ag = CrowdAgentOf(_crowdIndex);
    // A target still waiting for its search also counts; pathPending tells the two apart.
    return ag.targetState != CrowdTarget::None && ag.targetState != CrowdTarget::Failed &&
           ag.corridor.getPathCount() > 0;
}

bool NavMeshAgent::pathPending() const {
    if (!_hasDestination) return false;
    // A destination accepted before the agent was placed is pending too, as its search has yet to
    // come.
    if (_queued || !placed()) return true;
    return CrowdAgentOf(_crowdIndex).targetState == CrowdTarget::Requesting;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath() || pathPending()) return Mathf::Infinity;
    NavSystem& sys = NavSystem::Get();
    const CrowdAgent* ag = &CrowdAgentOf(_crowdIndex);
    // The agent's own few corners may not reach the end, so the whole corridor is straightened
    // afresh on each call. That costs more than reading a field.
    const int maxCorners = 256;
    std::vector<float> corners(maxCorners * 3);
    int n = 0;
    if (dtStatusFailed(sys.query()->findStraightPath(ag->position, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                     ag->corridor.getPathCount(), corners.data(), nullptr, nullptr, &n,
                                                     maxCorners)) ||
        n == 0)
        return Mathf::Infinity;
    float dist = 0.0f;
    // Corner 0 is the agent's own position, so the sum starts with the leg to corner 1. The
    // stopping distance is not subtracted.
    for (int i = 1; i < n; ++i) dist += Vector3::Distance(V(&corners[(i - 1) * 3]), V(&corners[i * 3]));
    return dist;
}

Vector3 NavMeshAgent::velocity() const {
    if (!placed()) return Vector3::zero;
    return V(CrowdAgentOf(_crowdIndex).velocity);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!placed()) return transform()->position();
    return V(CrowdAgentOf(_crowdIndex).position);
}

Vector3 NavMeshAgent::destination() const { return _hasDestination ? _target : transform()->position(); }

// ---- orders ----

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // True means the destination was accepted, not that a path exists; the search comes later. A
    // refusal leaves the previous destination in force, and a stopped agent stays stopped either
    // way.
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    if (!Finite(target)) {
        Debug::LogErrorf("NavMeshAgent '{}': SetDestination to a point that is not finite; refused",
                         gameObject()->name);
        return false;
    }
    if (!_registered) {
        Debug::LogErrorf("NavMeshAgent '{}': SetDestination on a disabled or inactive agent; refused",
                         gameObject()->name);
        return false;
    }
    if (!sys.hasMesh()) {
        // No mesh yet (the scene is still loading): requested once the agent is on one.
        _requested = _target = target;
        // The target is not snapped yet, so it has no polygon. BeforeStep queues the request after
        // placing the agent.
        _targetRef = 0;
        _hasDestination = true;
        _arrived = false;
        return true;
    }
    if (!placed()) {
        const Vector3 pos = transform()->position();
        // Same test as in BeforeStep, so repeated orders do not repeat a placement that has just
        // failed.
        if (sys.meshGeneration() != _lastPlaceTryGeneration || (pos - _lastPlaceTry).sqrMagnitude() > 1e-6f)
            sys.PlaceAgent(this, pos);
        if (!placed()) {
            ReportOffMesh();
            return false;
        }
    }
    Vector3 snapped;
    std::uint32_t ref = sys.FindNearest(target, NavSystem::kDestinationExtents, snapped);
    if (!ref) {
        Debug::LogErrorf(
            "NavMeshAgent '{}': destination ({:.2f}, {:.2f}, {:.2f}) is not near the navigation mesh; "
            "refused",
            gameObject()->name, target.x, target.y, target.z);
        return false;
    }
    _requested = target;
    // Tried first because sliding the path's end needs no place in the request queue.
    if (Retarget(snapped)) return true;
    _target = snapped;
    _targetRef = ref;
    _hasDestination = true;
    _arrived = false;
    sys.EnqueueRequest(this);
    return true;
}

bool NavMeshAgent::Retarget(const Vector3& snapped) {
    // Without a finished path there is nothing to slide. The distance is taken from the last
    // accepted target, so a goal that creeps along in short steps can be followed far without a
    // search.
    if (!_hasDestination || _queued || !placed() || Vector3::Distance(snapped, _target) > kRetargetDistance)
        return false;
    // Slide the end of the current path over the surface; a wall in between means a real search.
    Crowd* crowd = NavSystem::Get().crowd();
    if (!crowd->MoveTarget(_crowdIndex, &snapped.x)) return false;
    const CrowdAgent& ag = *crowd->agent(_crowdIndex);
    // Taken back from the crowd rather than from snapped, so that this target and the path's
    // actual end agree.
    _target = V(ag.targetPos);
    _targetRef = ag.targetRef;
    _arrived = false;
    return true;
}

// Drops the destination but leaves _stopped alone, so a stopped agent needs Resume before it
// follows a new one.
void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _queued = false;
    _arrived = false;
    _brakeSpeed = Mathf::Infinity;
    if (placed()) NavSystem::Get().crowd()->ResetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    Vector3 snapped;
    // All checks come before ResetPath, so a refused warp leaves the agent with its current path.
    if (!Finite(position) || !_registered || !sys.FindNearest(position, NavSystem::kPlacementExtents, snapped)) {
        Debug::LogErrorf("NavMeshAgent '{}': cannot warp to ({:.2f}, {:.2f}, {:.2f}): not near the navigation mesh",
                         gameObject()->name, position.x, position.y, position.z);
        return false;
    }
    ResetPath();
    // The unsnapped point is passed on; the lookup above only proves that the mesh is near enough.
    return sys.PlaceAgent(this, position);
}

void NavMeshAgent::Reflect(ClassBuilder<NavMeshAgent>& c) {
    // Only the settings are reflected; destination, arrival and queue state are not.
    c.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType);
    c.Method("Stop", &NavMeshAgent::Stop)
        .Method("Resume", &NavMeshAgent::Resume)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
