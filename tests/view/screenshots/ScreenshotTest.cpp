// The game in a window (an X display: Xvfb with Mesa in CI), played the way a person plays it: each step
// waits until the screen shows what the player would wait for (the grid laid out, the units standing,
// the menu open) and then clicks a button by name or taps a cell, so slow frames of a software
// rasteriser change nothing. A director draws what the window draws by default (the main camera's view,
// then the UI) and saves a frame once the state it must show has stood for a few frames; the checks
// sample that frame where the state says something must be. A blank, black or half-drawn frame fails
// them. PNGs go to <build>/screenshots/.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/flow/FlowReport.h"
#include "battle/flow/GameController.h"
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/ImGuiRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/DrawLists.h"
#include "game/Game.h"
#include "model/GameModel.h"

namespace kestrune::testing {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using Rgb = std::array<int, 3>;

// Frames a state must stand before it is saved: UI switches and fades settle within them. A step that
// only presses something goes on at the first frame that shows its state.
constexpr int kHoldFrames = 4;

bool Active(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

std::string Phase() { return GameReport().value("phase", std::string()); }
std::string SceneName() { return engine::SceneManager::GetActiveScene().name; }

std::vector<Vector3> PlayerUnits() {
    std::vector<Vector3> out;
    for (const auto& t : GameModel::PlayerTroops)
        if (t) out.push_back(t->position());
    return out;
}

std::vector<Vector3> EnemyUnits() {
    std::vector<Vector3> out;
    for (const auto& go : GameModel::PlayerTargets)
        if (go) out.push_back(go->transform()->position());
    return out;
}

int GridCells() {
    engine::GameObject* grid = engine::GameObject::Find("FormationButtons");
    return grid ? grid->transform()->childCount() : 0;
}

bool Fighting() {
    if (Phase() != "battle") return false;
    for (const Vector3& p : PlayerUnits())
        for (const Vector3& e : EnemyUnits())
            if (Vector3::Distance(p, e) < 6.0f) return true;
    return false;
}

// A screen point (pixels from the bottom-left) of a world point; z is the distance along the view.
Vector3 OnScreen(const Vector3& world) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(world) : Vector3(-1, -1, -1);
}

// One saved frame, what the renderer counted for it and where the units stood on it.
struct Shot {
    std::string name;
    engine::render::FrameCapture frame;
    engine::render::SceneRenderer::Stats stats;
    std::vector<Vector3> player, enemy;  // screen points of the units' feet
};

// One step of a session: once `ready` has held for a few frames, the shot is saved (when named) and
// `then` runs (clicks and taps, as scripted input lines).
struct Step {
    std::function<bool()> ready;
    std::string shot;
    std::string then;
    int held = 0;
};

// Draws the window's default picture through the draw hook and plays the steps in order. The GL objects
// live while the window's context does: made on the first draw and released in the draw that ends the
// run (Application::Quit once every step is done).
class Director {
public:
    std::vector<Step> steps;
    std::vector<Shot> shots;
    std::size_t next = 0;

    void Draw(int w, int h) {
        if (!_scene) {
            _scene = std::make_unique<engine::render::SceneRenderer>();
            _ui = std::make_unique<engine::render::ImGuiRenderer>();
        }
        _scene->Render(w, h);
        engine::ui::BuildDrawLists(w, h);
        _ui->Render(ImGui::GetDrawData());
        if (next < steps.size() && engine::ScriptedInput::pendingCount() == 0) {  // the last presses played
            Step& s = steps[next];
            s.held = s.ready() ? s.held + 1 : 0;
            if (s.held >= (s.shot.empty() ? 1 : kHoldFrames)) {
                if (!s.shot.empty()) Save(s.shot);
                if (!s.then.empty()) engine::ScriptedInput::LoadText(s.then, "step " + std::to_string(next));
                ++next;
            }
        }
        if (next >= steps.size()) {
            _ui.reset();
            _scene.reset();
            engine::Application::Quit();
        }
    }

    const Shot* Get(const std::string& name) const {
        for (const Shot& s : shots)
            if (s.name == name) return &s;
        return nullptr;
    }

private:
    void Save(const std::string& name) {
        Shot shot;
        shot.name = name;
        shot.frame = engine::render::CaptureFrame();
        shot.stats = _scene->stats();
        for (const Vector3& p : PlayerUnits()) shot.player.push_back(OnScreen(p));
        for (const Vector3& p : EnemyUnits()) shot.enemy.push_back(OnScreen(p));
        engine::render::WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/" + name + ".png", shot.frame);
        shots.push_back(std::move(shot));
    }

    std::unique_ptr<engine::render::SceneRenderer> _scene;
    std::unique_ptr<engine::render::ImGuiRenderer> _ui;
};

std::string Click(const std::string& name) { return "{\"t\": 0, \"click\": \"" + name + "\"}\n"; }
std::string Tap(float x, float z) {
    return "{\"t\": 0, \"tap\": [" + std::to_string(x) + ", 0, " + std::to_string(z) + "]}\n";
}

// Units of one kind bought on grid cells (world x, z): the tab that shows the kind's button (empty: the
// page already open), the button, the cells.
struct Purchase {
    std::string tab, button;
    std::vector<std::pair<float, float>> cells;
};

// Steps that buy the purchases in order once the grid is laid out (`ready`): a tab, a button, then one
// tap a step, each once the tap before it placed its unit, so that two presses never fall into one slow
// frame.
std::vector<Step> Buy(std::function<bool()> ready, const std::vector<Purchase>& purchases) {
    std::vector<Step> steps;
    std::size_t placed = 0;
    for (const Purchase& p : purchases) {
        if (!p.tab.empty()) steps.push_back({[placed] { return PlayerUnits().size() >= placed; }, "", Click(p.tab)});
        steps.push_back({[placed] { return PlayerUnits().size() >= placed; }, "", Click(p.button)});
        for (const auto& [x, z] : p.cells) {
            steps.push_back({[placed] { return PlayerUnits().size() >= placed; }, "", Tap(x, z)});
            ++placed;
        }
    }
    steps.front().ready = [ready = std::move(ready)] { return ready() && PlayerUnits().empty(); };
    return steps;
}

// Knights on the front columns of the grid (x -510 and -514), the cells the player sees first.
std::vector<Step> PlaceKnights(std::function<bool()> ready, int count) {
    Purchase knights{"", "UnitKnight", {}};
    for (int i = 0; i < count; ++i)
        knights.cells.emplace_back(i < 6 ? -510.0f : -514.0f, 6.0f + 4.0f * static_cast<float>(i % 6));
    return Buy(std::move(ready), {knights});
}

// A session's steps: the lists in order.
std::vector<Step> Steps(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- pixel checks ----

Rgb At(const engine::render::FrameCapture& f, int x, int y) {
    auto p = f.At(x, y);
    return {p[0], p[1], p[2]};
}

int Brightness(const Rgb& c) { return c[0] + c[1] + c[2]; }

// Mean colour of a square of side 2r + 1 around (x, y).
Rgb Mean(const engine::render::FrameCapture& f, int x, int y, int r) {
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++n) {
            Rgb p = At(f, x + dx, y + dy);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

// The share of a box's pixels (centre and size in 1280 × 720 window pixels, y up) at least `bright`
// (mean channel): a title's glyphs make some, an empty box none.
double BrightShare(const engine::render::FrameCapture& f, int cx, int cy, int w, int h, int bright) {
    int hits = 0, n = 0;
    for (int y = cy - h / 2; y < cy + h / 2; ++y)
        for (int x = cx - w / 2; x < cx + w / 2; ++x, ++n) hits += Brightness(At(f, x, y)) / 3 >= bright;
    return n ? static_cast<double>(hits) / n : 0.0;
}

// How many distinct colours (quantised to 32 levels a channel) a frame holds: a blank or cleared-only
// frame has one or two.
int DistinctColours(const engine::render::FrameCapture& f) {
    std::vector<bool> seen(8 * 8 * 8, false);
    int count = 0;
    for (int y = 0; y < f.height; y += 3)
        for (int x = 0; x < f.width; x += 3) {
            Rgb p = At(f, x, y);
            int key = (p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32;
            if (!seen[key]) seen[key] = true, ++count;
        }
    return count;
}

// Pixels in a column above a unit's feet in the side colour of blue troops (player colour 1).
int BluePixelsAbove(const engine::render::FrameCapture& f, const Vector3& feet, int height) {
    int n = 0;
    for (int y = static_cast<int>(feet.y); y < static_cast<int>(feet.y) + height; ++y)
        for (int x = static_cast<int>(feet.x) - 6; x <= static_cast<int>(feet.x) + 6; ++x) {
            const Rgb c = At(f, x, y);
            n += c[2] > c[0] + 40 && c[2] > c[1] + 15;
        }
    return n;
}

// How tall a unit standing at `world` is drawn: the screen distance from its feet to 1.8 m above them.
float PixelsTall(const Vector3& world) { return OnScreen(world + Vector3(0, 1.8f, 0)).y - OnScreen(world).y; }

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display to open a window on";
        engine::World::Get().Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        // Two shadow slices and no multisampling keep a software rasteriser's frames short; the quality
        // settings themselves are checked by the renderer's own suite.
        engine::QualitySettings::Reset();
        engine::QualitySettings::antiAliasing = 0;
        engine::QualitySettings::shadowCascades = 2;
        engine::QualitySettings::shadowDistance = 120.0f;
        // Game time advances at most a tenth of a second a frame, however slow the frame: at a third of
        // a second the crowd's first steps fall short and the stuck-unit check removes whole waves.
        _maxDelta = engine::Time::maximumDeltaTime;
        engine::Time::maximumDeltaTime = 0.1f;
        _report = fs::temp_directory_path() / ("kestrune_shots_report_" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override {
        engine::app::SetDrawHook({});
        engine::World::Get().Reset();
        engine::Application::ResetQuit();
        engine::QualitySettings::Reset();
        engine::Time::maximumDeltaTime = _maxDelta;
        GameModel::ResetProcessState();
        if (!_report.empty()) fs::remove(_report);
    }

    int Run(const std::string& scene, std::vector<std::pair<std::string, std::string>> prefs, double seconds) {
        engine::app::RunOptions o;
        o.seconds = seconds;  // a bound only: the director ends the run
        o.scene = scene;
        o.seed = 11;
        o.prefsMemory = true;
        o.prefs = std::move(prefs);
        o.reportFile = _report.string();
        o.contentDir = KESTRUNE_CONTENT_DIR;
        o.registerGameClasses = [] { RegisterGameClasses(); };
        AddGameReportSection();
        GameController::appStartLogged = false;
        engine::app::SetDrawHook([this](int w, int h) { director.Draw(w, h); });
        const int code = engine::app::Run(o);
        engine::app::SetDrawHook({});
        std::ifstream in(_report);
        report = nlohmann::json::parse(in, nullptr, false);
        if (std::getenv("KESTRUNE_SHOTS_LOG"))
            for (const std::string& line : log.lines()) std::printf("%s\n", line.c_str());
        std::printf("%zu of %zu steps done; shots:", director.next, director.steps.size());
        for (const Shot& s : director.shots) std::printf(" %s", s.name.c_str());
        std::printf("\n");
        return code;
    }

    Director director;
    nlohmann::json report;
    engine::LogCapture log;
    fs::path _report;
    float _maxDelta = 0.0f;
};

// Layout of the 1280 × 720 window (pixels from the bottom-left).
constexpr int kPlayerBarX = 160, kEnemyBarX = 1120, kBarY = 720 - 78;

// From the colour choice through the map and the second location's objectives (the first is won; the
// first mission hides the battle's panel) to the deployment.
TEST_F(Screenshots, ColourChoiceDeploymentAndEveryPageOfTheSettingsMenu) {
    const std::vector<std::pair<std::string, const char*>> pages = {
        {"Music tab", "settings_music"}, {"Lighting tab", "settings_lighting"}, {"Camera tab", "settings_camera"}};
    director.steps = Steps({
        {{[] { return SceneName() == "ColorSelect"; }, "colour_choice", Click("Color1")},
         {[] { return Active("Canvas/Color1/Mark"); }, "", Click("Next")},
         {[] { return SceneName() == "Map" && engine::Time::timeSinceLevelLoad > 1.0f; }, "", Click("Location1")},
         {[] { return Active("MapUI/Objectives/View/StartButton") && engine::Time::timeSinceLevelLoad > 2.0f; }, "",
          Click("StartButton")}},
        PlaceKnights([] { return SceneName() == "Game" && GridCells() == 196; }, 8),
        {{[] { return PlayerUnits().size() >= 8 && engine::Time::timeSinceLevelLoad > 3.0f; }, "deployment",
          Click("Settings button")},
         {[] { return Active("Settings menu"); }, "settings_general", Click(pages[0].first)},
         {[] { return Active("Music panel"); }, pages[0].second, Click(pages[1].first)},
         {[] { return Active("Lighting panel"); }, pages[1].second, Click(pages[2].first)},
         {[] { return Active("Camera panel"); }, pages[2].second, Click("Close button")},
         {[] { return !Active("Settings menu"); }, "settings_closed", ""}},
    });
    ASSERT_EQ(
        Run("ColorSelect",
            {{"LEVEL", "0"}, {"AGREED_START_POLICY", "1"}, {"TUTORIAL_FINISHEDA", "1"}, {"0_0COMPLETE", "1"}}, 300.0),
        0);
    ASSERT_EQ(director.next, director.steps.size()) << "the run ended before every state was on screen";

    // The colour choice: its title and the six colours on a scene that is not blank.
    const Shot* colours = director.Get("colour_choice");
    ASSERT_TRUE(colours);
    EXPECT_GT(DistinctColours(colours->frame), 12) << "a blank frame";
    EXPECT_GT(BrightShare(colours->frame, 640, 600, 700, 50, 200), 0.03) << "no title";
    const Rgb blue = Mean(colours->frame, 640 - 225, 360, 4), red = Mean(colours->frame, 640 - 375, 360, 4);
    EXPECT_GT(blue[2], blue[0] + 60) << "the blue colour";
    EXPECT_GT(red[0], red[2] + 60) << "the red colour";

    // Deployment: the knights stand on the grid in the chosen blue, at least 40 px tall, under the HUD.
    const Shot* deploy = director.Get("deployment");
    ASSERT_TRUE(deploy);
    EXPECT_GT(DistinctColours(deploy->frame), 20) << "a blank frame";
    ASSERT_GE(deploy->player.size(), 7u);
    int drawn = 0;
    for (const Vector3& u : deploy->player) drawn += BluePixelsAbove(deploy->frame, u, 40) >= 12;
    EXPECT_GE(drawn, 6) << "knights in the blue of the player's colour";
    for (const Vector3& p : PlayerUnits()) EXPECT_GE(PixelsTall(p), 40.0f) << p.x << ", " << p.z;
    const Rgb bar = Mean(deploy->frame, kPlayerBarX, kBarY, 2), enemyBar = Mean(deploy->frame, kEnemyBarX, kBarY, 2);
    EXPECT_GT(bar[2], bar[0] + 40) << "the player's strength bar";
    EXPECT_GT(enemyBar[0], enemyBar[2] + 40) << "the enemy's strength bar";
    EXPECT_GT(deploy->stats.cascades, 0) << "no shadows drawn";

    // Each page of the menu: the opaque panel, its title, its tab marked and its rows' captions.
    struct Page {
        const char* shot;
        int tabX;  // window x of the tab's middle
        int rows;  // rows of captions on the page
    };
    for (const Page& p : {Page{"settings_general", 640 - 240, 6}, Page{"settings_music", 640 - 80, 1},
                          Page{"settings_lighting", 640 + 80, 4}, Page{"settings_camera", 640 + 240, 4}}) {
        SCOPED_TRACE(p.shot);
        const Shot* s = director.Get(p.shot);
        ASSERT_TRUE(s);
        const Rgb body = Mean(s->frame, 990, 300, 3);
        EXPECT_LT(std::abs(body[0] - 0x16) + std::abs(body[1] - 0x1A) + std::abs(body[2] - 0x22), 12) << "the panel";
        EXPECT_GT(BrightShare(s->frame, 640, 720 - 100, 260, 40, 200), 0.05) << "no title";
        const Rgb tab = Mean(s->frame, p.tabX, 720 - 160, 3);
        EXPECT_GT(tab[2], 140) << "the open tab is not marked";
        for (int r = 0; r < p.rows; ++r)
            EXPECT_GT(BrightShare(s->frame, 640 - 250, 720 - 240 - 60 * r, 200, 30, 180), 0.02) << "row " << r;
        if (p.rows < 6) {  // below the sixth row come the buttons
            EXPECT_LT(BrightShare(s->frame, 640 - 250, 720 - 240 - 60 * p.rows, 200, 30, 180), 0.005)
                << "a row too many";
        }
    }
    const Shot* closed = director.Get("settings_closed");
    ASSERT_TRUE(closed);
    EXPECT_GT(std::abs(Brightness(Mean(closed->frame, 640, 360, 6)) -
                       Brightness(Mean(director.Get("settings_general")->frame, 640, 360, 6))),
              60)
        << "closing the menu shows the field again";
}

TEST_F(Screenshots, ABattleUnderWayWithShadowsAndAFireLightThenPauseAndVictory) {
    director.steps = Steps({
        PlaceKnights([] { return GridCells() == 196; }, 8),  // what the first level's gold buys
        {{[] { return PlayerUnits().size() >= 8; }, "", Click("PlayButton")},
         {Fighting, "battle", Click("PauseButton")},
         {[] { return Active("PauseUI"); }, "pause", Click("ResumeButton")},
         {[] { return Active("VictoryUI") || Active("YouLostUI"); }, "battle_end", ""}},
    });
    ASSERT_EQ(Run("Game", {{"LEVEL", "1"}, {"PLAYER_COLOR", "1"}, {"PLAYER_COLOR_SET", "1"}}, 300.0), 0);
    ASSERT_EQ(director.next, director.steps.size()) << "the run ended before every state was on screen";
    EXPECT_TRUE(log.Contains("Units/Goblin")) << "the level's army did not come";

    const Shot* battle = director.Get("battle");
    ASSERT_TRUE(battle);
    EXPECT_GT(DistinctColours(battle->frame), 20) << "a blank frame";
    EXPECT_EQ(battle->stats.cascades, 2) << "the sun's shadows in two slices";
    EXPECT_GT(battle->stats.shadowCasters, 10);
    EXPECT_GE(battle->stats.lights, 1) << "the camp fire's light";
    int blue = 0;
    for (const Vector3& u : battle->player) blue += u.z > 0 && BluePixelsAbove(battle->frame, u, 30) >= 8;
    EXPECT_GE(blue, 1) << "the player's units in view are not drawn";
    EXPECT_GE(battle->enemy.size(), 1u);

    // Pause: the dim over the battle, the panel with its title and buttons.
    const Shot* pause = director.Get("pause");
    ASSERT_TRUE(pause);
    EXPECT_LT(Brightness(Mean(pause->frame, 150, 300, 4)), Brightness(Mean(battle->frame, 150, 300, 4)) * 3 / 4)
        << "no dim over the battle";
    EXPECT_GT(BrightShare(pause->frame, 640, 360 + 120, 300, 50, 200), 0.03) << "no \"Paused\" title";
    const Rgb resume = Mean(pause->frame, 640, 360 + 20, 3);
    EXPECT_GT(resume[1], resume[0] + 40) << "the green resume button";

    // The end: its panel and title, and stars on a victory.
    const Shot* end = director.Get("battle_end");
    ASSERT_TRUE(end);
    const bool victory = report["game"]["level"] == 2;
    EXPECT_GT(BrightShare(end->frame, 640, 360 + (victory ? 140 : 100), 360, 60, 200), 0.03) << "no end title";
    if (victory) {
        const Rgb star = Mean(end->frame, 640 - 110, 360 + 35, 3);  // the first star
        EXPECT_GT(star[0], 180) << "no star";
        EXPECT_LT(star[2], 120);
    }
}

// A late level's horde against what its gold buys of every kind: a giant, a shield knight and knights in
// front, archers and a rifleman behind (the pictures at the top of the README come from this session).
TEST_F(Screenshots, AMixedArmyDeploysFightsAndLosesToALateLevelsHorde) {
    director.steps = Steps({
        Buy([] { return GridCells() == 196; }, {{"", "UnitGiant", {{-510.0f, 18.0f}}},
                                                {"", "UnitShieldKnight", {{-510.0f, 14.0f}}},
                                                {"", "UnitKnight", {{-510.0f, 10.0f}, {-510.0f, 22.0f}}},
                                                {"TabProjectile", "UnitArcher", {{-514.0f, 14.0f}, {-514.0f, 22.0f}}},
                                                {"TabRifle", "UnitRifleman", {{-514.0f, 18.0f}}}}),
        {{[] { return PlayerUnits().size() >= 7; }, "army_deployment", Click("PlayButton")},
         {Fighting, "army_battle", ""},
         {[] { return Active("YouLostUI"); }, "defeat", ""}},
    });
    ASSERT_EQ(Run("Game", {{"LEVEL", "28"}, {"PLAYER_COLOR", "1"}, {"PLAYER_COLOR_SET", "1"}}, 300.0), 0);
    ASSERT_EQ(director.next, director.steps.size()) << "the army was not bought, did not fight or did not lose";

    const Shot* deploy = director.Get("army_deployment");
    ASSERT_TRUE(deploy);
    int drawn = 0;
    for (const Vector3& u : deploy->player) drawn += BluePixelsAbove(deploy->frame, u, 30) >= 8;
    EXPECT_GE(drawn, 6) << "the seven units in the blue of the player's colour";
    const Shot* battle = director.Get("army_battle");
    ASSERT_TRUE(battle);
    EXPECT_GT(DistinctColours(battle->frame), 20) << "a blank frame";
    EXPECT_GE(battle->enemy.size(), 20u) << "the horde on the field";
    EXPECT_EQ(battle->stats.cascades, 2);

    const Shot* defeat = director.Get("defeat");
    ASSERT_TRUE(defeat);
    EXPECT_GT(BrightShare(defeat->frame, 640, 360 + 100, 360, 60, 200), 0.03) << "no \"Defeat\" title";
    const Rgb panel = Mean(defeat->frame, 640, 360 + 40, 3);
    EXPECT_GT(panel[0], panel[2] + 20) << "the dark red panel";
}

}  // namespace
}  // namespace kestrune::testing
