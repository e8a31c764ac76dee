// Navigation costs on a battle field of the game's size (700 × 60, x from -520 to 180, z from -10 to 50)
// with 60 carving rocks: building the mesh, rebuilding the tiles under a moving obstacle, and crowds of
// agents chasing goals that move (each agent re-targets every half second, spread over the frames, as
// units do when they re-decide).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

constexpr float kMinX = -520.0f, kMaxX = 180.0f, kMinZ = -10.0f, kMaxZ = 50.0f;
constexpr float kDt = 1.0f / 30.0f;

NavMeshGeometry Field() {
    NavMeshGeometry g;
    g.AddBox({(kMinX + kMaxX) * 0.5f, -0.5f, (kMinZ + kMaxZ) * 0.5f}, {kMaxX - kMinX, 1.0f, kMaxZ - kMinZ});
    return g;
}

std::vector<NavMeshObstacle*> Rocks(std::mt19937& rng, int count) {
    std::uniform_real_distribution<float> x(kMinX + 10.0f, kMaxX - 10.0f), z(kMinZ + 5.0f, kMaxZ - 5.0f);
    std::vector<NavMeshObstacle*> out;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Rock");
        go->transform()->SetPosition({x(rng), 1.0f, z(rng)});
        go->transform()->SetEulerAngles({0.0f, static_cast<float>(i * 37 % 90), 0.0f});
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->carving = true;
        o->size = Vector3(3.0f, 2.0f, 3.0f);
        out.push_back(o);
    }
    return out;
}

void BM_BuildBattleField(benchmark::State& state) {
    World::Get().Reset();
    std::mt19937 rng(7);
    Rocks(rng, 60);
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(Field()));
    state.counters["tiles"] = NavSystem::Get().tileCount();
    World::Get().Reset();
    NavMesh::Clear();
}
BENCHMARK(BM_BuildBattleField)->Unit(benchmark::kMillisecond);

void BM_MovingObstacleRebuild(benchmark::State& state) {
    World::Get().Reset();
    std::mt19937 rng(7);
    Rocks(rng, 60);
    NavMesh::Build(Field());
    World::Get().Frame(kDt);
    NavMeshObstacle* mover = Rocks(rng, 1).front();
    float x = -200.0f;
    for (auto _ : state) {
        // Farther than the move threshold every frame: the tiles under the old and new spot rebuild.
        x += 0.5f;
        if (x > 100.0f) x = -200.0f;
        mover->transform()->SetPosition({x, 1.0f, 20.0f});
        World::Get().Frame(kDt);
    }
    World::Get().Reset();
    NavMesh::Clear();
}
BENCHMARK(BM_MovingObstacleRebuild)->Unit(benchmark::kMillisecond);

void BM_CrowdChasingMovingGoals(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World::Get().Reset();
    std::mt19937 rng(11);
    Rocks(rng, 60);
    NavMesh::Build(Field());
    std::uniform_real_distribution<float> x(kMinX + 2.0f, kMaxX - 2.0f), z(kMinZ + 2.0f, kMaxZ - 2.0f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Unit");
        go->transform()->SetPosition({x(rng), 0.0f, z(rng)});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    // Eight goals sweep along the field at up to 3.4 units/s (a running unit); agent i chases goal i % 8
    // and re-targets every 15 frames.
    constexpr int kGoals = 8, kRetargetFrames = 15;
    auto goal = [](int g, float t) {
        float s = 0.5f + 0.5f * std::sin(t * 0.01f + static_cast<float>(g));
        return Vector3(kMinX + 10.0f + s * (kMaxX - kMinX - 20.0f), 0.0f,
                       kMinZ + 5.0f + static_cast<float>(g) * (kMaxZ - kMinZ - 10.0f) / (kGoals - 1));
    };
    int frame = 0;
    auto step = [&] {
        const float t = static_cast<float>(frame) * kDt;
        for (int i = frame % kRetargetFrames; i < n; i += kRetargetFrames)
            agents[i]->SetDestination(goal(i % kGoals, t));
        World::Get().Frame(kDt);
        ++frame;
    };
    for (int i = 0; i < 90; ++i) step();  // warm up: every agent has asked and is on its way
    for (auto _ : state) step();
    int moving = 0;
    for (auto* a : agents) moving += a->velocity().magnitude() > 0.5f;
    state.counters["agents"] = n;
    state.counters["moving"] = moving;
    state.counters["queued"] = NavSystem::Get().queuedRequests();
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Get().Reset();
    NavMesh::Clear();
}
BENCHMARK(BM_CrowdChasingMovingGoals)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
