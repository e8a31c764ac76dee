// Whole level-flow battles of the "Game" scene, run by the engine's headless driver: the player's army
// (20 mixed units) is set down at half a second, play is pressed by scripted input at one second, and the
// run goes on for 60 simulated seconds at 1/60 s per frame — through the enemy army of the level, its
// reinforcement waves, the end of the battle and the reload that follows. "sim_s_per_wall_s" is simulated
// seconds per wall-clock second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/flow/GameController.h"
#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "model/GameModel.h"
#include "model/ResourceSpawner.h"
#include "model/UnitsRegistry.h"

namespace {

using kestrune::UnitType;

// Sets the player's army down once, in the first battle scene of the run.
class Deployer : public engine::Subsystem {
public:
    bool placed = false;
    void BeginFrame() override {
        if (placed || !kestrune::GameController::Instance || engine::Time::unscaledTime < 0.5f) return;
        placed = true;
        const UnitType mix[] = {UnitType::Knight, UnitType::Archer, UnitType::Rifleman, UnitType::Giant,
                                UnitType::ShieldKnight};
        for (int i = 0; i < 20; ++i) {
            const kestrune::UnitInfo* info = kestrune::UnitsRegistry::Find(mix[i % 5]);
            if (!info) continue;
            engine::Vector3 at(-540.0f - 3.0f * static_cast<float>(i / 5), 0.0f,
                               4.0f + 4.0f * static_cast<float>(i % 5));
            engine::GameObject* unit =
                kestrune::ResourceSpawner::Spawn(info->TemplatePath(), at, engine::Quaternion::Euler(0, 90, 0));
            if (unit) kestrune::GameModel::AddPlayerTroop(unit->transform(), info->IsStrong(), info->IsHuman());
        }
    }
};

void LevelFlowBattle(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("kestrune_bench_flow_" + std::to_string(::getpid()) + ".jsonl");
    std::ofstream(script) << "{\"t\": 1.0, \"click\": \"PlayButton\"}\n";
    const double simulated = 60.0;
    double wall = 0.0;
    for (auto _ : state) {
        Deployer deployer;
        engine::World::Get().AddSubsystem(&deployer, -2000);
        engine::app::RunOptions o;
        o.headless = true;
        o.dt = 1.0f / 60.0f;
        o.seconds = simulated;
        o.scene = "Game";
        o.seed = 5;
        o.prefsMemory = true;
        o.prefs = {{"LEVEL", std::to_string(level)}};
        o.inputFile = script.string();
        o.contentDir = KESTRUNE_CONTENT_DIR;
        o.registerGameClasses = [] {
            engine::app::RegisterEngineModules();
            kestrune::RegisterGameClasses();
        };
        auto sink = engine::Debug::SetSink([](engine::LogType, std::string_view) {});  // keep the log quiet
        auto start = std::chrono::steady_clock::now();
        engine::app::Run(o);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Debug::SetSink(sink);
        engine::World::Get().RemoveSubsystem(&deployer);
        kestrune::GameModel::ResetProcessState();
    }
    std::filesystem::remove(script);
    state.counters["sim_s_per_wall_s"] = simulated * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(LevelFlowBattle)->Arg(1)->Arg(24)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
