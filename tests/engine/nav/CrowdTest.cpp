// The crowd on its own, over a mesh built by the navigation service: agents walk their corridors to the
// end and halt, their targets move and reset through the crowd's operations, the same update gives the
// same bits on any number of threads, and the avoidance quality an agent asks for is the one it gets.
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/nav/Crowd.h"
#include "tests/engine/nav/NavTestScene.h"

namespace nav_test {

class CrowdTest : public NavScene {
protected:
    void SetUp() override {
        NavScene::SetUp();
        Ground(-60, 60, -60, 60);
        ASSERT_TRUE(NavMesh::Build());
        Fresh();
    }
    void Fresh() {
        crowd = std::make_unique<Crowd>();
        ASSERT_TRUE(crowd->Init(NavSystem::Get().mesh(), NavSystem::Get().filter(), NavSystem::kMaxAgentRadius));
    }
    // The sampler's pattern for one quality (the navigation service's weights).
    static dtObstacleAvoidanceParams Pattern(unsigned char divs, unsigned char rings, unsigned char depth) {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = divs;
        p.adaptiveRings = rings;
        p.adaptiveDepth = depth;
        return p;
    }
    const int kDefaultRange = Crowd::minAgentsPerRange;
    void TearDown() override {
        Jobs::SetThreadCount(0);
        Crowd::minAgentsPerRange = kDefaultRange;
        NavScene::TearDown();
    }

    int Add(const Vector3& at, int quality = 3) {
        CrowdAgentParams p;
        p.avoidanceQuality = quality;
        return crowd->AddAgent(&at.x, nullptr, p);
    }
    bool Send(int agent, const Vector3& to) {
        Vector3 snapped;
        const std::uint32_t ref = NavSystem::Get().FindNearest(to, NavSystem::kDestinationExtents, snapped);
        return ref && crowd->SearchPath(agent, ref, &snapped.x);
    }
    Vector3 Pos(int agent) const {
        const float* p = crowd->agent(agent)->npos;
        return {p[0], p[1], p[2]};
    }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) crowd->Update(kDt);
    }

    // Two blocks of 10 × 15 agents, 30 apart, each agent sent to the other block's side.
    void Armies(int quality) {
        for (int i = 0; i < 300; ++i) {
            const bool west = i < 150;
            const float row = static_cast<float>((i % 150) / 10), column = static_cast<float>(i % 10);
            const int a =
                Add(Vector3((west ? -15.0f : 15.0f) + (west ? -1.0f : 1.0f) * column * 1.2f, 0, -9.0f + row * 1.2f),
                    quality);
            ASSERT_TRUE(Send(a, Vector3(west ? 25.0f : -25.0f, 0, -9.0f + row * 1.2f)));
        }
    }

    // Every agent's position and velocity, as bytes.
    std::vector<float> State() const {
        std::vector<float> s;
        for (int i = 0; i < crowd->agentCount(); ++i) {
            const CrowdAgent* a = crowd->agent(i);
            s.insert(s.end(), a->npos, a->npos + 3);
            s.insert(s.end(), a->vel, a->vel + 3);
        }
        return s;
    }

    std::unique_ptr<Crowd> crowd;
};

TEST_F(CrowdTest, AgentWalksItsCorridorToTheEndAndHaltsWhenItsTargetIsReset) {
    const int a = Add(Vector3(-20, 0, 0));
    ASSERT_GE(a, 0);
    EXPECT_EQ(crowd->agent(a)->state, CrowdAgentState::Walking);
    ASSERT_TRUE(Send(a, Vector3(20, 0, 5)));
    EXPECT_EQ(crowd->agent(a)->targetState, CrowdTarget::Valid);
    Run(30 * 20);
    EXPECT_LT(Vector3::Distance(Pos(a), Vector3(20, 0, 5)), 0.5f);

    // The end slides to a point nearby without a new search; a reset target halts the agent.
    const Vector3 nearby(21, 0, 6);
    EXPECT_TRUE(crowd->MoveTarget(a, &nearby.x));
    Run(30 * 3);
    EXPECT_LT(Vector3::Distance(Pos(a), nearby), 0.5f);
    const Vector3 far(-20, 0, -20);
    ASSERT_TRUE(Send(a, far));
    Run(30);
    crowd->ResetMoveTarget(a);
    EXPECT_EQ(crowd->agent(a)->targetState, CrowdTarget::None);
    Run(30 * 2);
    const Vector3 stopped = Pos(a);
    Run(30);
    EXPECT_LT(Vector3::Distance(Pos(a), stopped), 1e-3f);
}

TEST_F(CrowdTest, SameStepsForAnyNumberOfThreads) {
    Crowd::minAgentsPerRange = 8;  // 300 agents in many ranges
    std::vector<float> first;
    for (int threads : {1, 2, 5, 0}) {
        Fresh();
        Jobs::SetThreadCount(threads);
        Armies(3);
        Run(150);
        const std::vector<float> state = State();
        if (first.empty()) {
            first = state;
            // The blocks have met in the middle: there was avoidance to do.
            EXPECT_GT(Pos(0).x, -5.0f);
            continue;
        }
        ASSERT_EQ(state.size(), first.size());
        EXPECT_EQ(std::memcmp(state.data(), first.data(), state.size() * sizeof(float)), 0) << threads << " threads";
    }
}

TEST_F(CrowdTest, EachAgentAvoidsWithTheQualityItAsksFor) {
    // Quality 0 samples a coarse pattern, quality 3 a fine one; `same` gives quality 3 the coarse one.
    auto runWith = [&](int quality, bool same) {
        Fresh();
        crowd->SetAvoidanceParams(0, Pattern(5, 2, 1));
        crowd->SetAvoidanceParams(3, same ? Pattern(5, 2, 1) : Pattern(7, 3, 3));
        Armies(quality);
        Run(90);
        return State();
    };
    const std::vector<float> low = runWith(0, false);
    EXPECT_NE(runWith(3, false), low);
    EXPECT_EQ(runWith(3, true), low);
}

}  // namespace nav_test
