// Cost of the physics service in battle-like scenes, per frame of one 0.02 s physics step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Module.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts trigger entries so that the callbacks do real work.
class HitCounter : public Component {
public:
    static inline long hits = 0;
    void OnTriggerEnter(Collider*) override { ++hits; }
};

struct Battle {
    std::vector<Rigidbody*> arrows;
    std::vector<Vector3> starts;
};

// 200 kinematic unit capsules in a 20 x 10 block; a ground box; `arrowCount` arrows (dynamic bodies with
// a small trigger sphere) launched in volleys over and into the crowd.
Battle MakeBattle(int arrowCount) {
    World::Get().Reset();
    RegisterPhysicsModule();
    Battle b;
    auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
    ground->size = {400, 1, 100};
    ground->transform()->SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 200; ++i) {
        GameObject* unit = GameObject::Create("unit");
        unit->transform()->SetPosition({static_cast<float>(i % 20) * 1.5f, 1.0f, static_cast<float>(i / 20) * 1.5f});
        unit->AddComponent<CapsuleCollider>();
        unit->AddComponent<Rigidbody>()->isKinematic = true;
    }
    for (int i = 0; i < arrowCount; ++i) {
        GameObject* arrow = GameObject::Create("arrow");
        const Vector3 start(-40.0f + static_cast<float>(i % 25) * 0.8f, 2.0f + static_cast<float>(i / 25) * 0.4f,
                            static_cast<float>(i % 10) * 1.5f);
        arrow->transform()->SetPosition(start);
        auto* tip = arrow->AddComponent<SphereCollider>();
        tip->radius = 0.1f;
        tip->isTrigger = true;
        arrow->AddComponent<HitCounter>();
        auto* rb = arrow->AddComponent<Rigidbody>();
        rb->mass = 0.1f;
        b.arrows.push_back(rb);
        b.starts.push_back(start);
    }
    return b;
}

void Launch(Battle& b) {
    for (std::size_t i = 0; i < b.arrows.size(); ++i) {
        b.arrows[i]->transform()->SetPosition(b.starts[i]);
        b.arrows[i]->SetVelocity({22.0f + static_cast<float>(i % 7), 6.0f + static_cast<float>(i % 5), 0.0f});
    }
}

void BM_ArrowsOverCrowd(benchmark::State& state) {
    Battle b = MakeBattle(static_cast<int>(state.range(0)));
    Launch(b);
    World::Get().Frame(Time::fixedDeltaTime);
    int frame = 0;
    HitCounter::hits = 0;
    for (auto _ : state) {
        // A volley flies about 1.6 s; then it is shot again.
        if (++frame % 80 == 0) Launch(b);
        World::Get().Frame(Time::fixedDeltaTime);
    }
    state.counters["trigger_enters_per_frame"] =
        benchmark::Counter(static_cast<double>(HitCounter::hits) / static_cast<double>(state.iterations()));
    World::Get().Reset();
}
BENCHMARK(BM_ArrowsOverCrowd)->Arg(500)->Unit(benchmark::kMicrosecond);

// The crowd walking (kinematic poses read from their Transforms each step), no arrows.
void BM_CrowdWalking(benchmark::State& state) {
    MakeBattle(0);
    World::Get().Frame(Time::fixedDeltaTime);
    std::vector<Transform*> units;
    for (auto* c : FindObjectsOfType<CapsuleCollider>()) units.push_back(c->transform());
    float t = 0.0f;
    for (auto _ : state) {
        t += Time::fixedDeltaTime;
        for (Transform* u : units) u->Translate(Vector3(0.03f * std::sin(t), 0, 0), Space::World);
        World::Get().Frame(Time::fixedDeltaTime);
    }
    World::Get().Reset();
}
BENCHMARK(BM_CrowdWalking)->Unit(benchmark::kMicrosecond);

// Line-of-sight tests of the units (Linecast from a unit to a point above another) in the crowd scene.
void BM_LinecastInCrowd(benchmark::State& state) {
    MakeBattle(0);
    World::Get().Frame(Time::fixedDeltaTime);
    Physics::autoSyncTransforms = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const Vector3 from(static_cast<float>(i % 20) * 1.5f, 1.5f, 0.0f);
        const Vector3 to(static_cast<float>((i * 7) % 20) * 1.5f, 6.5f, 13.5f);
        benchmark::DoNotOptimize(Physics::Linecast(from, to));
        ++i;
    }
    Physics::autoSyncTransforms = true;
    World::Get().Reset();
}
BENCHMARK(BM_LinecastInCrowd)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
