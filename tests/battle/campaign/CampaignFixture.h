/*
 * Gives each campaign test a reset process and, in CampaignTest, a small battle to run. Templates
 * are written once per suite and the resource store is pointed at them for each test. A test that
 * needs the battle screen fills `screen` first, then calls Begin to create the manager, and moves
 * time on with Run. Sections and BreakAll reach the castles, and `loads` holds the scene names
 * requested so far.
 */
#pragma once
// Fixtures of the campaign battle manager's tests: a clean world, in-memory prefs, the game model as at
// process start, every class registered and a capture of the log.
//   CampaignTest: templates from a scratch folder (two small castles per side, empty backgrounds), a battle
//                 screen built in code, and scene loads recorded instead of carried out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "battle/campaign/Manager.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "tests/battle/BattleTestSupport.h"
#include "units/field/Castle.h"

namespace kestrune::testing {

using engine::GameObject;

// Static state outlives a test within one process, so it is reset on both sides: SetUp does not
// rely on what ran before, and TearDown does not leave this test's world or model to the next.
class CampaignBase : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        // Preferences live in memory, so a test does not touch stored ones on disk.
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        // Classes are registered before any template is loaded, because templates name their
        // components by string, such as "Castle".
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        GameModel::ResetProcessState();
        UnitsRegistry::ResetForTests();
        EventLogger::ResetForTests();
        Manager::gameOver = Manager::victory = false;
        Manager::enemiesKilled = 0;
        // The time scale is process-wide; a 0 left by an earlier test would keep scaled time
        // standing still in this one.
        engine::Time::timeScale = 1.0f;
        // A fixed seed makes the random sequence start the same way in each test.
        engine::Random::InitState(11);
        // The capture starts last, so lines logged by the resets above are not part of it.
        log.emplace();
    }
    void TearDown() override {
        // The captured lines are printed only for a failed test, and this must come before the
        // capture is released below.
        if (HasFailure())
            for (const std::string& line : log->lines()) std::cerr << "  log: " << line << "\n";
        log.reset();
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        // The empty loader replaces the one CampaignTest installs, which captures the fixture's
        // `this` and must not be called once the fixture is gone.
        engine::SceneManager::SetLoader({});
        GameModel::ResetProcessState();
        Manager::enemiesKilled = 0;
        engine::Time::timeScale = 1.0f;
        engine::PlayerPrefs::Close();
    }

    // Frames of `dt` unscaled seconds until `seconds` have passed.
    static void Run(float seconds, float dt = 0.05f) { battletest::RunFrames(seconds, dt); }

    static std::vector<GameObject*> Roots(const std::string& name) { return battletest::LiveRoots(name); }

    // The live castle sections with `tag` (active or not).
    static std::vector<Castle*> Sections(const char* tag) {
        std::vector<Castle*> out;
        // Sections already marked for destruction are skipped, so the result shrinks as soon as
        // one is marked, not when it is finally removed.
        for (auto& go : engine::LiveObjects().objects())
            if (go->CompareTag(tag) && !go->isPendingDestroy())
                if (auto* c = go->GetComponent<Castle>()) out.push_back(c);
        return out;
    }

    std::optional<engine::LogCapture> log;
};

// The battle screen's named objects, as content lays them out: texts on the labels' children.
struct Screen {
    // These are plain pointers that own nothing. They must not be used after the world is reset or
    // the object behind one is destroyed.
    GameObject *characterPanel, *unitsButton, *minimapButton, *unitsLabel, *startPanel, *gameOverPanel, *victoryPanel,
        *gamePanel, *missionPanel, *minimap;
    engine::Text *playerText, *enemyText, *missionText;
    engine::Image *playerBar, *enemyBar, *startImage;

    Screen() {
        auto make = [](const char* name, GameObject* parent = nullptr) {
            GameObject* go = GameObject::Create(name);
            if (parent) go->transform()->SetParent(parent->transform());
            return go;
        };
        // The text sits on a child named "Label", not on the returned object, so it has to be read
        // through a search of the children, as LabelOf does.
        auto labelled = [&](const char* name) {
            GameObject* go = make(name);
            make("Label", go)->AddComponent<engine::Text>();
            return go;
        };
        characterPanel = make("Character panel");
        characterPanel->SetActive(false);
        unitsButton = labelled("Show/hide units");
        minimapButton = labelled("Show/hide minimap");
        unitsLabel = labelled("Amount of units label");
        playerText = make("Player castle strength text")->AddComponent<engine::Text>();
        enemyText = make("Enemy castle strength text")->AddComponent<engine::Text>();
        playerBar = make("Player castle strength bar")->AddComponent<engine::Image>();
        enemyBar = make("Enemy castle strength bar")->AddComponent<engine::Image>();
        startPanel = make("Start panel");
        startImage = startPanel->AddComponent<engine::Image>();
        make("Title", startPanel);
        gameOverPanel = make("Game over panel");
        victoryPanel = make("Victory panel");
        victoryPanel->SetActive(false);  // found although content keeps it hidden
        gamePanel = make("Game panel");
        missionPanel = make("Mission");
        missionText = make("Mission text", missionPanel)->AddComponent<engine::Text>();
        minimap = make("Minimap");
    }

    // The object must have a text on itself or below it, as the result is used unchecked. Passing
    // true includes inactive children, so a hidden label can still be read.
    static std::string LabelOf(GameObject* go) { return go->GetComponentInChildren<engine::Text>(true)->text; }
};

class CampaignTest : public CampaignBase {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps test processes running at the same time from
        // sharing, or deleting, each other's templates.
        scratch = std::filesystem::temp_directory_path() / ("kestrune_campaign_" + std::to_string(::getpid()));
        // Paths are relative to the scratch folder and carry no extension. The stream is a
        // temporary, so the file is closed by the end of the statement.
        auto write = [](const std::string& path, const std::string& json) {
            std::filesystem::create_directories((scratch / path).parent_path());
            std::ofstream(scratch / (path + ".json")) << json;
        };
        // Builds one castle child as JSON text. std::to_string writes 300 as 300.000000, which is
        // still a valid JSON number; `ends` becomes the section's _victoryOnDestroy.
        auto section = [](const char* name, const char* tag, float lives, bool ends) {
            return std::string("{\"name\": \"") + name + "\", \"tag\": \"" + tag +
                   "\", \"components\": [{\"type\": \"Castle\", \"lives\": " + std::to_string(lives) +
                   ", \"_victoryOnDestroy\": " + (ends ? "true" : "false") + "}]}";
        };
        write("Backgrounds/Background0", R"({"name": "Background0"})");
        write("Backgrounds/Background15", R"({"name": "Background15"})");
        // Castle 0 of each side: a gate (the enemy's ends the battle) and a tower. Enemy castle 15: one
        // section that ends nothing.
        write("EnemyCastles/EnemyCastle0", "{\"name\": \"EnemyCastle0\", \"children\": [" +
                                               section("Castle gate", "Enemy Castle", 300, true) + ", " +
                                               section("Tower", "Enemy Castle", 200, false) + "]}");
        write("EnemyCastles/EnemyCastle15",
              "{\"name\": \"EnemyCastle15\", \"children\": [" + section("Tower", "Enemy Castle", 400, false) + "]}");
        // The lives add up to 750 here against 500 for enemy castle 0, so a mix-up of the two
        // sides shows in the totals. Neither player section has _victoryOnDestroy set.
        write("PlayerCastles/PlayerCastle0", "{\"name\": \"PlayerCastle0\", \"children\": [" +
                                                 section("Castle gate", "Player Castle", 500, false) + ", " +
                                                 section("Tower", "Player Castle", 250, false) + "]}");
        write("Game/Explosion", R"({"name": "Explosion"})");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(scratch); }

    void SetUp() override {
        CampaignBase::SetUp();
        engine::ResourceStore::SetRoot(scratch.string());
        loads.clear();
        engine::SceneManager::SetBuildList({"Game", "Map", "Outro0", "Outro1"});
        // The loader notes the name and returns true without changing the scene, so the battle's
        // objects are still there for a test to inspect after a load was requested.
        engine::SceneManager::SetLoader([this](const std::string& name) {
            loads.push_back(name);
            return true;
        });
    }
    void TearDown() override {
        // The base clears the world first, and only then are the templates dropped from the
        // resource store.
        CampaignBase::TearDown();
        engine::ResourceStore::Clear();
    }

    struct Mission {
        bool destroyCastle = false;
        int killEnemies = 0;
        int timeSeconds = 0;
    };

    // The battle scene's manager with `mission`, after its first frame (of no time).
    Manager* Begin() { return Begin(Mission{}); }
    Manager* Begin(Mission mission, float fadespeed = 1.0f) {
        GameObject* go = GameObject::Create("CampaignBattle");
        Manager* m = go->AddComponent<Manager>();
        // The mission is copied before the frame below, so the manager already has its goals and
        // fade speed when it first runs.
        m->destroyCastle = mission.destroyCastle;
        m->killEnemies = mission.killEnemies;
        m->timeSeconds = mission.timeSeconds;
        m->fadespeed = fadespeed;
        // The minimap is handed over only if `screen` is filled by now; a screen made after Begin
        // does not reach this field.
        if (screen) m->Minimap = screen->minimap;
        engine::World::Get().Frame(0.0f);
        return m;
    }

    void BreakAll(const char* tag) {
        // Only the number changes here and no frame is run, so a test has to advance the world
        // before it can see what follows from it.
        for (Castle* c : Sections(tag)) c->lives = 0.0f;
    }

    // Static because the suite-level set-up and tear-down, which create and remove the folder, run
    // without a fixture object.
    inline static std::filesystem::path scratch;
    // Empty unless a test fills it, so a battle can also be started without any screen objects.
    std::optional<Screen> screen;
    std::vector<std::string> loads;
};

}  // namespace kestrune::testing
