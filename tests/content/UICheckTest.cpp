// Every scene of the build, as a player at 1280 × 720 first sees it and with each of its hidden panels,
// pages and pop-ups shown in turn: every text reads against what is behind it (contrast at least
// 4.5 : 1), fits its rectangle and is not covered (engine/ui/UICheck.h). The scenes come from
// content/build.json, so scenes added later are checked too. A failure names the scene, the state, the
// object and the measured figure.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/deployment/CharacterManager.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UICheck.h"
#include "game/Game.h"
#include "model/GameModel.h"

namespace {

// Long enough for every scene's start-up (timers, fades, a grid laid out 0.15 s in) and short of the
// scene changes that come on their own (the victory panel's wait, the outro's 7 s).
constexpr int kFrames = 90;
constexpr float kFrameTime = 1.0f / 60.0f;

class UICheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::app::RegisterEngineModules();
        kestrune::RegisterGameClasses();
    }
    void SetUp() override {
        _screen = {engine::Screen::width, engine::Screen::height};
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::Time::timeScale = 1.0f;
        engine::Screen::width = _screen[0];
        engine::Screen::height = _screen[1];
    }

private:
    std::array<int, 2> _screen{};
};

// A state of the game to look at: a scene loaded with these prefs, run for kFrames, then `extra` (a
// template placed over the scene, as the house adverts are) or `then` (a change made in play, named by
// `extra`) and kFrames more.
struct Case {
    std::string scene, label;  // label: what the prefs make of it ("" for a fresh installation)
    std::vector<std::pair<std::string, std::string>> prefs;
    std::string extra;
    std::function<void()> then{};
    std::string Name() const {
        const std::string n = label.empty() ? scene : scene + " (" + label + ")";
        if (extra.empty()) return n;
        return then ? n + ", " + extra : n + " with " + extra + " over it";
    }
};

// The deployment's unit buttons after a gold change: every troop affordable, none, or one queued.
void SetGold(int gold) {
    kestrune::GameModel::Gold = gold;
    if (kestrune::CharacterManager* m = kestrune::CharacterManager::Instance.get()) m->UpdateButtonTints();
}
void QueueAKnight() {
    SetGold(1000);
    if (kestrune::CharacterManager* m = kestrune::CharacterManager::Instance.get()) m->selectUnit(1);
    SetGold(0);
}

// A player past the consent dialog and the tutorial, with the first locations of every zone won, so that
// each zone of the map is open; the map shows the zone of LEVEL.
std::vector<std::pair<std::string, std::string>> CampaignUnderWay(int level) {
    std::vector<std::pair<std::string, std::string>> p = {{"LEVEL", std::to_string(level)},
                                                          {"AGREED_START_POLICY", "1"},
                                                          {"TUTORIAL_FINISHEDA", "1"},
                                                          {"PLAYER_COLOR", "1"},
                                                          {"PLAYER_COLOR_SET", "1"}};
    const int won[] = {7, 5, 5, 3};
    for (int z = 0; z < 4; ++z) {
        for (int i = 0; i < won[z]; ++i) p.emplace_back(std::to_string(z) + "_" + std::to_string(i) + "COMPLETE", "1");
        if (z) p.emplace_back("ZONE_UNLOCKED_NOTIFICATION_SHOWED" + std::to_string(z), "1");
    }
    return p;
}

// Every scene of the build as a fresh installation first sees it (the colour choice, the map with the
// consent dialog, the first battle with its tutorial, the outros), then the states a fresh start does not
// reach: each zone of the map, a later battle, and each house advert over the map.
std::vector<Case> Cases(const std::vector<std::string>& scenes) {
    std::vector<Case> cases;
    for (const std::string& scene : scenes) cases.push_back({scene, "", {}, ""});
    for (int zone = 0; zone < 4; ++zone)
        cases.push_back({"Map", "zone " + std::to_string(zone), CampaignUnderWay(zone), ""});
    cases.push_back({"Game", "level 5", CampaignUnderWay(5), ""});
    cases.push_back({"Game", "level 5", CampaignUnderWay(5), "every troop affordable", [] { SetGold(1000); }});
    cases.push_back({"Game", "level 5", CampaignUnderWay(5), "no troop affordable", [] { SetGold(0); }});
    cases.push_back({"Game", "level 5", CampaignUnderWay(5), "a knight queued", QueueAKnight});
    cases.push_back({"Game", "level 1, troops locked", CampaignUnderWay(1), "no gold", [] { SetGold(0); }});
    for (int i = 0; i < 3; ++i)
        cases.push_back({"Map", "zone 0", CampaignUnderWay(0), "Adverts/HouseInterstitial" + std::to_string(i)});
    return cases;
}

TEST_F(UICheckTest, EveryTextOfEverySceneReadsFitsAndShows) {
    engine::World::Get().Reset();
    ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    const std::vector<std::string> scenes = engine::SceneManager::buildList();
    ASSERT_FALSE(scenes.empty());
    std::string report;
    int findings = 0;
    for (const Case& c : Cases(scenes)) {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.prefs) engine::PlayerPrefs::SetInt(key, std::stoi(value));
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(11);
        engine::LogCapture quiet;  // the scenes' own log lines are not what this test reads
        ASSERT_TRUE(engine::SceneManager::Load(c.scene)) << c.Name();
        for (int i = 0; i < kFrames; ++i) engine::World::Get().Frame(kFrameTime);
        if (c.then) {
            c.then();
            for (int i = 0; i < kFrames; ++i) engine::World::Get().Frame(kFrameTime);
        } else if (!c.extra.empty()) {
            engine::GameObject* prototype = engine::ResourceStore::LoadTemplate(c.extra);
            ASSERT_TRUE(prototype) << c.extra;
            engine::Instantiate(prototype);
            for (int i = 0; i < kFrames; ++i) engine::World::Get().Frame(kFrameTime);
        }
        const std::string shown = engine::SceneManager::GetActiveScene().name;
        for (const engine::ui::UIFinding& f : engine::ui::CheckCanvases()) {
            report += c.Name() + (shown != c.scene ? " (now " + shown + ")" : "") + ": " + f.Describe() + "\n";
            ++findings;
        }
    }
    EXPECT_EQ(findings, 0) << report;
}

}  // namespace
