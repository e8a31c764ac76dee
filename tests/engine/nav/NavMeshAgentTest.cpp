/*
 * Runs navigation agents in a stepped world: the tests lay ground, build the mesh, place agents,
 * give them destinations and then measure where the agents went. Setting a destination normally
 * only queues a path request, which a later frame answers, so pathPending, hasPath and the
 * remaining distance change as frames run. Movement is simulated, so positions are mostly compared
 * within tolerances and arrivals are awaited with a time limit. The fixture and its helpers come
 * from NavTestScene.h.
 */
#include <cmath>

#include "NavTestScene.h"

namespace nav_test {
namespace {

using NavMeshAgentTest = NavScene;

// A 30 × 12 field with a carving wall across it at x = 0 that leaves a gap only at the far side (z > 3).
class WalledField : public NavScene {
protected:
    void SetUp() override {
        NavScene::SetUp();
        Ground(-15.0f, 15.0f, -6.0f, 6.0f);
        // Given as centre and size: x covers -0.5 to 0.5, the same band InWall tests. The wall
        // must be in place before Build for the mesh to have a hole there.
        Wall({0.0f, 1.0f, -1.5f}, {1.0f, 2.0f, 9.0f});  // z from -6 to 3
        ASSERT_TRUE(NavMesh::Build());
    }
    // Needs no lower z bound, since both the wall and the ground end at z = -6; height is ignored.
    static bool InWall(const Vector3& p) { return std::fabs(p.x) < 0.5f && p.z < 3.0f; }
};

TEST_F(WalledField, AgentWalksRoundTheWallAndStopsWithinStoppingDistance) {
    NavMeshAgent* agent = Agent({-10.0f, 0.0f, -3.0f});
    agent->stoppingDistance = 1.0f;
    const Vector3 goal(10.0f, 0.0f, -3.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    // No frame has run since the request, so there is no path to measure yet and the distance
    // reads as infinite.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);

    // Starting values outside the real range: the field's lowest z is -6, and a negative
    // firstRemaining means no reading has been taken.
    float maxZ = -10.0f, firstRemaining = -1.0f;
    bool enteredWall = false, facedVelocity = false;
    // The first lambda ends the run once the agent has arrived and slowed down; the second samples
    // it along the way, as the detour and any contact with the wall cannot be told from the final
    // position.
    RunUntil(
        15.0f,
        [&] {
            return agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= 1.05f &&
                   agent->velocity().magnitude() < 0.05f;
        },
        [&] {
            Vector3 p = agent->transform()->position();
            maxZ = std::max(maxZ, p.z);
            enteredWall |= InWall(p);
            // Keeps the first distance reported once the path is ready. Going by way of (0, 3)
            // takes about 11.7 + 11.7 = 23.3 units, so a value above 22 shows that the distance
            // follows the path.
            if (firstRemaining < 0.0f && agent->hasPath() && !agent->pathPending())
                firstRemaining = agent->remainingDistance();
            Vector3 v = agent->velocity();
            // Facing is sampled only at speed, because the direction of a very small velocity
            // means little. One matching sample is enough.
            if (v.magnitude() > 2.0f)
                facedVelocity |= Vector3::Angle(agent->transform()->forward(), Vector3(v.x, 0, v.z)) < 10.0f;
        });
    const Vector3 end = agent->transform()->position();
    EXPECT_LE(Flat(end, goal), 1.0f + 0.1f);
    EXPECT_GE(Flat(end, goal), 0.6f);  // it did not walk on to the goal itself
    EXPECT_GT(maxZ, 3.0f);             // through the gap
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(firstRemaining, 22.0f);  // the detour, not the 20 units straight across
    EXPECT_TRUE(facedVelocity);
    EXPECT_NEAR(end.y, 0.0f, 0.3f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(WalledField, StoppedAgentHaltsAndResumesOnItsPath) {
    // z = 4.5 lies inside the gap, so the straight line to the goal is clear and the agent is
    // moving fast after one second.
    NavMeshAgent* agent = Agent({-10.0f, 0.0f, 4.5f});
    const Vector3 goal(10.0f, 0.0f, 4.5f);
    ASSERT_TRUE(agent->SetDestination(goal));
    Run(1.0f);
    ASSERT_GT(agent->velocity().magnitude(), 2.0f);

    agent->Stop();
    // Gives the agent time to brake before its resting place is recorded; the second Run then
    // shows that it stays there.
    Run(1.0f);
    const Vector3 held = agent->transform()->position();
    Run(1.0f);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    EXPECT_LT(Flat(agent->transform()->position(), held), 0.01f);
    // Stopping keeps the path, which is why Resume needs no new destination.
    EXPECT_TRUE(agent->hasPath());

    agent->Resume();
    EXPECT_TRUE(RunUntil(10.0f, [&] { return Flat(agent->transform()->position(), goal) < 0.2f; }));
}

TEST_F(NavMeshAgentTest, RadiusChangedAtRunTimePushesNeighboursFurtherOff) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* a = Agent({0.0f, 0.0f, 0.0f}, "A");
    NavMeshAgent* b = Agent({1.2f, 0.0f, 0.0f}, "B");
    // Neither agent has a destination, so only pushing can move them. At 1.2 apart they stay put,
    // and after the radius grows the gap has to widen by more than 1.1.
    Run(0.5f);
    const float before = Flat(a->transform()->position(), b->transform()->position());
    EXPECT_NEAR(before, 1.2f, 0.05f);

    a->radius = 2.0f;
    Run(2.0f);
    EXPECT_GT(Flat(a->transform()->position(), b->transform()->position()), 2.3f);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshSaysSoOnceAndRefusesDestinations) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    // Captures from before the agent exists, so the one message is counted over both runs and the
    // refused request between them.
    LogCapture log;
    NavMeshAgent* agent = Agent({40.0f, 0.0f, 0.0f}, "Lost");
    Run(0.5f);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Refused because a mesh exists and the agent is not on it. Before any mesh is built a
    // destination is accepted and kept, as the lazy build test shows.
    EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, 0.0f}));
    Run(0.5f);
    EXPECT_EQ(log.Count("NavMeshAgent 'Lost' at (40.00, 0.00, 0.00) is not on the navigation mesh"), 1);
    EXPECT_EQ(agent->transform()->position().x, 40.0f);  // left where it was

    // Placed a little off the edge, an agent is snapped onto the mesh.
    NavMeshAgent* near = Agent({11.0f, 0.5f, 0.0f}, "Near");
    Run(kDt);
    EXPECT_TRUE(near->isOnNavMesh());
    EXPECT_LT(near->transform()->position().x, 10.0f);

    EXPECT_FALSE(agent->Warp({60.0f, 0.0f, 0.0f}));
    // A successful Warp puts the agent on the mesh at once, so it accepts a destination with no
    // frame in between.
    ASSERT_TRUE(agent->Warp({2.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({-5.0f, 0.0f, 2.0f}));
}

TEST_F(NavMeshAgentTest, DestinationsOffTheMeshAreSnappedOrRefused) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({0.0f, 0.0f, 0.0f}, "Walker");
    Run(kDt);
    struct Case {
        Vector3 target;
        bool accepted;
    };
    const Case cases[] = {
        {{13.0f, 0.0f, 2.0f}, true},    // 3 beyond the edge: snapped to it
        {{5.0f, 6.0f, 5.0f}, true},     // above the ground
        {{40.0f, 0.0f, 0.0f}, false},   // far away
        {{0.0f, -30.0f, 0.0f}, false},  // far below
        {{NAN, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y << ", " << c.target.z);
        // Drops the request of the previous row, which would otherwise leave pathPending true in a
        // row that is refused.
        agent->ResetPath();
        LogCapture log;
        EXPECT_EQ(agent->SetDestination(c.target), c.accepted);
        EXPECT_EQ(log.lines().empty(), c.accepted);
        EXPECT_EQ(agent->pathPending(), c.accepted);
        if (c.accepted) {
            NavMeshHit hit;
            // The stored destination is the snapped point: the raw target at x = 13 is far more
            // than 0.05 from the mesh and would find nothing.
            EXPECT_TRUE(NavMesh::SamplePosition(agent->destination(), hit, 0.05f));
        }
    }
    // A refused destination leaves the current one in place.
    ASSERT_TRUE(agent->SetDestination({13.0f, 0.0f, 2.0f}));
    EXPECT_FALSE(agent->SetDestination({40.0f, 0.0f, 0.0f}));
    // The agent still heads for the snapped form of x = 13, expected near 9.5, just inside the
    // ground's edge at 10.
    EXPECT_TRUE(RunUntil(8.0f, [&] { return Flat(agent->transform()->position(), {9.5f, 0.0f, 2.0f}) < 0.4f; }));
}

TEST_F(NavMeshAgentTest, PathRequestsBeyondTheFrameBudgetWait) {
    Ground(-20.0f, 20.0f, -20.0f, 20.0f);
    ASSERT_TRUE(NavMesh::Build());
    // With 8 answered per frame the queue goes 20, 12, 4, 0, which is why one step and then two
    // more empty it.
    NavMesh::SetPathRequestsPerFrame(8);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) agents.push_back(Agent({-15.0f + static_cast<float>(i) * 1.5f, 0.0f, -15.0f}));
    Run(kDt);
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination(a->transform()->position() + Vector3(0.0f, 0.0f, 25.0f)));
    // Asking again does not queue the agent twice.
    ASSERT_TRUE(agents[0]->SetDestination(agents[0]->transform()->position() + Vector3(0.0f, 0.0f, 20.0f)));
    EXPECT_EQ(NavSystem::Get().queuedRequests(), 20);
    Run(kDt);
    EXPECT_EQ(NavSystem::Get().queuedRequests(), 12);
    // The last agent to ask is still waiting after the first 8 are served.
    EXPECT_TRUE(agents.back()->pathPending());
    Run(2 * kDt);
    EXPECT_EQ(NavSystem::Get().queuedRequests(), 0);
    EXPECT_TRUE(RunUntil(2.0f, [&] {
        for (auto* a : agents)
            if (a->pathPending() || !a->hasPath()) return false;
        return true;
    }));

    // Chasing: a destination nudged along an open path slides at once, outside the budget.
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination(a->destination() + Vector3(1.0f, 0.0f, 0.5f)));
    EXPECT_EQ(NavSystem::Get().queuedRequests(), 0);
    // Read after the nudge, so the agent has to reach the shifted point and not the end of its
    // first path.
    const Vector3 goal = agents[3]->destination();
    EXPECT_FALSE(agents[3]->pathPending());
    EXPECT_TRUE(RunUntil(8.0f, [&] { return Flat(agents[3]->transform()->position(), goal) < 0.3f; }));
}

TEST_F(NavMeshAgentTest, MeshIsBuiltLazilyAndNotCarriedOverAReset) {
    // First scene: ground around the origin, built explicitly.
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    Run(0.2f);
    World::Get().Reset();

    // Second scene, far away, never built by hand: the first frame with an agent builds it.
    Ground(100.0f, 120.0f, -10.0f, 10.0f);
    NavMeshAgent* agent = Agent({110.0f, 0.0f, 0.0f});
    NavMeshAgent* early = Agent({105.0f, 0.0f, 0.0f});
    // Set before any mesh exists: kept until the agent is on one.
    EXPECT_TRUE(early->SetDestination({115.0f, 0.0f, 5.0f}));
    // No frame has run in this scene, so there is no mesh to stand on yet.
    EXPECT_FALSE(agent->isOnNavMesh());
    Run(kDt);
    EXPECT_TRUE(NavMesh::isBuilt());
    EXPECT_TRUE(agent->isOnNavMesh());
    NavMeshHit hit;
    // The new ground begins at x = 100, so a hit within 2 of the origin could come only from the
    // first scene's mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, hit, 2.0f));
    EXPECT_TRUE(RunUntil(6.0f, [&] { return Flat(early->transform()->position(), {115.0f, 0.0f, 5.0f}) < 0.3f; }));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndReturnsWhereItsTransformIs) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({0.0f, 0.0f, 0.0f});
    NavMeshAgent* other = Agent({0.8f, 0.0f, 0.0f}, "Other");
    Run(kDt);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Moved while outside the crowd; on return the agent must start from here and not from where
    // it left.
    agent->transform()->SetPosition({-5.0f, 0.0f, -5.0f});
    // While it is out, it does not push its neighbour away.
    const Vector3 otherAt = other->transform()->position();
    Run(0.5f);
    EXPECT_LT(Flat(other->transform()->position(), otherAt), 0.05f);

    agent->SetEnabled(true);
    // Enabling takes effect at once, with no frame in between, just as disabling did above.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Flat(agent->nextPosition(), {-5.0f, 0.0f, -5.0f}), 0.01f);
    ASSERT_TRUE(agent->SetDestination({-5.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(RunUntil(6.0f, [&] { return Flat(agent->transform()->position(), {-5.0f, 0.0f, 5.0f}) < 0.3f; }));
}

TEST_F(NavMeshAgentTest, UpdateFlagsLeaveTheTransformToTheGame) {
    Ground(-10.0f, 10.0f, -10.0f, 10.0f);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({0.0f, 0.0f, 0.0f});
    agent->updatePosition = false;
    agent->updateRotation = false;
    Run(kDt);
    // Read after one frame has placed the agent on the mesh, so any later change would come from
    // walking.
    const Vector3 start = agent->transform()->position();
    ASSERT_TRUE(agent->SetDestination({6.0f, 0.0f, 0.0f}));
    Run(1.0f);
    EXPECT_EQ(agent->transform()->position(), start);
    EXPECT_EQ(agent->transform()->rotation(), Quaternion::identity);
    // The simulated agent moves ahead while its transform stays still; nextPosition is how the
    // game can follow it.
    EXPECT_GT(agent->nextPosition().x, 1.5f);

    // With updatePosition back on, moving the transform by hand moves the agent and keeps its goal.
    agent->updatePosition = true;
    // By now the simulated position is past x = 1.5, so this shows the hand-set transform winning
    // over it. The agent then reaches (6, 0, 0) without being given the destination again.
    agent->transform()->SetPosition({-6.0f, 0.0f, 3.0f});
    Run(kDt);
    EXPECT_LT(Flat(agent->nextPosition(), {-6.0f, 0.0f, 3.0f}), 0.2f);
    EXPECT_TRUE(RunUntil(6.0f, [&] { return Flat(agent->transform()->position(), {6.0f, 0.0f, 0.0f}) < 0.3f; }));
}

}  // namespace
}  // namespace nav_test
