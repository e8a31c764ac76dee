// Whole battles of the "Game" scene, run in this process by the engine's headless driver with scripted
// input: the level-1 battle, a level-9 battle with reinforcement waves, play without units, the enemy
// wizard's summoning and the pause panel's quit.
//
// Until the deployment's unit buttons exist the player's units are set down by a helper (Deployer):
// the units' own templates at the placement area, registered like the deployment does.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "FlowFixture.h"
#include "battle/flow/FlowReport.h"
#include "meta/settings/HUDFPS.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"

namespace kestrune::testing {
namespace {

void RegisterEverything() {
    engine::app::RegisterEngineModules();
    RegisterGameClasses();
}

struct Placement {
    UnitType type;
    Vector3 position;
};

// Sets the player's units down once, in the first battle scene, at `at` seconds of real (unscaled)
// time; `probe` sees every frame.
class Deployer : public engine::Subsystem {
public:
    std::vector<Placement> units;
    double at = 0.5;
    std::function<void()> probe;
    bool placed = false;

    void BeginFrame() override {
        if (probe) probe();
        if (placed || units.empty() || !GameController::Instance || engine::Time::unscaledTime < at) return;
        placed = true;
        for (const Placement& p : units) {
            const UnitInfo* info = UnitsRegistry::Find(p.type);
            if (!info) continue;
            GameObject* unit =
                ResourceSpawner::Spawn(info->TemplatePath(), p.position, engine::Quaternion::Euler({0, 90, 0}));
            if (unit) GameModel::AddPlayerTroop(unit->transform(), info->IsStrong(), info->IsHuman());
        }
    }
};

// A block of units of one type, in columns of five along z, facing the enemy.
std::vector<Placement> Block(UnitType type, int count, float x) {
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            {type, Vector3(x - 3.0f * static_cast<float>(i / 5), 0, 4.0f + 4.0f * static_cast<float>(i % 5))});
    return out;
}

class Acceptance : public ::testing::Test {
protected:
    void SetUp() override {
        reportPath =
            std::filesystem::temp_directory_path() / ("kestrune_flow_report_" + std::to_string(::getpid()) + ".json");
        engine::World::Get().AddSubsystem(&deployer, -2000);
    }
    void TearDown() override {
        engine::World::Get().RemoveSubsystem(&deployer);
        std::filesystem::remove(reportPath);
        GameModel::ResetProcessState();
    }

    int Run(int level, const std::string& script, double seconds, std::uint32_t seed = 11) {
        engine::app::RunOptions o;
        o.headless = true;
        o.dt = 1.0f / 30.0f;
        o.seconds = seconds;
        o.scene = "Game";
        o.seed = seed;
        o.prefsMemory = true;
        o.prefs = {{"LEVEL", std::to_string(level)}};
        o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/" + script;
        o.reportFile = reportPath.string();
        o.contentDir = KESTRUNE_CONTENT_DIR;
        // The headless driver plays scripts on game time, and on real time while the game is paused, so a
        // paused game can still be resumed by its button.
        o.registerGameClasses = [] { RegisterEverything(); };
        AddGameReportSection();
        GameController::appStartLogged = false;
        const int code = engine::app::Run(o);
        std::ifstream in(reportPath);
        report = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(log.Contains("could not be loaded")) << "the battle scene did not load";
        if (std::getenv("KESTRUNE_FLOW_LOG"))
            for (const std::string& line : log.lines()) std::printf("%s\n", line.c_str());
        return code;
    }

    Deployer deployer;
    std::filesystem::path reportPath;
    nlohmann::json report;
    engine::LogCapture log;
};

TEST_F(Acceptance, LevelOneEndsInVictoryOrDefeatAndReloads) {
    deployer.units = Block(UnitType::Knight, 5, -540.0f);
    ASSERT_EQ(Run(1, "level1_placed.jsonl", 45.0), 0);
    ASSERT_TRUE(report.contains("game")) << report.dump();
    EXPECT_EQ(log.Count("LOG EVENT: Start App"), 1);
    EXPECT_TRUE(log.Contains("Units/Goblin")) << "the level's army spawned";
    EXPECT_GE(log.Count("LOG EVENT: Start Level"), 2) << "the scene reloaded";
    if (log.Count("LOG EVENT: Level_By10 00") == 1) {
        EXPECT_EQ(report["game"]["level"], 2);
    } else {
        EXPECT_EQ(report["game"]["level"], 1) << "neither a victory nor a defeat";
    }
    EXPECT_EQ(report["game"]["phase"], "deploy") << "the reloaded scene waits for the player";
    EXPECT_EQ(report["scene"], "Game");
}

TEST_F(Acceptance, LevelOneThroughTheDeploymentButtons) {
    RegisterEverything();
    if (!engine::Registry::Find("FormationButtonsVisuals") || !engine::Registry::Find("ButtonSelectCharacter"))
        GTEST_SKIP() << "the deployment's unit buttons and placement grid are not in the tree yet";
    ASSERT_EQ(Run(1, "level1_buttons.jsonl", 45.0), 0);
    EXPECT_EQ(report["game"]["sides"]["PlayerTroops"], 0) << "the reloaded scene starts empty";
    EXPECT_FALSE(log.Contains("Please add some units first")) << "the taps placed no unit";
    EXPECT_TRUE(log.Contains("Units/Goblin"));
    EXPECT_GE(log.Count("LOG EVENT: Start Level"), 2);
}

TEST_F(Acceptance, LevelNineWithALargeArmyMeetsAReinforcementWave) {
    deployer.units = Block(UnitType::CyberA, 8, -530.0f);
    for (const Placement& p : Block(UnitType::Knight, 10, -545.0f)) deployer.units.push_back(p);
    // Whether a wave comes when the level's army is dead is a 90 % draw of the game's random numbers:
    // this seed's battle draws a wave.
    ASSERT_EQ(Run(9, "level9_large_army.jsonl", 90.0, 12), 0);
    // The first wave comes before the battle's end (when it ended within the run).
    const auto& lines = log.lines();
    auto first = [&lines](const char* text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    };
    const std::size_t wave = first("Reinforcement wave 1:");
    ASSERT_LT(wave, lines.size()) << "no wave came";
    EXPECT_LT(wave, first("LOG EVENT: Level_By10"));
    EXPECT_LT(first("Units/"), wave) << "the level's army came first";
}

// As many knights as the level's start gold buys win it, at the first level of the game and at the
// levels where the enemy's army grows: either the level flow sees the last enemy dead (the stored level
// rises) or, after reinforcement waves, the campaign manager's objective is met first (the location is
// completed). Neither happens after a defeat.
TEST_F(Acceptance, AFullKnightArmyWinsItsLevel) {
    constexpr int kKnightCost = 10;  // the deployment's price (content/Game/Deployment.json)
    for (int level : {1, 3, 5, 8, 10}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        deployer.placed = false;
        deployer.units = Block(UnitType::Knight, GameModel::StartGold(level) / kKnightCost, -540.0f);
        log.Clear();
        ASSERT_EQ(Run(level, "level1_placed.jsonl", 300.0), 0);
        ASSERT_TRUE(report.contains("game")) << report.dump();
        const bool levelWon = report["game"]["level"] == level + 1;
        const bool locationWon = log.Contains("LOG EVENT: Completed");
        EXPECT_TRUE(levelWon || locationWon) << report.dump();
        GameModel::ResetProcessState();
    }
}

TEST_F(Acceptance, PlayWithoutUnitsPausesUntilTheNotificationIsClosed) {
    deployer.units = Block(UnitType::Knight, 3, -540.0f);
    deployer.at = 4.0;
    struct Sample {
        float timeScale;
        bool army;
    };
    std::map<int, Sample> samples;  // by whole second of real time
    deployer.probe = [&samples] {
        const int second = static_cast<int>(engine::Time::unscaledTime);
        if (!samples.count(second))
            samples[second] = {engine::Time::timeScale, engine::GameObject::Find("EnemyArmyLevel1") != nullptr};
    };
    ASSERT_EQ(Run(1, "play_without_units.jsonl", 7.0), 0);
    EXPECT_EQ(log.Count("SHOW NOTIFICATION Kestrune |Please add some units first! :)"), 1);
    EXPECT_EQ(samples[2].timeScale, 0.0f);
    EXPECT_FALSE(samples[2].army);
    EXPECT_EQ(samples[4].timeScale, 1.0f);
    EXPECT_FALSE(samples[4].army) << "nothing spawns before play is pressed again";
    EXPECT_TRUE(samples[6].army);
    EXPECT_EQ(report["game"]["phase"], "battle");
}

// The enemy wizard of level 4 summons in a battle started through the deployment's buttons: the frame
// rate it waits for is the one the battle screen's meter measures, nothing here sets it.
TEST_F(Acceptance, EnemyWizardSummonsSkeletonsInABattleStartedFromTheButtons) {
    HUDFPS::fps = 0.0f;
    int enemySkeletons = 0;
    float rateAtFirstSkeleton = 0.0f;
    deployer.probe = [&] {
        int live = 0;
        for (auto& go : engine::LiveObjects().objects()) {
            const Character* c = go->isPendingDestroy() ? nullptr : go->GetComponent<Character>();
            if (c && c->UnitType == UnitType::Skeleton && c->IsZombie()) ++live;
        }
        if (live > 0 && enemySkeletons == 0) rateAtFirstSkeleton = HUDFPS::fps;
        enemySkeletons = std::max(enemySkeletons, live);
    };
    ASSERT_EQ(Run(4, "level1_buttons.jsonl", 20.0), 0);
    EXPECT_TRUE(log.Contains("Units/Wizard")) << "the level's wizard spawned";
    EXPECT_GT(enemySkeletons, 0) << "no skeleton was summoned";
    EXPECT_NEAR(rateAtFirstSkeleton, 30.0f, 0.5f) << "the meter reads the fixed step's rate";
}

// The pause panel's quit button leaves the game from a battle under way.
TEST_F(Acceptance, ThePausePanelsQuitButtonEndsTheGame) {
    ASSERT_EQ(Run(1, "pause_quit.jsonl", 20.0), 0);
    EXPECT_TRUE(report["quitRequested"].get<bool>());
    EXPECT_EQ(report["game"]["phase"], "battle");
    EXPECT_LT(report["time"].get<double>(), 5.0) << "the game went on after the press";
}

}  // namespace
}  // namespace kestrune::testing
