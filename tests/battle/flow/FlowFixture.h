#pragma once
// Fixtures of the level-flow tests: a clean world, in-memory prefs, the game model as at process start,
// every class registered and a capture of the log.
//   FlowTest:   templates from a scratch folder whose army layouts and waves are empty roots (nothing
//               spawns from them), and scene loads recorded instead of carried out.
//   ContentTest: the real content folder (unit templates, the real army layouts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/GameController.h"
#include "battle/flow/GameUI.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Game.h"
#include "meta/services/InterstitialIntegration.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "tests/battle/BattleTestSupport.h"

namespace kestrune::testing {

using engine::GameObject;
using engine::Vector3;

inline const std::vector<std::string>& WaveGroupNames() {
    static const std::vector<std::string> names = {"AddedEnemiesArmy",    "AddedEnemiesNormal",  "AddedEnemiesNormalA",
                                                   "AddedEnemiesNormalB", "AddedEnemiesNormalC", "AddedEnemiesNormalD",
                                                   "AddedEnemiesNormal2", "AddedEnemiesNormal3"};
    return names;
}

// Counts the raises of a game-model event.
struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

class FlowBase : public ::testing::Test {
protected:
    static void RegisterAll() {
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
    }

    void SetUp() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        RegisterAll();
        GameModel::ResetProcessState();
        UnitsRegistry::ResetForTests();
        EventLogger::ResetForTests();
        GameController::appStartLogged = false;
        InterstitialIntegration::AllowShowInterstitial = false;
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(7);
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::SceneManager::SetLoader({});
        GameModel::ResetProcessState();
        engine::Time::timeScale = 1.0f;
        engine::PlayerPrefs::Close();
    }

    // Frames of `dt` scaled seconds until `seconds` have passed.
    static void Run(float seconds, float dt = 0.05f) { battletest::RunFrames(seconds, dt); }

    // Live root objects named `name`.
    static std::vector<GameObject*> Roots(const std::string& name) { return battletest::LiveRoots(name); }

    // Stand-ins for units: plain objects in the side lists (they neither move nor fight).
    static void AddPlayers(int nonHuman, int human = 0, int strong = 0) {
        for (int i = 0; i < nonHuman; ++i)
            GameModel::AddPlayerTroop(GameObject::Create("NonHuman")->transform(), i < strong, false);
        for (int i = 0; i < human; ++i)
            GameModel::AddPlayerTroop(GameObject::Create("Human")->transform(), false, true);
    }
    static void AddEnemies(int n) {
        for (int i = 0; i < n; ++i) GameModel::AddEnemyTroop(GameObject::Create("Enemy")->transform());
    }

    std::optional<engine::LogCapture> log;
};

class FlowTest : public FlowBase {
protected:
    static void SetUpTestSuite() {
        scratch = std::filesystem::temp_directory_path() / ("kestrune_flow_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "EnemyArmies");
        std::vector<std::string> names = WaveGroupNames();
        for (int i = 0; i <= 28; ++i) names.push_back("EnemyArmyLevel" + std::to_string(i));
        for (const std::string& n : names)
            std::ofstream(scratch / "EnemyArmies" / (n + ".json")) << "{\"name\": \"" << n << "\"}\n";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(scratch); }

    void SetUp() override {
        FlowBase::SetUp();
        engine::ResourceStore::SetRoot(scratch.string());
        engine::SceneManager::SetBuildList({"Game"});
        loads.clear();
        engine::SceneManager::SetLoader([this](const std::string& name) {
            loads.push_back(name);
            return true;
        });
    }
    void TearDown() override {
        FlowBase::TearDown();
        engine::ResourceStore::Clear();
    }

    // A battle scene's controller at `level`, after its first frame.
    GameController* Controller(int level) {
        GameModel::SetLevel(level);
        GameController* c = GameObject::Create("LevelFlow")->AddComponent<GameController>();
        engine::World::Get().Frame(0.0f);
        return c;
    }

    inline static std::filesystem::path scratch;
    std::vector<std::string> loads;
};

class ContentTest : public FlowBase {
protected:
    void SetUp() override {
        FlowBase::SetUp();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
        engine::SceneManager::SetLoader([](const std::string&) { return true; });
        UnitsRegistry::Init();
        GameModel::ResetBattle();
    }
    void TearDown() override {
        FlowBase::TearDown();
        engine::ResourceStore::Clear();
    }
};

}  // namespace kestrune::testing
