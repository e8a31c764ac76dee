// The battle scene in a window (an X display: Xvfb with Mesa in CI), driven by scripted input on the real
// clock, the way a person plays it. A director draws what the window draws by default (the main camera's
// view, then the UI) and saves a frame once the state it must show has stood for a few frames; the checks
// sample that frame where the state says something must be: the grid's cells, the units of both sides, a
// panel's title. A blank, black or half-drawn frame fails them. PNGs go to <build>/screenshots/.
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

#include "battle/FlowReport.h"
#include "battle/GameController.h"
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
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

// Frames a state must stand before it is saved: UI switches and fades settle within them.
constexpr int kHoldFrames = 4;

bool Active(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

std::string Phase() { return GameReport().value("phase", std::string()); }

// One saved frame and where the world's things stood on it (pixels from the bottom-left).
struct Shot {
    std::string name;
    std::function<bool()> ready;
    int held = 0;
    bool taken = false;
    engine::render::FrameCapture frame;
    std::vector<Vector2> player, enemy, cells;
    float realTime = 0.0f;
};

Shot Want(std::string name, std::function<bool()> ready) {
    Shot s;
    s.name = std::move(name);
    s.ready = std::move(ready);
    return s;
}

std::vector<Vector2> OnScreen(const std::vector<Vector3>& world, int w, int h) {
    std::vector<Vector2> out;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return out;
    for (const Vector3& p : world) {
        Vector3 s = cam->WorldToScreenPoint(p);
        if (s.z > 0 && s.x >= 8 && s.y >= 8 && s.x < w - 8 && s.y < h - 8) out.emplace_back(s.x, s.y);
    }
    return out;
}

std::vector<Vector3> PlayerUnits() {
    std::vector<Vector3> out;
    for (const auto& t : GameModel::PlayerTroops)
        if (t) out.push_back(t->position() + Vector3(0, 1, 0));
    return out;
}

std::vector<Vector3> EnemyUnits() {
    std::vector<Vector3> out;
    for (const auto& go : GameModel::PlayerTargets)
        if (go) out.push_back(go->transform()->position() + Vector3(0, 1, 0));
    return out;
}

std::vector<Vector3> GridCells() {
    std::vector<Vector3> out;
    engine::GameObject* grid = engine::GameObject::Find("FormationButtons");
    if (!grid) return out;
    engine::Transform* t = grid->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeInHierarchy()) out.push_back(t->GetChild(i)->position());
    return out;
}

// Draws the window's default picture through the draw hook and saves the shots in order. The GL objects
// live while the window's context does: they are made on the first draw and released in the draw that
// ends the run (Application::Quit once every shot is taken and `done` holds).
class Director {
public:
    std::vector<Shot> shots;
    std::function<bool()> done = [] { return true; };
    std::function<void()> everyFrame;

    void Draw(int w, int h) {
        if (!_scene) {
            _scene = std::make_unique<engine::render::SceneRenderer>();
            _ui = std::make_unique<engine::render::ImGuiRenderer>();
        }
        _scene->Render(w, h);
        engine::ui::BuildDrawLists(w, h);
        _ui->Render(ImGui::GetDrawData());
        if (everyFrame) everyFrame();

        for (Shot& shot : shots) {
            if (shot.taken) continue;
            shot.held = shot.ready() ? shot.held + 1 : 0;
            if (shot.held >= kHoldFrames) {
                shot.taken = true;
                shot.frame = engine::render::CaptureFrame();
                shot.player = OnScreen(PlayerUnits(), w, h);
                shot.enemy = OnScreen(EnemyUnits(), w, h);
                shot.cells = OnScreen(GridCells(), w, h);
                shot.realTime = engine::Time::realtimeSinceStartup;
                engine::render::WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/" + shot.name + ".png",
                                         shot.frame);
            }
            break;  // shots are taken in order
        }
        if (AllTaken() && done()) {
            _ui.reset();
            _scene.reset();
            engine::Application::Quit();
        }
    }

    bool AllTaken() const {
        for (const Shot& s : shots)
            if (!s.taken) return false;
        return true;
    }
    const Shot& Get(const std::string& name) const {
        for (const Shot& s : shots)
            if (s.name == name) return s;
        static const Shot none;
        return none;
    }

private:
    std::unique_ptr<engine::render::SceneRenderer> _scene;
    std::unique_ptr<engine::render::ImGuiRenderer> _ui;
};

// ---- pixel checks ----

Rgb At(const engine::render::FrameCapture& f, int x, int y) {
    auto p = f.At(x, y);
    return {p[0], p[1], p[2]};
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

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

// Pixels of a rectangle (reference-resolution layout of a 1280 × 720 window, centre-relative, y up) whose
// brightness is at least `bright`; a title's glyphs make a share of them, an empty box none.
double BrightShare(const engine::render::FrameCapture& f, int cx, int cy, int w, int h, int bright) {
    int hits = 0, n = 0;
    for (int y = cy - h / 2; y < cy + h / 2; ++y)
        for (int x = cx - w / 2; x < cx + w / 2; ++x, ++n) {
            Rgb p = At(f, f.width / 2 + x, f.height / 2 + y);
            hits += (p[0] + p[1] + p[2]) / 3 >= bright;
        }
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

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display to open a window on";
        engine::World::Get().Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        _report = fs::temp_directory_path() / ("kestrune_shots_report_" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override {
        engine::app::SetDrawHook({});
        engine::World::Get().Reset();
        engine::Application::ResetQuit();
        GameModel::ResetProcessState();
        if (!_report.empty()) fs::remove(_report);
    }

    int Run(const std::string& script, double seconds) {
        engine::app::RunOptions o;
        o.seconds = seconds;  // a bound only: the director ends the run
        o.scene = "Game";
        o.seed = 11;
        o.prefsMemory = true;
        o.prefs = {{"LEVEL", "1"}};
        o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/" + script;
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
        for (const Shot& s : director.shots)
            std::printf("shot %s taken %d at %.2f s: %zu player, %zu enemy, %zu cells on screen\n", s.name.c_str(),
                        s.taken, s.realTime, s.player.size(), s.enemy.size(), s.cells.size());
        return code;
    }

    Director director;
    nlohmann::json report;
    engine::LogCapture log;
    fs::path _report;
};

// Layout of the 1280 × 720 window (pixels from the bottom-left): the castles' health bars at the top,
// the player's (blue) on the left and the enemy's (red) on the right; the centre-relative title boxes of
// the panels (HUD.json, SettingsMenu.json).
constexpr int kPlayerBarX = 160, kEnemyBarX = 1120, kBarY = 720 - 78;

bool GreenCell(const Rgb& c) { return c[1] - c[0] >= 30 && c[1] - c[2] >= 15; }

// The share of the cells' centres drawn in a cell's green.
double GreenShare(const engine::render::FrameCapture& f, const std::vector<Vector2>& cells) {
    int green = 0;
    for (const Vector2& c : cells) green += GreenCell(Mean(f, static_cast<int>(c.x), static_cast<int>(c.y), 2));
    return cells.empty() ? 0.0 : static_cast<double>(green) / static_cast<double>(cells.size());
}

// A unit drawn at `p` leaves something other than the plain ground (dark, low-contrast green) nearby.
bool SomethingDrawnAt(const engine::render::FrameCapture& f, const Vector2& p, const Rgb& ground) {
    for (int dy = -6; dy <= 12; dy += 2)
        for (int dx = -6; dx <= 6; dx += 2)
            if (Distance(At(f, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy), ground) > 40) return true;
    return false;
}

TEST_F(Screenshots, DeploymentGridAndTheSettingsMenu) {
    director.shots.push_back(Want("deployment", [] { return engine::Time::realtimeSinceStartup > 1.6f; }));
    director.shots.push_back(Want("settings_menu", [] { return Active("Settings menu"); }));
    director.shots.push_back(Want("settings_closed", [] {
        return engine::Time::realtimeSinceStartup > 3.2f && !Active("Settings menu");
    }));
    ASSERT_EQ(Run("deployment_settings.jsonl", 10.0), 0);
    ASSERT_TRUE(director.AllTaken()) << "the run ended before every state was on screen";

    const Shot& deploy = director.Get("deployment");
    EXPECT_GT(DistinctColours(deploy.frame), 12) << "a blank frame";
    ASSERT_GE(deploy.cells.size(), 100u) << "the grid is not in the camera's view";
    EXPECT_GE(GreenShare(deploy.frame, deploy.cells), 0.7) << "grid cells not drawn in their colour";
    ASSERT_GE(deploy.player.size(), 1u) << "no placed unit in view";
    const Rgb ground = Mean(deploy.frame, 200, 450, 3);
    EXPECT_FALSE(GreenCell(ground)) << "the ground left of the grid looks like a cell";
    for (const Vector2& u : deploy.player) EXPECT_TRUE(SomethingDrawnAt(deploy.frame, u, ground)) << u.x << "," << u.y;
    const Rgb blue = Mean(deploy.frame, kPlayerBarX, kBarY, 2), red = Mean(deploy.frame, kEnemyBarX, kBarY, 2);
    EXPECT_GT(blue[2], blue[0] + 40) << "the player's side colour (blue bar)";
    EXPECT_GT(red[0], red[2] + 40) << "the enemy's side colour (red bar)";

    // The menu covers the middle of the grid in its own dark colour and has its title drawn.
    const Shot& menu = director.Get("settings_menu");
    const Rgb body = Mean(menu.frame, 640, 200, 2);
    EXPECT_LT(Distance(body, {0x16, 0x1A, 0x22}), 45) << body[0] << "," << body[1] << "," << body[2];
    EXPECT_GT(BrightShare(menu.frame, 0, 300 - 40, 300, 40, 100), 0.03) << "no title text on the menu";
    EXPECT_LT(BrightShare(menu.frame, 0, 0, 300, 40, 100), 0.01) << "the body under the title is not plain";

    // Closing it shows the grid again.
    const Shot& closed = director.Get("settings_closed");
    EXPECT_LT(GreenShare(menu.frame, deploy.cells), 0.5) << "the menu does not cover the grid";
    EXPECT_GE(GreenShare(closed.frame, deploy.cells), 0.7) << "the grid did not come back";
}

TEST_F(Screenshots, ABattlePlayedWithClicksRunsToItsEnd) {
    director.shots.push_back(Want("battle", [] {
        // Units fighting: a player's unit within reach of an enemy's.
        if (Phase() != "battle") return false;
        for (const Vector3& p : PlayerUnits())
            for (const Vector3& e : EnemyUnits())
                if (engine::Vector3::Distance(p, e) < 6.0f) return true;
        return false;
    }));
    director.shots.push_back(Want("pause_panel", [] { return Active("PauseUI"); }));
    director.shots.push_back(Want("battle_end", [] { return Active("VictoryUI") || Active("YouLostUI"); }));
    bool victory = false;
    director.everyFrame = [&victory] { victory = victory || Active("VictoryUI"); };
    ASSERT_EQ(Run("battle_session.jsonl", 50.0), 0);

    // The log and report of the session: units bought through the button and cells, the level's army,
    // the battle's end, and a run that ended on the end panel (not on the time bound).
    EXPECT_GE(log.Count("CharacterManager spawn unit 1"), 3) << "the grid taps placed no knight";
    EXPECT_FALSE(log.Contains("Please add some units first"));
    EXPECT_TRUE(log.Contains("Units/Goblin")) << "the level's army did not come";
    EXPECT_EQ(report["quitRequested"], true) << "the battle did not end within the run";
    EXPECT_EQ(report["game"]["phase"], "ended");
    if (victory) {
        EXPECT_EQ(log.Count("LOG EVENT: Level_By10 00"), 1);
        EXPECT_EQ(report["game"]["level"], 2);
        EXPECT_EQ(report["game"]["sides"]["PlayerTargets"], 0);
    } else {
        EXPECT_EQ(report["game"]["level"], 1);
        EXPECT_EQ(report["game"]["sides"]["PlayerTroops"], 0);
    }
    ASSERT_TRUE(director.AllTaken());

    const Shot& battle = director.Get("battle");
    EXPECT_GT(DistinctColours(battle.frame), 12) << "a blank frame";
    const Rgb ground = Mean(battle.frame, 200, 450, 3);
    ASSERT_GE(battle.player.size(), 1u) << "no player's unit in view while fighting";
    int drawn = 0;
    for (const Vector2& u : battle.player) drawn += SomethingDrawnAt(battle.frame, u, ground);
    EXPECT_GE(drawn, 1) << "the player's units in view are not drawn";
    const Rgb blue = Mean(battle.frame, kPlayerBarX, kBarY, 2), red = Mean(battle.frame, kEnemyBarX, kBarY, 2);
    EXPECT_GT(blue[2], blue[0] + 40) << "the player's side colour (blue bar)";
    EXPECT_GT(red[0], red[2] + 40) << "the enemy's side colour (red bar)";

    // The pause panel darkens the whole battle (an overlay of half-alpha black) and shows its title.
    const Shot& pause = director.Get("pause_panel");
    const Rgb dim = Mean(pause.frame, 200, 450, 3);
    EXPECT_LT(dim[0] + dim[1] + dim[2], (ground[0] + ground[1] + ground[2]) * 3 / 4) << "no overlay";
    EXPECT_GT(dim[0] + dim[1] + dim[2], 0) << "a black frame";
    EXPECT_GT(BrightShare(pause.frame, 0, 120, 300, 50, 100), 0.03) << "no \"Paused\" title";

    // The end panel: its title (Victory! 140 above the centre, Defeat 100 above) and, on a victory, stars.
    const Shot& end = director.Get("battle_end");
    EXPECT_GT(BrightShare(end.frame, 0, victory ? 140 : 100, 360, 60, 100), 0.03) << "no end title";
    if (victory) {
        const Rgb star = Mean(end.frame, 640 - 90, 360 + 40, 4);  // the first star
        EXPECT_GT(star[0], 180) << "no star";
        EXPECT_GT(star[1], 140);
        EXPECT_LT(star[2], 110);
    }
}

}  // namespace
}  // namespace kestrune::testing
