#pragma once
// NavMeshAgent: moves its object over the navigation mesh as one agent of the scene's crowd (Crowd.h,
// with local avoidance of the other agents and of the mesh's walls). It reads its crowd agent; every
// change to that agent goes through Crowd's own operations.
//
// Each frame, in Subsystem::Simulate (after physics, before Update), the agent steers towards its
// destination along its path at up to `speed`, changing velocity by at most `acceleration` per second,
// and, when updatePosition / updateRotation are set, writes its position (on the mesh surface) and turns
// its transform about +y towards its velocity at `angularSpeed` degrees per second. Moving the transform
// from outside while updatePosition is set teleports the agent there (its destination is kept).
//
// Destinations: SetDestination snaps the point to the nearest polygon within
// NavSystem::kDestinationExtents and queues a path request; the crowd gets at most
// NavMesh::pathRequestsPerFrame() new requests per frame (default 32), oldest first, so pathPending()
// stays true while a request waits in that queue or while the crowd searches. Moving the destination of
// a complete path by at most kRetargetDistance (a chase) needs no search: the end of the path slides
// over the surface at once, outside the budget, unless a wall lies between. A destination set before
// any mesh exists is kept and requested once the agent is on a mesh.
//
// Arrival: the agent brakes (when autoBraking is set) so as to come to rest `stoppingDistance` short of
// the destination, and counts as arrived once the distance left along its path is within
// stoppingDistance + kArrivalTolerance; it then holds its place (other agents may push it; it walks
// back when pushed farther than kArrivalTolerance + radius beyond the stopping distance). The path stays:
// hasPath() remains true until ResetPath or a new destination.
//
// Off the mesh: an agent that is not within NavSystem::kPlacementExtents of the mesh is not in the crowd;
// isOnNavMesh() is false, one error line names it, SetDestination returns false. It joins the crowd as
// soon as its transform or a rebuilt mesh brings the mesh within reach.
//
// Fields (content): speed, acceleration, angularSpeed, stoppingDistance, radius, height,
// avoidancePriority, autoBraking, updatePosition, updateRotation, obstacleAvoidanceType. Changes made
// while the agent runs reach the crowd in the next Simulate. avoidancePriority (0 = most important ..
// 99) scales how strongly the agent steps aside for others: less important agents give way more (of two
// on a collision course, priority 0 takes a fifth of the dodge and priority 99 the rest).
// obstacleAvoidanceType: low … high quality weigh 4, 6, 8 or 10 of the nearest agents over 1 to 1.75 s
// ahead (CrowdAvoidance); NoObstacleAvoidance walks the path as if alone, held only by the walls.
// Disabling the component takes the agent out of the crowd; enabling it again adds it at its transform.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct CrowdAgentParams;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Component {
public:
    static constexpr float kArrivalTolerance = 0.05f;
    static constexpr float kRetargetDistance = 2.0f;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;

    ~NavMeshAgent() override;

    // Returns false (with a log line) when the agent is off the mesh or the point is not near the mesh.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh (the requested point before it could be snapped); the agent's own
    // position when it has none.
    Vector3 destination() const;
    // Clears the destination and path; the agent slows to a halt.
    void ResetPath();

    bool isStopped() const { return _stopped; }
    // A stopped agent keeps its path and slows to a halt; resuming walks on along it.
    void SetStopped(bool stopped) { _stopped = stopped; }
    void Stop() { _stopped = true; }
    void Resume() { _stopped = false; }

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    // Distance left along the path (the corridor's straight path); Infinity while there is no path yet.
    float remainingDistance() const;
    Vector3 velocity() const;
    // The agent's simulated position (differs from the transform when updatePosition is off).
    Vector3 nextPosition() const;

    // Moves the agent to `position` at once (snapped to the mesh), dropping its path. False (with a log
    // line) when the point is not near the mesh; the agent is then off the mesh.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<NavMeshAgent>& c);

private:
    friend class NavSystem;
    // Called by NavSystem around each crowd step.
    void FillParams(CrowdAgentParams& p) const;
    void BeforeStep();
    // Follows the crowd agent (position, turn, arrival); touches only this object's transform and
    // fields, so agents under different roots may do it at once. True when the path is to be searched
    // again: NavSystem then queues the request, in the agents' order.
    bool AfterStep(float dt);
    void ReportOffMesh();
    // Moves the destination of a complete path a little without a new search; false when it cannot.
    bool Retarget(const Vector3& snapped);
    bool placed() const { return _crowdIndex >= 0; }
    // Distance from the agent to its goal through the crowd's look-ahead corners; false when the goal is
    // beyond them.
    bool CornerDistance(float& dist) const;

    int _crowdIndex = -1;
    bool _registered = false;
    bool _stopped = false;
    bool _arrived = false;
    bool _hasDestination = false;
    bool _queued = false;
    bool _offMeshReported = false;
    Vector3 _requested;  // the point asked for
    Vector3 _target;     // snapped onto the mesh
    std::uint32_t _targetRef = 0;
    Vector3 _lastWritten;   // where the agent last put its transform
    Vector3 _lastPlaceTry;  // where placement last failed
    int _lastPlaceTryGeneration = -1;
    float _brakeSpeed = 0.0f;  // speed limit from braking, from the last step
};

}  // namespace engine
