// The networked battle in a window (an X display: Xvfb with Mesa in CI): this process hosts, a headless
// client process joins over the loopback interface, and both play the acceptance run's scripts. Three
// frames are saved and sampled where something must show: the waiting screen with the stock connection
// panel, the battle with both castles' bars, the deploy buttons and the units, and the result panel (the
// test breaks the client's castle once the battle shot is taken). PNGs go to <build>/screenshots/.
#include <gtest/gtest.h>
#include <imgui.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkServer.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/ImGuiRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawLists.h"
#include "game/Game.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "tests/engine/net/FreePort.h"
#include "units/field/Castle.h"

namespace kestrune_test {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;
using kestrune::CharacterMultiplayer;
using kestrune::GameManagerMultiplayer;

int Players() { return static_cast<int>(engine::FindObjectsOfType<GameManagerMultiplayer>().size()); }

std::vector<engine::Vector2> UnitsOnScreen(const char* tag) {
    std::vector<engine::Vector2> out;
    engine::Camera* cam = engine::Camera::main();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
        const engine::Vector3 s =
            cam ? cam->WorldToScreenPoint(go->transform()->position() + engine::Vector3(0, 1, 0)) : engine::Vector3();
        if (cam && s.z > 0 && s.x > 10 && s.x < 1270 && s.y > 140 && s.y < 620) out.emplace_back(s.x, s.y);
    }
    return out;
}

struct Shot {
    std::string name;
    std::function<bool()> ready;
    int held = 0;
    bool taken = false;
    engine::render::FrameCapture frame;
    std::vector<engine::Vector2> units;
};

Shot Want(std::string name, std::function<bool()> ready) {
    Shot s;
    s.name = std::move(name);
    s.ready = std::move(ready);
    return s;
}

// Draws the default picture and saves each shot once its state has stood a few frames.
class Director {
public:
    std::vector<Shot> shots;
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
            if (shot.held >= 4) {
                shot.taken = true;
                shot.frame = engine::render::CaptureFrame();
                shot.units = UnitsOnScreen(CharacterMultiplayer::kPlayer1Unit);
                engine::render::WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/" + shot.name + ".png", shot.frame);
            }
            break;
        }
        if (Taken(shots.size())) {
            _ui.reset();
            _scene.reset();
            engine::Application::Quit();
        }
    }
    bool Taken(std::size_t n) const {
        for (std::size_t i = 0; i < n && i < shots.size(); ++i)
            if (!shots[i].taken) return false;
        return n <= shots.size();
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

Rgb Mean(const engine::render::FrameCapture& f, int x, int y, int r = 2) {
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++n) {
            auto p = f.At(x + dx, y + dy);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The share of bright (or dark) pixels in a rectangle (pixels from the bottom-left): a title's glyphs.
double BrightShare(const engine::render::FrameCapture& f, int x0, int y0, int w, int h, bool dark = false) {
    int hits = 0, n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x, ++n) {
            auto p = f.At(x, y);
            const int grey = (p[0] + p[1] + p[2]) / 3;
            hits += dark ? grey < 60 : grey >= 150;
        }
    return n ? static_cast<double>(hits) / n : 0.0;
}

class NetScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display to open a window on";
        engine::World::Get().Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        fs::create_directories(KESTRUNE_SCREENSHOT_DIR);
    }
    void TearDown() override {
        engine::app::SetDrawHook({});
        engine::World::Get().Reset();
        engine::Application::ResetQuit();
        if (client > 0) {
            kill(client, SIGKILL);
            waitpid(client, nullptr, 0);
        }
    }
    // The joining player: the kestrune executable, headless, with the acceptance run's client script.
    void StartClient(std::uint16_t port) {
        const std::string join = "127.0.0.1:" + std::to_string(port);
        const std::string script = std::string(KESTRUNE_TEST_DIR) + "/../scripts/client_battle.jsonl";
        client = fork();
        if (client == 0) {
            std::freopen("/dev/null", "w", stdout);
            setenv("ALSOFT_DRIVERS", "null", 1);
            execl(KESTRUNE_BINARY, KESTRUNE_BINARY, "--headless", "--scene", "Multiplayer", "--prefs-memory", "--join",
                  join.c_str(), "--seconds", "90", "--input", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    Director director;
    pid_t client = -1;
};

TEST_F(NetScreenshots, WaitingBattleAndResultAsTheHostSeesThem) {
    const std::uint16_t port = FreeUdpPort();
    float joinedAt = -1.0f;
    director.shots.push_back(Want("net_waiting", [] {
        return engine::NetworkServer::active() && Players() == 1 && engine::Time::realtimeSinceStartup > 0.5f;
    }));
    director.shots.push_back(Want("net_battle", [&] {
        return Players() == 2 && joinedAt >= 0 && engine::Time::realtimeSinceStartup > joinedAt + 9.0f &&
               UnitsOnScreen(CharacterMultiplayer::kPlayer1Unit).size() >= 3;
    }));
    director.shots.push_back(Want("net_result", [] {
        auto* own = engine::NetworkClient::localPlayer();
        auto* m = own ? own->GetComponent<GameManagerMultiplayer>() : nullptr;
        auto* group = m && m->battleResult ? m->battleResult->GetComponent<engine::CanvasGroup>() : nullptr;
        return GameManagerMultiplayer::battleEnded && group && group->alpha >= 1.0f;
    }));
    director.everyFrame = [&] {
        if (client < 0 && director.Taken(1)) StartClient(port);  // once the waiting screen is on record
        if (joinedAt < 0 && Players() == 2) joinedAt = engine::Time::realtimeSinceStartup;
        // Once the battle is on record, the client's castle falls.
        if (director.Taken(2) && !GameManagerMultiplayer::battleEnded)
            for (engine::GameObject* go :
                 engine::GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle))
                if (auto* piece = go->GetComponent<kestrune::Castle>()) piece->lives = 0;
    };
    engine::app::RunOptions o;
    o.seconds = 60;  // a bound only: the director ends the run
    o.scene = "Multiplayer";
    o.seed = 3;
    o.prefsMemory = true;
    o.hostPort = port;
    o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/../scripts/host_battle.jsonl";
    o.contentDir = KESTRUNE_CONTENT_DIR;
    o.registerGameClasses = [] { kestrune::RegisterGameClasses(); };
    engine::app::SetDrawHook([this](int w, int h) { director.Draw(w, h); });
    ASSERT_EQ(engine::app::Run(o), 0);
    for (const Shot& shot : director.shots) std::printf("shot %s taken %d\n", shot.name.c_str(), shot.taken);
    ASSERT_TRUE(director.Taken(3)) << "the run ended before every state was on screen (joined at " << joinedAt << " s)";

    // Waiting: the opaque connection screen, its title, and the stock panel with its buttons.
    const Shot& waiting = director.Get("net_waiting");
    EXPECT_LT(Distance(Mean(waiting.frame, 120, 360), {0x0B, 0x10, 0x18}), 20);
    EXPECT_GT(BrightShare(waiting.frame, 490, 720 - 135, 300, 50), 0.05) << "no title";
    EXPECT_LT(Distance(Mean(waiting.frame, 450, 720 - 340), {18, 23, 33}), 25) << "no stock panel";
    EXPECT_GT(Mean(waiting.frame, 640, 720 - 464)[0], 120) << "no 'Stop hosting' button";

    // The battle: the host's red bar left, the client's blue one right, the troops' buttons, the units.
    const Shot& battle = director.Get("net_battle");
    const Rgb red = Mean(battle.frame, 100, 720 - 48), blue = Mean(battle.frame, 1180, 720 - 48);
    EXPECT_GT(red[0], red[2] + 100) << red[0] << "," << red[1] << "," << red[2];
    EXPECT_GT(blue[2], blue[0] + 100) << blue[0] << "," << blue[1] << "," << blue[2];
    // Below the buttons' texts: the troops' own colours (greyed while the gold does not reach).
    const Rgb knight = Mean(battle.frame, 105, 14), cavalry = Mean(battle.frame, 425, 14);
    EXPECT_GT(knight[2], knight[0] + 20) << "the knight's button";
    EXPECT_GT(cavalry[0], cavalry[2] + 20) << "the cavalry's button";
    EXPECT_GT(BrightShare(battle.frame, 50, 40, 120, 50), 0.03) << "no prices on the buttons";
    ASSERT_GE(battle.units.size(), 3u);
    const Rgb ground = Mean(battle.frame, 640, 300, 3);
    for (const engine::Vector2& u : battle.units) {
        int different = 0;
        for (int dy = -8; dy <= 8; dy += 2)
            for (int dx = -6; dx <= 6; dx += 2)
                different += Distance(Mean(battle.frame, static_cast<int>(u.x) + dx, static_cast<int>(u.y) + dy, 0),
                                      ground) > 40;
        EXPECT_GT(different, 2) << "nothing drawn where a unit stands, " << u.x << "," << u.y;
    }

    // The result: "VICTORY" in dark letters on its panel's colour over the battle.
    const Shot& result = director.Get("net_result");
    EXPECT_LT(Distance(Mean(result.frame, 400, 360), {0, 170, 195}), 45) << "not the victory colour";
    EXPECT_GT(BrightShare(result.frame, 500, 360 + 110, 280, 60, true), 0.08) << "no title";
    EXPECT_GT(BrightShare(result.frame, 410, 360 - 70, 460, 160, true), 0.02) << "no figures";
}

}  // namespace
}  // namespace kestrune_test
