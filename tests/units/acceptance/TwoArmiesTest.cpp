// "Two armies set down by hand fight to the end": thirty player units of mixed kinds against thirty
// enemy units on the test field (ground, rocks, barricades with cover points, a navigation mesh), both
// sides ordered to attack, everything from the shipped templates and the real behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "battle/campaign/Manager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Jobs.h"
#include "engine/core/World.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavSystem.h"
#include "model/GameModel.h"
#include "tests/units/acceptance/BattleField.h"

namespace {

using kestrune::GameModel;
using kestrune::Manager;
using kestrune::UnitType;
using kestrune::acceptance::BattleField;

constexpr float kMaxBattleSeconds = 180.0f;

// Melee of every weight, archers and riflemen that take cover, two grenadiers, a summoning wizard.
const std::vector<UnitType> kPlayerArmy = {
    UnitType::Knight,       UnitType::Knight,        UnitType::Knight,        UnitType::Knight,
    UnitType::Knight,       UnitType::Knight,        UnitType::ShieldKnight,  UnitType::ShieldKnight,
    UnitType::ShieldKnight, UnitType::UnarmedKnight, UnitType::UnarmedKnight, UnitType::Goblin,
    UnitType::Goblin,       UnitType::Giant,         UnitType::Giant,         UnitType::Cavalry,
    UnitType::Cavalry,      UnitType::Bot,           UnitType::Wizard,        UnitType::Archer,
    UnitType::Archer,       UnitType::Archer,        UnitType::Archer,        UnitType::Archer,
    UnitType::Rifleman,     UnitType::Rifleman,      UnitType::Rifleman,      UnitType::Rifleman,
    UnitType::ArmyM4,       UnitType::VexlorAK47,
};

// Zombies of every tier and size, a spinning-blade zombie, suicide wasps, riflemen and an energy-ball caster.
const std::vector<UnitType> kEnemyArmy = {
    UnitType::Zombie0,
    UnitType::Zombie1,
    UnitType::Zombie2,
    UnitType::Zombie3,
    UnitType::Zombie4,
    UnitType::MuscleZombie,
    UnitType::MuscleZombieArmored,
    UnitType::ZombieTauren,
    UnitType::ZombieMutant,
    UnitType::LandShark,
    UnitType::ZombieA1,
    UnitType::ZombieA2,
    UnitType::ZombieB1,
    UnitType::ZombieB2,
    UnitType::ZombieC1,
    UnitType::ZombieC2,
    UnitType::ZombieDog,
    UnitType::ZombieDog,
    UnitType::ZombieDog,
    UnitType::GiantZombie,
    UnitType::GiantZombie,
    UnitType::ZombieBarbarian,
    UnitType::ZombieBarbarian,
    UnitType::SpikyZombie,
    UnitType::SpikyZombie,
    UnitType::ZombieWasp,
    UnitType::ZombieWasp,
    UnitType::DarkSoldier,
    UnitType::DarkSoldier,
    UnitType::IceCircleEnemy,
};

struct Outcome {
    float seconds = 0;
    std::size_t players = 0, enemies = 0;
    int enemiesKilled = 0, enemyDeaths = 0, enemiesSeen = 0, orphans = 0;
    std::uint64_t hash = 0;
};

Outcome Fight(std::uint32_t seed) {
    BattleField field;
    EXPECT_TRUE(field.Open(seed));
    // The player's block west of the field's middle, the enemy's east, 80 apart: out of every range,
    // and the southern rows start below z 8, where far targets send units round by z 20.
    field.PlaceArmy(false, kPlayerArmy, engine::Vector3(-40, 0, 4), 5, 3.2f);
    field.PlaceArmy(true, kEnemyArmy, engine::Vector3(40, 0, 4), 5, 3.2f);
    EXPECT_EQ(GameModel::PlayerTroops.size(), kPlayerArmy.size());
    EXPECT_EQ(GameModel::PlayerTargets.size(), kEnemyArmy.size());
    field.OrderBothSidesToAttack();

    Outcome o;
    o.seconds = field.RunToEnd(kMaxBattleSeconds);
    o.players = GameModel::PlayerTroops.size();
    o.enemies = GameModel::PlayerTargets.size();
    o.enemiesKilled = Manager::enemiesKilled;
    o.enemyDeaths = field.enemyDeaths();
    o.enemiesSeen = field.enemiesSeen();
    o.orphans = field.orphans();
    o.hash = BattleField::StateHash(field.frames());
    // The field's four barricades registered their cover points, and stay listed for the battle.
    EXPECT_EQ(GameModel::CrouchCovers.size(), 4u);
    return o;
}

class TwoArmiesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BattleField::Prepare(); }
    void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(TwoArmiesTest, FightToTheEndAndReplayTheSameWay) {
    const Outcome first = Fight(20261230u);
    std::printf("battle: %.2f s, %zu player units and %zu enemy units left, %d of %d enemies killed, state %016llx\n",
                first.seconds, first.players, first.enemies, first.enemiesKilled, first.enemiesSeen,
                static_cast<unsigned long long>(first.hash));
    EXPECT_LT(first.seconds, kMaxBattleSeconds);
    EXPECT_TRUE(first.players == 0 || first.enemies == 0);
    // Every death went through Death: no list kept a unit that was gone, and each enemy that left the
    // lists was counted once.
    EXPECT_EQ(first.orphans, 0);
    EXPECT_GE(first.enemiesSeen, static_cast<int>(kEnemyArmy.size()));
    EXPECT_EQ(first.enemiesKilled, first.enemyDeaths);
    EXPECT_GT(first.enemiesKilled, 0);

    const Outcome again = Fight(20261230u);
    EXPECT_EQ(again.hash, first.hash);
    EXPECT_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.players, first.players);
    EXPECT_EQ(again.enemies, first.enemies);
}

// The crowd's worker threads change nothing: the same battle, to the same end, on 1, 2 and 4 threads
// and on every hardware thread of the machine, with the crowd split into ranges of 4 agents so that
// every thread has work, and the units' poses and moves written on the threads too.
TEST_F(TwoArmiesTest, SameBattleForAnyNumberOfThreads) {
    const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int defaultRange = engine::Crowd::minAgentsPerRange;
    const int defaultPoses = engine::AnimationSystem::minParallelPoses;
    const int defaultAgents = engine::NavSystem::minParallelAgents;
    engine::Crowd::minAgentsPerRange = 4;
    engine::AnimationSystem::minParallelPoses = 2;
    engine::NavSystem::minParallelAgents = 2;
    std::vector<Outcome> runs;
    for (int threads : {1, 2, 4, hardware}) {
        engine::Jobs::SetThreadCount(threads);
        runs.push_back(Fight(20261230u));
        engine::World::Get().Reset();
    }
    engine::Crowd::minAgentsPerRange = defaultRange;
    engine::AnimationSystem::minParallelPoses = defaultPoses;
    engine::NavSystem::minParallelAgents = defaultAgents;
    engine::Jobs::SetThreadCount(0);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].hash, runs[0].hash) << "run " << i;
        EXPECT_EQ(runs[i].seconds, runs[0].seconds) << "run " << i;
    }
}

}  // namespace
