// Headless battles from the shipped unit templates, and the two searches every unit runs at each
// decision (nearest foe, nearest cover) against a bare linear scan over the same lists.
//
// Battle/N: N player units against N enemy units (the mixed armies of the acceptance test, repeated),
// both ordered to attack; after a warm-up in which the armies march at each other, each iteration is one
// simulated frame of 1/60 s. "per_unit" is the wall time of a frame divided by the units alive at the
// start of the measurement. 2 × 100 and 2 × 200 stand on the test field (the game's own scale: an
// enemy spawner stops at 190); 2 × 2,000 on a plain 400 × 160 ground with 16 barricades.
//
// Search/N: a unit's FindNearestTarget over a side list of N live foes (through the list's spatial
// index), beside ScanNearestTarget/N, the plain walk of the same list that the index must agree with,
// and FindNearestCover over the covers of the field.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Jobs.h"
#include "engine/core/World.h"
#include "model/GameModel.h"
#include "tests/units/acceptance/BattleField.h"
#include "units/character/Character.h"

using kestrune::GameModel;
using kestrune::UnitType;
using kestrune::acceptance::BattleField;

namespace {

const std::vector<UnitType> kPlayerMix = {
    UnitType::Knight,   UnitType::Knight,  UnitType::ShieldKnight, UnitType::UnarmedKnight, UnitType::Goblin,
    UnitType::Giant,    UnitType::Cavalry, UnitType::Archer,       UnitType::Archer,        UnitType::Rifleman,
    UnitType::Rifleman, UnitType::ArmyM4,  UnitType::Knight,       UnitType::Bot,           UnitType::Wizard,
};
const std::vector<UnitType> kEnemyMix = {
    UnitType::Zombie0,     UnitType::Zombie1,    UnitType::Zombie2,        UnitType::ZombieA1,
    UnitType::ZombieB2,    UnitType::ZombieC3,   UnitType::ZombieDog,      UnitType::GiantZombie,
    UnitType::SpikyZombie, UnitType::ZombieWasp, UnitType::DarkSoldier,    UnitType::ZombieBarbarian,
    UnitType::Zombie3,     UnitType::Zombie4,    UnitType::IceCircleEnemy,
};

std::vector<UnitType> Repeat(const std::vector<UnitType>& mix, int n) {
    std::vector<UnitType> out;
    for (int i = 0; i < n; ++i) out.push_back(mix[static_cast<std::size_t>(i) % mix.size()]);
    return out;
}

// Sets down n against n and orders the attack. Large battles get a ground of their own.
void SetDown(BattleField& field, int n) {
    // The units' own debug lines ("CheckStartPos Death", ...) would drown the figures.
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    const bool large = n > 200;
    const bool huge = n > 2000;
    field.Open(7u, large ? engine::Vector2(huge ? 640.0f : 400.0f, 160) : engine::Vector2(), large ? 16 : 0);
    const int columns = huge ? 80 : large ? 40 : 10;
    const float spacing = large ? 2.5f : 2.6f;
    const float half = large ? 40.0f : 30.0f;
    const float z = large ? -70.0f : 0.0f;
    field.PlaceArmy(false, Repeat(kPlayerMix, n), engine::Vector3(-half, 0, z), columns, spacing);
    field.PlaceArmy(true, Repeat(kEnemyMix, n), engine::Vector3(half, 0, z), columns, spacing);
    field.OrderBothSidesToAttack();
}

// Battle/N/T: T worker threads for the crowd (1 is the serial run; 0 the machine's hardware threads).
// The warm-up runs 7 s of game time: the armies march, and the start-position check, whose last test
// falls 6 s after the units start, has made its deaths; the frames measured are the battle's steady
// march and first contact.
void Battle(benchmark::State& state) {
    BattleField::Prepare();
    const int n = static_cast<int>(state.range(0));
    engine::Jobs::SetThreadCount(static_cast<int>(state.range(1)));
    BattleField field;
    SetDown(field, n);
    const int warmUp = 420;
    for (int i = 0; i < warmUp; ++i) field.Step();
    const double units = static_cast<double>(GameModel::PlayerTroops.size() + GameModel::PlayerTargets.size());
    // The world alone: the field's own list bookkeeping is for the acceptance test.
    for (auto _ : state) engine::World::Get().Frame(BattleField::kFrameTime);
    state.counters["units"] = units;
    state.counters["threads"] = engine::Jobs::threadCount();
    state.counters["per_unit"] = benchmark::Counter(units * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::World::Get().Reset();
    engine::Jobs::SetThreadCount(0);
}
BENCHMARK(Battle)->Args({100, 1})->Args({100, 0})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Battle)->Args({200, 4})->Args({200, 8})->Args({2000, 4})->Args({2000, 8})->Iterations(60)->Unit(
    benchmark::kMillisecond);
BENCHMARK(Battle)->Args({200, 1})->Args({200, 0})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Battle)->Args({2000, 1})->Args({2000, 0})->Iterations(60)->Unit(benchmark::kMillisecond);

// The searches, on a battle set down and started (every unit placed, covers registered).
struct SearchField {
    BattleField field;
    std::vector<kestrune::Character*> searchers;
    explicit SearchField(int n) {
        BattleField::Prepare();
        SetDown(field, n);
        for (int i = 0; i < 10; ++i) field.Step();  // covers register 0.1 s after they start
        for (auto& ref : GameModel::EnemyTargets)
            if (ref.get())
                if (auto* c = ref.get()->GetComponent<kestrune::Character>()) searchers.push_back(c);
    }
    ~SearchField() { engine::World::Get().Reset(); }
};

void FindNearestTarget(benchmark::State& state) {
    SearchField f(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        f.searchers[i++ % f.searchers.size()]->FindNearestTarget();
        benchmark::ClobberMemory();
    }
    state.counters["foes"] = static_cast<double>(GameModel::EnemyTargets.size());
}

void FindNearestCover(benchmark::State& state) {
    SearchField f(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        f.searchers[i++ % f.searchers.size()]->FindNearestCover();
        benchmark::ClobberMemory();
    }
    state.counters["covers"] = static_cast<double>(GameModel::CrouchCovers.size());
}

void ScanNearestTarget(benchmark::State& state) {
    SearchField f(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        kestrune::Character* c = f.searchers[i++ % f.searchers.size()];
        benchmark::DoNotOptimize(kestrune::ScanNearest(GameModel::EnemyTargets, c->transform()->position(),
                                                       c->currentTarget.get(),
                                                       kestrune::Character::kKeepTargetDistance));
    }
    state.counters["foes"] = static_cast<double>(GameModel::EnemyTargets.size());
}

BENCHMARK(FindNearestTarget)->Arg(200)->Arg(2000)->Arg(4000);
BENCHMARK(ScanNearestTarget)->Arg(200)->Arg(2000)->Arg(4000);
BENCHMARK(FindNearestCover)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
