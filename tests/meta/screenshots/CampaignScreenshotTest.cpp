// The campaign's screens in a window (an X display: Xvfb with Mesa in CI), played on the real clock:
// each zone of the map, a locked zone, the objectives panel, the consent dialog, the unlock
// announcement, both outro scenes, a house advert and the first mission's tutorial. The clicks that
// lead from one shot to the next are made by the test once the shot is saved. A shot is saved once its
// state has stood a few frames; with it the screen rectangles of the texts that must be readable are
// kept and each is checked for drawn glyphs; the UI check (engine/ui/UICheck.h) reads the screen as it
// stands then: contrast, fit, covering. PNGs go to <build>/screenshots/campaign_*.png.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/FlowReport.h"
#include "battle/flow/GameController.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/ImGuiRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/services/Adverts.h"
#include "engine/services/Services.h"
#include "engine/ui/DrawLists.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICheck.h"
#include "game/Game.h"
#include "meta/campaign/MapScreenController.h"
#include "meta/services/InterstitialIntegration.h"
#include "meta/services/MoreAppsButton.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "view/hud/TutorialController.h"

namespace kestrune::testing {
namespace {

namespace fs = std::filesystem;
constexpr int kHoldFrames = 5;

engine::GameObject* Node(const std::string& path) {
    const std::size_t slash = path.find('/');
    for (auto& go : engine::LiveObjects().objects()) {
        if (!go || go->name != path.substr(0, slash) || go->transform()->parent() || go->isPendingDestroy()) continue;
        if (slash == std::string::npos) return go.get();
        if (engine::Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}
bool Shown(const std::string& path) {
    engine::GameObject* go = Node(path);
    return go && go->activeInHierarchy();
}
int Zone() { return MapScreenController::Instance ? MapScreenController::Instance->currentZone : -1; }
std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

// A text that must be readable on a shot: where it was drawn and what it said.
struct Label {
    std::string path, text;
    engine::Rect rect;  // screen pixels, bottom-left origin
};

struct Shot {
    Shot() = default;
    Shot(std::string n, std::function<bool()> r, std::vector<std::string> l)
        : name(std::move(n)), ready(std::move(r)), labels(std::move(l)) {}
    std::string name;
    std::function<bool()> ready;
    std::vector<std::string> labels;  // paths of Text objects
    int held = 0;
    bool taken = false;
    engine::render::FrameCapture frame;
    std::vector<Label> drawn;
    std::vector<engine::ui::UIFinding> findings;  // of the UI check on the screen as shot
};

// Draws what the window draws by default and saves the shots in order; Quit once they are all taken.
// The clicks are paced by the shots, not by the clock, so that a slow machine (sanitizers, a loaded
// CI) takes the same shots.
class Director {
public:
    std::vector<Shot> shots;
    std::function<void()> everyFrame;
    float lastClick = -1.0f;  // the scene time of the last click made

    // Once shot `after` is taken, clicks the UI objects `names`, one every kHoldFrames frames.
    void ClickAfter(std::size_t after, std::vector<std::string> names) { _clicks.push_back({after, std::move(names)}); }

    void Draw(int w, int h) {
        if (!_scene) {
            _scene = std::make_unique<engine::render::SceneRenderer>();
            _ui = std::make_unique<engine::render::ImGuiRenderer>();
        }
        if (everyFrame) everyFrame();
        for (Clicks& c : _clicks)
            if (!c.names.empty() && shots[c.after].taken && ++c.frames % kHoldFrames == 0) {
                EXPECT_TRUE(engine::EventSystem::current()->Click(c.names.front())) << c.names.front();
                c.names.erase(c.names.begin());
                lastClick = engine::Time::timeSinceLevelLoad;
            }
        _scene->Render(w, h);
        engine::ui::BuildDrawLists(w, h);
        _ui->Render(ImGui::GetDrawData());
        for (Shot& s : shots) {
            if (s.taken) continue;
            s.held = s.ready() ? s.held + 1 : 0;
            if (s.held >= kHoldFrames) {
                s.taken = true;
                s.frame = engine::render::CaptureFrame();
                engine::ui::UICheckOptions check;
                check.hiddenStates = false;
                s.findings = engine::ui::CheckCanvases(check);
                for (const std::string& path : s.labels) {
                    engine::GameObject* go = Node(path);
                    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
                    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
                    s.drawn.push_back({path, text ? text->text : "", rt ? rt->screenRect() : engine::Rect{}});
                }
                engine::render::WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/campaign_" + s.name + ".png",
                                         s.frame);
            }
            break;
        }
        if (std::all_of(shots.begin(), shots.end(), [](const Shot& s) { return s.taken; })) {
            _ui.reset();
            _scene.reset();
            engine::Application::Quit();
        }
    }
    const Shot& Get(const std::string& name) const {
        for (const Shot& s : shots)
            if (s.name == name) return s;
        static const Shot none;
        return none;
    }

private:
    struct Clicks {
        std::size_t after;
        std::vector<std::string> names;
        int frames = 0;
    };
    std::vector<Clicks> _clicks;
    std::unique_ptr<engine::render::SceneRenderer> _scene;
    std::unique_ptr<engine::render::ImGuiRenderer> _ui;
};

// The share of a text rectangle's pixels that differ from its most common colour: glyphs were drawn.
double Inked(const engine::render::FrameCapture& f, const engine::Rect& r) {
    std::vector<std::array<std::uint8_t, 3>> px;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) px.push_back(f.At(x, y));
    if (px.size() < 16) return 0.0;
    std::vector<std::array<std::uint8_t, 3>> sorted = px;
    std::sort(sorted.begin(), sorted.end());
    std::array<std::uint8_t, 3> common = sorted[0];
    std::size_t best = 0;
    for (std::size_t i = 0, j = 0; i < sorted.size(); i = j) {
        for (j = i; j < sorted.size() && sorted[j] == sorted[i]; ++j) {
        }
        if (j - i > best) best = j - i, common = sorted[i];
    }
    int away = 0;
    for (const auto& p : px)
        away += std::abs(p[0] - common[0]) + std::abs(p[1] - common[1]) + std::abs(p[2] - common[2]) > 96;
    return static_cast<double>(away) / static_cast<double>(px.size());
}

class CampaignScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display to open a window on";
        engine::World::Get().Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::services::ResetServices();
        InterstitialIntegration::ResetForTests();
        MoreAppsButton::_levelLoadCounter = 0;
        GameModel::ResetProcessState();
    }
    void TearDown() override {
        engine::app::SetDrawHook({});
        engine::World::Get().Reset();
        engine::Application::ResetQuit();
        engine::services::ResetServices();
        InterstitialIntegration::ResetForTests();
        GameModel::ResetProcessState();
    }

    int Run(const std::string& scene, const std::string& script, double seconds,
            std::vector<std::pair<std::string, std::string>> prefs = {}) {
        engine::app::RunOptions o;
        o.seconds = seconds;
        o.scene = scene;
        o.seed = 3;
        o.prefsMemory = true;
        o.prefs = std::move(prefs);
        if (!script.empty()) o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/" + script;
        o.contentDir = KESTRUNE_CONTENT_DIR;
        o.registerGameClasses = [] { RegisterGameClasses(); };
        GameController::appStartLogged = false;
        EventLogger::ResetForTests();
        engine::app::SetDrawHook([this](int w, int h) { director.Draw(w, h); });
        const int code = engine::app::Run(o);
        engine::app::SetDrawHook({});
        if (std::getenv("KESTRUNE_SHOTS_LOG"))
            for (const std::string& line : log.lines()) std::printf("%s\n", line.c_str());
        return code;
    }

    // Every label of every shot drew its text, and the UI check found nothing on any shot.
    void ExpectReadable() {
        for (const Shot& s : director.shots) {
            ASSERT_TRUE(s.taken) << s.name << " was never on screen";
            for (const Label& l : s.drawn) {
                SCOPED_TRACE(s.name + ": " + l.path + " \"" + l.text + "\"");
                EXPECT_FALSE(l.text.empty());
                ASSERT_GT(l.rect.width * l.rect.height, 0.0f) << "not on screen";
                EXPECT_GT(Inked(s.frame, l.rect), 0.01) << "no glyphs drawn";
            }
            for (const engine::ui::UIFinding& f : s.findings) ADD_FAILURE() << s.name << ": " << f.Describe();
        }
    }

    Director director;
    engine::LogCapture log;
};

std::vector<std::pair<std::string, std::string>> OpenCampaign() {
    std::vector<std::pair<std::string, std::string>> p = {
        {"LEVEL", "0"}, {"AGREED_START_POLICY", "1"}, {"TUTORIAL_FINISHEDA", "1"}};
    const int won[] = {7, 5, 5, 3};
    for (int z = 0; z < 4; ++z) {
        for (int i = 0; i < won[z]; ++i) p.emplace_back(std::to_string(z) + "_" + std::to_string(i) + "COMPLETE", "1");
        if (z) p.emplace_back("ZONE_UNLOCKED_NOTIFICATION_SHOWED" + std::to_string(z), "1");
    }
    return p;
}

std::vector<std::string> TopBar() { return {"MapUI/TopBar/ZoneName", "MapUI/TopBar/Stars/StarsText"}; }

TEST_F(CampaignScreenshots, EveryZoneOfTheMapAndAnObjectivesPanel) {
    const char* names[] = {"zone0_northumbria", "zone1_levant", "zone2_alpha_centauri", "zone3_hell"};
    for (int z = 0; z < 4; ++z) {
        std::vector<std::string> labels = TopBar();
        labels.push_back("MapZone" + std::to_string(z) + "/Canvas/Buttons/Location0/Title/Text");
        director.shots.push_back({names[z], [z] { return Zone() == z && !Shown("Fade"); }, labels});
    }
    // The panel is taken once its opening has played (0.6 s after the press of the location).
    director.shots.push_back(
        {"objectives_panel",
         [this] {
             return Zone() == 3 && director.shots[3].taken && director.lastClick >= 0.0f &&
                    Shown("MapUI/Objectives/View/MissionCard/Details") &&
                    engine::Time::timeSinceLevelLoad > director.lastClick + 0.6f;
         },
         {"MapUI/Objectives/View/MissionCard/Details/Title", "MapUI/Objectives/View/MissionCard/Details/Caption",
          "MapUI/Objectives/View/StartButton/Label"}});
    for (std::size_t z = 0; z < 3; ++z) director.ClickAfter(z, {"NextZone"});
    director.ClickAfter(3, {"Location2"});
    ASSERT_EQ(Run("Map", "", 60.0, OpenCampaign()), 0);
    ExpectReadable();
    EXPECT_TRUE(log.Contains("Location2 Button Init _zoneIndex = 3, _locationIndex = 2 isLocked = False"));
}

TEST_F(CampaignScreenshots, AFreshInstallationsConsentDialogAndLockedZone) {
    director.shots.push_back({"consent_dialog",
                              [] { return Shown("PrivacyPolicy/ConsentDialog"); },
                              {"PrivacyPolicy/ConsentDialog/Panel/Title", "PrivacyPolicy/ConsentDialog/Panel/Body",
                               "PrivacyPolicy/ConsentDialog/Panel/ToggleLabel"}});
    director.shots.push_back({"zone1_locked",
                              [] { return !Shown("PrivacyPolicy/ConsentDialog") && Zone() == 1 && !Shown("Fade"); },
                              {"MapUI/ZoneLocked/Title", "MapUI/ZoneLocked/LockedText", "MapUI/TopBar/ZoneName",
                               "PrivacyPolicy/Banner/Text"}});
    director.ClickAfter(0, {"PolicyToggle", "AcceptButton", "NextZone"});
    ASSERT_EQ(Run("Map", "", 60.0), 0);
    ExpectReadable();
}

TEST_F(CampaignScreenshots, TheUnlockAnnouncementAndAHouseAdvert) {
    std::vector<std::pair<std::string, std::string>> prefs = {{"LEVEL", "0"}, {"AGREED_START_POLICY", "1"}};
    for (int i = 0; i < 5; ++i) prefs.emplace_back("0_" + std::to_string(i) + "COMPLETE", "1");
    director.shots.push_back(
        {"zone_unlocked",
         [] { return Shown("NotificationWindow/Window"); },
         {"NotificationWindow/Window/Panel/Text", "NotificationWindow/Window/Panel/OkButton/Label"}});
    director.shots.push_back({"house_advert",
                              [] { return Shown("HouseInterstitial0"); },
                              {"HouseInterstitial0/Panel/Title", "HouseInterstitial0/Panel/Tagline",
                               "HouseInterstitial0/Panel/Close/Label"}});
    bool asked = false;
    director.everyFrame = [&] {
        // Once the announcement is saved, four requests to show an advert (every fourth shows).
        if (!asked && director.shots[0].taken && InterstitialIntegration::initialized()) {
            asked = true;
            for (int i = 0; i < 4; ++i) InterstitialIntegration::ShowInterstial();
        }
    };
    ASSERT_EQ(Run("Map", "", 12.0, prefs), 0);
    ExpectReadable();
}

TEST_F(CampaignScreenshots, BothOutroScenes) {
    director.shots.push_back({"outro0",
                              [] { return Scene() == "Outro0" && engine::Time::timeSinceLevelLoad > 1.0f; },
                              {"Canvas/TextBand/Line0", "Canvas/TextBand/Line1", "Canvas/TextBand/Line2"}});
    director.shots.push_back({"outro1",
                              [] { return Scene() == "Outro1" && engine::Time::timeSinceLevelLoad > 1.0f; },
                              {"Canvas/TextBand/Line0", "Canvas/TextBand/Line1", "Canvas/TextBand/Line2"}});
    ASSERT_EQ(Run("Outro0", "", 20.0), 0);
    ExpectReadable();
}

TEST_F(CampaignScreenshots, TheFirstMissionsTutorialAsksForASwipeThenForGoldMiners) {
    director.shots.push_back({"tutorial_swipe",
                              [] { return Shown("Tutorial/SwipeRight") && Shown("Tutorial/TextPanel"); },
                              {"Tutorial/TextPanel/Text", "Tutorial/CastleIcons/PlayerCastle/Label",
                               "Tutorial/CastleIcons/EnemyCastle/Label"}});
    director.shots.push_back(
        {"tutorial_miners", [] { return Shown("Tutorial/GoldMinerArrows"); }, {"Tutorial/TextPanel/Text"}});
    bool skipped = false;
    director.everyFrame = [&] {
        // The swipe done (as the acceptance run's drags do it), the next step.
        if (!skipped && director.shots[0].taken)
            if (auto* t = engine::FindObjectOfType<TutorialController>()) {
                skipped = true;
                t->ResetStep();
                t->StepTrainMiners();
            }
    };
    ASSERT_EQ(Run("Game", "tutorial.jsonl", 12.0, {{"LEVEL", "0"}}), 0);
    ExpectReadable();
}

TEST_F(CampaignScreenshots, TheEnemyHouseShowsTheMissionImageOfTheLocationPressed) {
    // The mission image of the location last pressed on the map (Destroy the Obrisal Dynasty: a red
    // emblem), handed on before the battle scene's first frame as the map does.
    struct HandOn : engine::Subsystem {
        void BeginFrame() override {
            if (!GameModel::EnemyHouseSprite)
                GameModel::EnemyHouseSprite =
                    engine::ResourceStore::LoadAsset<engine::Sprite>("Sprites/Map/Mission0_0");
        }
    } handOn;
    engine::World::Get().AddSubsystem(&handOn, -3000);
    engine::Vector3 emblem;
    director.shots.push_back({"enemy_house",
                              [&emblem] {
                                  engine::GameObject* e = Node("EnemyHouse/Banner/Emblem");
                                  engine::Camera* cam = engine::Camera::main();
                                  if (!e || !cam || cam->transform()->position().x < -331.0f ||
                                      engine::Time::timeSinceLevelLoad < 1.5f)
                                      return false;
                                  emblem = cam->WorldToScreenPoint(e->transform()->position());
                                  return true;
                              },
                              {}});
    director.everyFrame = [] {
        // The camera at the enemy's end, where a swipe takes it.
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Transform* rig = cam->transform()->parent();
            rig->SetPosition({-330.0f - cam->transform()->localPosition().x, rig->position().y, rig->position().z});
        }
    };
    const int code = Run("Game", "", 12.0, {{"LEVEL", "1"}});
    engine::World::Get().RemoveSubsystem(&handOn);
    GameModel::EnemyHouseSprite.reset();
    ASSERT_EQ(code, 0);
    const Shot& house = director.Get("enemy_house");
    ASSERT_TRUE(house.taken);
    const auto p = house.frame.At(static_cast<int>(emblem.x), static_cast<int>(emblem.y));
    EXPECT_GT(p[0], p[1] + 40) << "the emblem is drawn in the mission's red: " << int(p[0]) << "," << int(p[1]) << ","
                               << int(p[2]);
    EXPECT_GT(p[0], p[2] + 40);
}

}  // namespace
}  // namespace kestrune::testing
