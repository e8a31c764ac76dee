// Every scene of the build, as a player at 1280 × 720 first sees it and with each of its hidden panels,
// pages and pop-ups shown in turn: every text reads against what is behind it (contrast at least
// 4.5 : 1), fits its rectangle and is not covered (engine/ui/UICheck.h). The scenes come from
// content/build.json, so scenes added later are checked too. A failure names the scene, the state, the
// object and the measured figure.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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

TEST_F(UICheckTest, EveryTextOfEverySceneReadsFitsAndShows) {
    engine::World::Get().Reset();
    ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    const std::vector<std::string> scenes = engine::SceneManager::buildList();
    ASSERT_FALSE(scenes.empty());
    std::string report;
    int findings = 0;
    for (const std::string& scene : scenes) {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::PlayerPrefs::DeleteAll();
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(11);
        engine::LogCapture quiet;  // the scenes' own log lines are not what this test reads
        ASSERT_TRUE(engine::SceneManager::Load(scene)) << scene;
        for (int i = 0; i < kFrames; ++i) engine::World::Get().Frame(kFrameTime);
        const std::string shown = engine::SceneManager::GetActiveScene().name;
        for (const engine::ui::UIFinding& f : engine::ui::CheckCanvases()) {
            report += scene + (shown != scene ? " (now " + shown + ")" : "") + ": " + f.Describe() + "\n";
            ++findings;
        }
    }
    EXPECT_EQ(findings, 0) << report;
}

}  // namespace
