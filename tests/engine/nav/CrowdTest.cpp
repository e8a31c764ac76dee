// The crowd on its own, over a mesh built by the navigation service: agents walk their corridors to the
// end and halt, their targets move and reset through the crowd's operations, agents on collision courses
// and agents sent to one point keep apart, the same update gives the same bits on any number of
// threads, and the avoidance quality an agent asks for is the one it gets.
#include <algorithm>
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
        ASSERT_TRUE(crowd->Init(NavSystem::Get().mesh(), NavSystem::Get().filter()));
    }
    const int kDefaultRange = Crowd::minAgentsPerRange;
    void TearDown() override {
        Jobs::SetThreadCount(0);
        Crowd::minAgentsPerRange = kDefaultRange;
        NavScene::TearDown();
    }

    int Add(const Vector3& at, int quality = 3, float radius = 0.5f) {
        CrowdAgentParams p;
        p.avoidanceQuality = quality;
        p.radius = radius;
        return crowd->AddAgent(&at.x, nullptr, p);
    }
    bool Send(int agent, const Vector3& to) {
        Vector3 snapped;
        const std::uint32_t ref = NavSystem::Get().FindNearest(to, NavSystem::kDestinationExtents, snapped);
        return ref && crowd->SearchPath(agent, ref, &snapped.x);
    }
    Vector3 Pos(int agent) const {
        const float* p = crowd->agent(agent)->position;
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
            s.insert(s.end(), a->position, a->position + 3);
            s.insert(s.end(), a->velocity, a->velocity + 3);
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
    // Quality 0 weighs few neighbours over a short horizon, quality 3 more over a longer one; `same`
    // gives quality 3 what quality 0 has.
    auto runWith = [&](int quality, bool same) {
        Fresh();
        crowd->SetAvoidance(0, {4, 1.0f});
        crowd->SetAvoidance(3, same ? CrowdAvoidance{4, 1.0f} : CrowdAvoidance{10, 2.0f});
        Armies(quality);
        Run(90);
        return State();
    };
    const std::vector<float> low = runWith(0, false);
    EXPECT_NE(runWith(3, false), low);
    EXPECT_EQ(runWith(3, true), low);
}

TEST_F(CrowdTest, AgentsOnCollisionCoursesPassWithoutTouching) {
    struct Case {
        const char* name;
        std::vector<Vector3> from, to;
        float radius;
    };
    const std::vector<Case> cases = {
        {"head on", {{-10, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {-10, 0, 0}}, 0.5f},
        {"head on, slightly off line", {{-10, 0, 0.1f}, {10, 0, -0.1f}}, {{10, 0, 0.1f}, {-10, 0, -0.1f}}, 0.5f},
        {"crossing", {{-10, 0, 0}, {0, 0, -10}}, {{10, 0, 0}, {0, 0, 10}}, 0.5f},
        {"four swapping corners",
         {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}},
         {{8, 0, 8}, {-8, 0, 8}, {-8, 0, -8}, {8, 0, -8}},
         1.0f},
        {"overtaking a slower one's path at rest", {{-10, 0, 0}, {0, 0, 0}}, {{10, 0, 0}, {0, 0, 0}}, 0.5f},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<int> ids;
        for (std::size_t i = 0; i < c.from.size(); ++i) {
            ids.push_back(Add(c.from[i], 3, c.radius));
            ASSERT_TRUE(Send(ids.back(), c.to[i])) << c.name;
        }
        float closest = 1e9f;
        for (int step = 0; step < 30 * 15; ++step) {
            Run(1);
            for (std::size_t i = 0; i < ids.size(); ++i)
                for (std::size_t j = i + 1; j < ids.size(); ++j)
                    closest = std::min(closest, Vector3::Distance(Pos(ids[i]), Pos(ids[j])));
        }
        EXPECT_GT(closest, 2.0f * c.radius * 0.95f) << c.name;
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_LT(Vector3::Distance(Pos(ids[i]), c.to[i]), 0.6f + (i == 1 && c.to[1] == c.from[1] ? 1.5f : 0.0f))
                << c.name << ", agent " << i;
    }
}

TEST_F(CrowdTest, ManyAgentsSentToOnePointSurroundItWithoutPilingUp) {
    // Forty agents on a ring of 15, all sent to its centre.
    constexpr int kCount = 40;
    std::vector<int> ids;
    for (int i = 0; i < kCount; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCount;
        ids.push_back(Add(Vector3(15.0f * std::cos(a), 0, 15.0f * std::sin(a))));
        ASSERT_TRUE(Send(ids.back(), Vector3(0, 0, 0)));
    }
    Run(30 * 20);
    float closest = 1e9f, farthest = 0.0f;
    int quadrant[4] = {};
    for (int i = 0; i < kCount; ++i) {
        const Vector3 p = Pos(ids[static_cast<std::size_t>(i)]);
        farthest = std::max(farthest, p.magnitude());
        quadrant[(p.x >= 0 ? 1 : 0) + (p.z >= 0 ? 2 : 0)]++;
        for (int j = i + 1; j < kCount; ++j)
            closest = std::min(closest, Vector3::Distance(p, Pos(ids[static_cast<std::size_t>(j)])));
    }
    // Packed round the point (forty discs of radius 0.5 fill a disc of about 3.5), not on it.
    EXPECT_GT(closest, 0.9f);
    EXPECT_LT(farthest, 8.0f);
    for (int q = 0; q < 4; ++q) EXPECT_GE(quadrant[q], 5) << "quadrant " << q;
}

}  // namespace nav_test
