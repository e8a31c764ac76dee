// The frame loop's cost per component per frame, the cost of copying a template, and what one
// ParallelFor of the worker threads costs beyond its work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Jobs.h"

using namespace engine;

namespace {
// Three typical small behaviours: one moves its object, one counts down, one only reads.
class Mover : public Component {
public:
    Vector3 velocity{0.1f, 0.0f, 0.2f};
    void Update() override { transform()->SetLocalPosition(transform()->localPosition() + velocity * Time::deltaTime); }
    static void Reflect(ClassBuilder<Mover>& c) { c.Field("velocity", &Mover::velocity); }
};
class Timer : public Component {
public:
    float left = 100.0f;
    void Update() override { left -= Time::deltaTime; }
    static void Reflect(ClassBuilder<Timer>& c) { c.Field("left", &Timer::left); }
};
class Watcher : public Component {
public:
    Ref<GameObject> target;
    float seen = 0.0f;
    void LateUpdate() override {
        if (target) seen += target->transform()->localPosition().x;
    }
    static void Reflect(ClassBuilder<Watcher>& c) { c.Field("target", &Watcher::target); }
};

void RegisterAll() {
    Registry::Register<Mover>("BenchMover");
    Registry::Register<Timer>("BenchTimer");
    Registry::Register<Watcher>("BenchWatcher");
}

void FrameLoop(benchmark::State& state) {
    RegisterAll();
    World::Get().Reset();
    const int objects = static_cast<int>(state.range(0));
    GameObject* previous = nullptr;
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("o");
        go->AddComponent<Mover>();
        go->AddComponent<Timer>();
        go->AddComponent<Watcher>()->target = previous;
        previous = go;
    }
    World::Get().Frame(1.0f / 60.0f);  // starts
    for (auto _ : state) World::Get().Frame(1.0f / 60.0f);
    state.counters["ns_per_component"] = benchmark::Counter(double(state.iterations()) * objects * 3,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Get().Reset();
}
BENCHMARK(FrameLoop)->Arg(10000)->Unit(benchmark::kMillisecond);

void InstantiateTemplate(benchmark::State& state) {
    RegisterAll();
    World::Get().Reset();
    ObjectStore templates;
    GameObject* root = GameObject::Create("Unit", templates);
    std::vector<GameObject*> nodes{root};
    for (int i = 1; i < 20; ++i) {
        GameObject* n = GameObject::Create("Part" + std::to_string(i), templates);
        n->transform()->SetParent(nodes[static_cast<std::size_t>(i - 1) / 2]->transform(), false);
        n->AddComponent<Mover>();
        n->AddComponent<Watcher>()->target = root;
        nodes.push_back(n);
    }
    int made = 0;
    for (auto _ : state) {
        GameObject* copy = Instantiate(root, Vector3(1, 0, 0), Quaternion::identity);
        benchmark::DoNotOptimize(copy);
        Destroy(copy);
        if (++made % 256 == 0) World::Get().Frame(0.0f);  // let the end of frame remove them
    }
    World::Get().Reset();
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// ParallelForCall/T/asleep: one ParallelFor of 451 near-empty items in ranges of 16 (the shape of a crowd phase at
// 2 × 200 units) on T threads (0: every hardware thread), back to back, so that the workers are still
// spinning from the last call, or after 2 ms without calls, when they sleep and the call wakes them.
// What is timed is the handing out, the wake-up and the wait for the last range.
void ParallelForCall(benchmark::State& state) {
    engine::Jobs::SetThreadCount(static_cast<int>(state.range(0)));
    const bool asleep = state.range(1) != 0;
    std::vector<int> out(451);
    auto fn = [&](int begin, int end, int) {
        for (int i = begin; i < end; ++i) out[static_cast<std::size_t>(i)] += i;
    };
    engine::Jobs::ParallelFor(451, 16, fn);  // the workers start
    for (auto _ : state) {
        if (asleep) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
        }
        engine::Jobs::ParallelFor(451, 16, fn);
    }
    benchmark::DoNotOptimize(out.data());
    state.counters["threads"] = engine::Jobs::threadCount();
    engine::Jobs::SetThreadCount(0);
}
BENCHMARK(ParallelForCall)->Args({1, 0})->Args({0, 0})->Args({0, 1})->UseRealTime()->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
