// Whole runs of the campaign, played in this process by the engine's headless driver from the scripted
// input files in scripts/, each from empty prefs unless it says otherwise: a fresh installation through
// the map to the first mission, the first mission's tutorial, a zone unlocked, the outro after the last
// zone, and the adverts between battles.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "MapFixture.h"
#include "battle/campaign/Manager.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "battle/flow/FlowReport.h"
#include "battle/flow/GameController.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "meta/services/PrivacyPolicy.h"
#include "view/camera/Inertia.h"
#include "view/hud/TutorialController.h"

namespace kestrune::testing {
namespace {

namespace fs = std::filesystem;

// Calls `each` at the start of every frame of the run.
class Probe : public engine::Subsystem {
public:
    // The tests store lambdas here that hold references to their own locals. It is empty until
    // then, and calling an empty std::function would throw.
    std::function<void()> each;
    void BeginFrame() override {
        if (each) each();
    }
};

std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

// A test sets `probe.each` to watch or steer the scenes from inside the run, calls Run, which
// returns when the run is over, and then checks three things: what the probe gathered, the parsed
// report and the captured log.
class Acceptance : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        engine::World::Get().AddSubsystem(&probe, -3000);
        // The process id in both names keeps test processes that run side by side from sharing
        // files.
        reportPath = fs::temp_directory_path() / ("kestrune_campaign_report_" + std::to_string(::getpid()) + ".json");
        prefsPath = fs::temp_directory_path() / ("kestrune_campaign_prefs_" + std::to_string(::getpid()) + ".db");
        // The prefs file is deleted here and in TearDown but not in Run, so a second on-disk run
        // within one test finds what the first one stored.
        fs::remove(prefsPath);
    }
    void TearDown() override {
        engine::World::Get().RemoveSubsystem(&probe);
        fs::remove(reportPath);
        // The database itself, then the two files SQLite keeps beside it in write-ahead mode.
        // Removing a file that does not exist is no error, so runs with prefs in memory pass
        // through here as well.
        for (const char* ext : {"", "-wal", "-shm"}) fs::remove(prefsPath.string() + ext);
        MapTest::TearDown();
    }

    // A headless run; `scene` empty starts at build index 0. Prefs in memory unless `onDisk`.
    int Run(const std::string& script, const std::string& scene, double seconds,
            std::vector<std::pair<std::string, std::string>> prefs = {}, bool onDisk = false) {
        engine::app::RunOptions o;
        o.headless = true;
        // The step is fixed, so a probe sees time in jumps of about 0.033 s. The tolerances in the
        // tests, 0.04 s and 0.1 s, leave room for one and three such frames.
        o.dt = 1.0f / 30.0f;
        o.seconds = seconds;
        o.scene = scene;
        o.seed = 7;
        o.prefsMemory = !onDisk;
        o.prefsPath = onDisk ? prefsPath.string() : "";
        o.prefs = std::move(prefs);
        // Without a script no input file is set, and any input has to come from the probe, as with
        // the bot in the last test.
        if (!script.empty()) o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/" + script;
        o.reportFile = reportPath.string();
        o.contentDir = KESTRUNE_CONTENT_DIR;
        o.registerGameClasses = [] { RegisterGameClasses(); };
        AddGameReportSection();
        // Both flags belong to the process, not to the run. Clearing them lets each run log its
        // start as a newly started app would.
        GameController::appStartLogged = false;
        EventLogger::ResetForTests();
        const int code = engine::app::Run(o);
        std::ifstream in(reportPath);
        // With exceptions switched off, a missing or broken report gives a discarded value instead
        // of throwing here. The exit code is still returned, and the tests assert on it before
        // they read the report.
        report = nlohmann::json::parse(in, nullptr, false);
        if (std::getenv("KESTRUNE_CAMPAIGN_LOG"))
            for (const std::string& line : log->lines()) std::printf("%s\n", line.c_str());
        return code;
    }

    // Counts the lines that contain the text anywhere; a line holding it twice counts once. The
    // log runs on from one Run to the next until a test clears it.
    int Lines(std::string_view text) const {
        int n = 0;
        for (const std::string& l : log->lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    // The index of the first line containing the text, or the number of lines if there is none, so
    // "less than lines().size()" means that it was logged.
    std::size_t First(std::string_view text) const {
        const auto& lines = log->lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }

    Probe probe;
    fs::path reportPath, prefsPath;
    nlohmann::json report;
};

TEST_F(Acceptance, AFreshInstallationGoesFromTheColourChoiceThroughTheMapToTheFirstMission) {
    // A time of -1 means "not seen yet". The checks for a negative value below let the first
    // sighting of the dialog, the start and the battle stand, whatever later frames show.
    struct Seen {
        std::string zoneName, stars, title;
        float setUpAt = -1.0f, dialogAt = -1.0f, startPressed = -1.0f, gameAt = -1.0f;
        float alphaBeforeTick = -1.0f;
        bool pressableBeforeTick = true, hintA = false, lockedShown = false;
    } seen;
    float mapClock = 0.0f;  // unscaled seconds since the map was loaded
    probe.each = [&] {
        if (Scene() == "Map") {
            // Frames before the map's controller exists are left out of mapClock too, since the
            // clock is advanced after this check.
            if (!Map()) return;
            mapClock += engine::Time::unscaledDeltaTime;
            if (seen.zoneName.empty()) {
                seen.setUpAt = engine::Time::timeSinceLevelLoad;
                seen.zoneName = TextOf("MapUI/TopBar/ZoneName");
                seen.lockedShown = Shown("MapUI/ZoneLocked");
            }
            // The button's look has to be read in the first frame that shows the dialog, because
            // the script goes on to tick the policy, which changes both values.
            if (seen.dialogAt < 0 && Shown("PrivacyPolicy/ConsentDialog")) {
                seen.dialogAt = engine::Time::timeSinceLevelLoad;
                GameObject* accept = Node("PrivacyPolicy/ConsentDialog/Panel/AcceptButton");
                seen.alphaBeforeTick = accept->GetComponent<engine::CanvasGroup>()->alpha;
                seen.pressableBeforeTick = accept->GetComponent<engine::Button>()->interactable;
                seen.hintA = Shown("PrivacyPolicy/ConsentDialog/Panel/HintA");
            }
            // Written anew in every frame that meets the condition, so the last text shown for
            // zone 0 is the one checked. The object's name is compared as well, so that the text
            // is not read while another zone's object is still in place.
            if (Map()->currentZone == 0 && Map()->zoneObject && Map()->zoneObject->name == "MapZone0")
                seen.stars = TextOf("MapUI/TopBar/Stars/StarsText");
            if (Shown("MapUI/Objectives/View/MissionCard/Details"))
                seen.title = TextOf("MapUI/Objectives/View/MissionCard/Details/Title");
            // The start button leaves a delayed call pending. The first frame in which it is
            // pending stands for the moment of the press.
            if (seen.startPressed < 0 && Map()->IsInvoking("LoadGameScene")) seen.startPressed = mapClock;
        } else if (Scene() == "Game" && seen.gameAt < 0) {
            // mapClock stands still once the map is gone, so this is the map's time at its last
            // frame. Less startPressed, it gives how long the map stayed up after the press.
            seen.gameAt = mapClock;
        }
    };
    ASSERT_EQ(Run("fresh_installation.jsonl", "", 6.0), 0);
    EXPECT_EQ(report["errors"], 0);

    EXPECT_EQ(seen.zoneName, "Northumbria") << "the map opens on the zone the player can play";
    EXPECT_FALSE(seen.lockedShown);
    // 0.2 s is 6 frames of 1/30 s. A dialog one frame late (0.233 s) still passes, one two frames
    // late (0.267 s) does not.
    EXPECT_NEAR(seen.dialogAt - seen.setUpAt, 0.2f, 0.04f) << "the consent dialog 0.2 s after set-up";
    EXPECT_FLOAT_EQ(seen.alphaBeforeTick, 0.3f);
    EXPECT_FALSE(seen.pressableBeforeTick);
    EXPECT_TRUE(seen.hintA);
    EXPECT_LT(First("LOG EVENT: OnClickAcceptStartPolicy"), log->lines().size());
    EXPECT_EQ(Lines("LOG EVENT: OnClickAcceptStartPolicy"), 1) << "the press before the tick did nothing";
    EXPECT_EQ(seen.stars, "0/7");
    EXPECT_EQ(seen.title, "Destroy the Obrisal Dynasty");
    // Had the start never been pressed, startPressed would still be -1 and the difference below
    // would mean nothing, so the test stops here.
    ASSERT_GT(seen.startPressed, 0.0f);
    EXPECT_NEAR(seen.gameAt - seen.startPressed, 1.0f, 0.1f) << "\"Game\" 1 s after start";

    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["game"]["level"], 0);
    ASSERT_NE(GameModel::LocationInfo, nullptr);
    // A key is the zone and the location, both counted from 0; the same text begins the
    // "0_0COMPLETE" entry in the prefs.
    EXPECT_EQ(GameModel::LocationInfo->Key(), "0_0");
    EXPECT_EQ(GameModel::MissionIndex, 0);
}

TEST_F(Acceptance, TheFirstMissionsTutorialRunsItsFourStepsInOrder) {
    std::vector<std::string> texts;  // the tutorial's texts in the order shown
    std::vector<std::string> steps;
    float maxX = -1e9f, minXAfterMax = 1e9f;
    int miners = 0, soldiers = 0;
    bool attackArrowSeen = false;
    probe.each = [&] {
        auto* t = engine::FindObjectOfType<TutorialController>();
        if (!t) return;
        const std::string step = t->StepName();
        // Only changes are recorded: frames showing Idle, Idle, CheckSwipe, CheckSwipe give Idle,
        // CheckSwipe. This makes the list independent of how many frames a step lasts.
        if (steps.empty() || steps.back() != step) steps.push_back(step);
        GameObject* panel = t->_tutorialTextPanel.get();
        // A hidden panel counts as no text and is skipped, so a text that is hidden and shown
        // again is not listed twice in a row.
        const std::string text = panel && panel->activeSelf() ? t->_tutorialText->text : "";
        if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
        if (Inertia* in = Inertia::Instance.get()) {
            const float x = in->transform()->position().x;

            maxX = std::max(maxX, x);
            // The way back counts only once the camera has passed -337, or its starting position
            // could pass for a return. With x at -600, -330 and then -560, maxX ends at -330 and
            // minXAfterMax at -560, which meets both limits checked below.
            if (maxX > -337.0f) minXAfterMax = std::min(minXAfterMax, x);
        }
        // The highest count is kept, so a later reset of these static counters would not hide it.
        // The exact comparisons below also fail if more units are trained than the tutorial asks
        // for.
        miners = std::max(miners, TutorialController::TrainedGoldMiners);
        soldiers = std::max(soldiers, TutorialController::TrainedSoldiers);
        attackArrowSeen = attackArrowSeen || (t->_arrowAttack && t->_arrowAttack->activeSelf());
    };
    ASSERT_EQ(Run("first_mission_tutorial.jsonl", "Game", 50.0, {{"LEVEL", "0"}}), 0);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_GT(maxX, -337.0f) << "the camera reached the enemy's castle";
    EXPECT_LT(minXAfterMax, -550.0f) << "and came back to the player's";
    EXPECT_EQ(miners, 2);
    EXPECT_EQ(soldiers, 3);
    EXPECT_EQ(texts, (std::vector<std::string>{"Swipe!", "Train 2 Gold Miners", "Train 3 Soldiers"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"Idle", "CheckSwipe", "Idle", "CheckMiners", "Idle", "CheckSoldiers",
                                               "Idle", "WaitAttack", "Idle"}));
    EXPECT_TRUE(attackArrowSeen);
}

TEST_F(Acceptance, TheFifthStarOfAZoneAnnouncesTheNextOnceAndStoresIt) {
    std::vector<std::pair<std::string, std::string>> prefs = {{"LEVEL", "0"}};
    // Sets "0_0COMPLETE" to "0_4COMPLETE", the five stars of zone 0, with no mark that zone 1 has
    // been announced.
    for (int i = 0; i < 5; ++i) prefs.emplace_back("0_" + std::to_string(i) + "COMPLETE", "1");
    bool unlockSoundPlayed = false;
    int zoneAtEnd = -1;
    probe.each = [&] {
        // The sound plays for a short while and its node exists only with the map, so the flag
        // stays set once a frame has caught it playing.
        if (GameObject* sound = Node("MapScreenController/UnlockSound"))
            unlockSoundPlayed = unlockSoundPlayed || sound->GetComponent<engine::AudioSource>()->isPlaying();
        if (Map()) zoneAtEnd = Map()->currentZone;
    };
    // The prefs are on disk here, because the second run below must start from what this one
    // stored.
    ASSERT_EQ(Run("zone_unlocked.jsonl", "Map", 2.0, prefs, true), 0);
    EXPECT_EQ(Lines("NotificationWindow: You unlocked The Levant !"), 1);
    EXPECT_TRUE(unlockSoundPlayed);
    EXPECT_EQ(zoneAtEnd, 1);
    EXPECT_EQ(report["game"]["level"], 1) << "\"LEVEL\" := the announced zone";

    // The log still holds the first run's announcement, which would otherwise be counted again.
    log->Clear();
    unlockSoundPlayed = false;
    // No prefs are passed this time: the stars and the record of the announcement have to come
    // from the file.
    ASSERT_EQ(Run("zone_unlocked.jsonl", "Map", 2.0, {}, true), 0);  // the next start, same prefs file
    EXPECT_EQ(Lines("NotificationWindow:"), 0) << "announced once";
    EXPECT_FALSE(unlockSoundPlayed);
    EXPECT_EQ(zoneAtEnd, 1);
}

TEST_F(Acceptance, WinningTheSixthLocationOfHellPlaysTheOutro) {
    std::vector<std::pair<std::string, std::string>> prefs = {
        {"LEVEL", "3"}, {"AGREED_START_POLICY", "1"}, {"TUTORIAL_FINISHEDA", "1"}};
    // Five locations in each of zones 0 to 2 and four in zone 3 make 19 completed ones. 3_5, the
    // sixth location counting from 0, is not among them: it is the battle to be won.
    for (int z = 0; z < 3; ++z)
        for (int i = 0; i < 5; ++i) prefs.emplace_back(std::to_string(z) + "_" + std::to_string(i) + "COMPLETE", "1");
    for (int i = 0; i < 4; ++i) prefs.emplace_back("3_" + std::to_string(i) + "COMPLETE", "1");
    // Marks zones 1 to 3 as already announced, so that no unlock message comes up on the map
    // during this run.
    for (int z = 1; z <= 3; ++z) prefs.emplace_back("ZONE_UNLOCKED_NOTIFICATION_SHOWED" + std::to_string(z), "1");
    std::vector<std::string> scenes;
    float clock = 0.0f, outro0At = -1.0f, outro1At = -1.0f, fadeAt = -1.0f;
    bool killsCounted = false;
    probe.each = [&] {
        // Unscaled time, so a battle run at another time scale does not distort the clock.
        clock += engine::Time::unscaledDeltaTime;
        const std::string scene = Scene();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        // The process has counted the kills the mission asks for (the counter runs over every battle).
        if (scene == "Game" && !killsCounted) Manager::enemiesKilled = 20, killsCounted = true;
        if (scene == "Outro0" && outro0At < 0) {
            // The zero point of both times below: fadeAt and outro1At are stored as seconds since
            // this frame, not as readings of the clock.
            outro0At = clock;
            return;  // the scene's first frame: its set-up has not hidden the fade yet
        }
        if (scene == "Outro0" && fadeAt < 0 && Shown("Canvas/Fade")) fadeAt = clock - outro0At;
        if (scene == "Outro1" && outro1At < 0) outro1At = clock - outro0At;
    };
    ASSERT_EQ(Run("last_zone_outro.jsonl", "Map", 80.0, prefs), 0);
    // The counter is static and would carry the 20 kills into whatever test comes next in this
    // process.
    Manager::enemiesKilled = 0;
    EXPECT_EQ(scenes, (std::vector<std::string>{"Map", "Game", "Outro0", "Outro1"}));
    ASSERT_NE(GameModel::LocationInfo, nullptr);
    EXPECT_EQ(GameModel::LocationInfo->Key(), "3_5");
    EXPECT_EQ(Lines("LOG EVENT: Completed 3_5"), 1);
    EXPECT_NEAR(fadeAt, 2.5f, 0.1f);
    EXPECT_NEAR(outro1At, 7.0f, 0.1f);
}

TEST_F(Acceptance, EveryFourthShowRequestBetweenBattlesShowsTheFirstReadyNetwork) {
    // Two networks are ready at once, so the test can tell that one show request uses just one of
    // them.
    Network(InterstitialIntegration::kAppLovin)->ready = true;
    Network(InterstitialIntegration::kChartboost)->ready = true;
    ASSERT_EQ(Run("adverts_between_battles.jsonl", "Game", 120.0, {{"LEVEL", "1"}}), 0);
    const auto& lines = log->lines();
    std::vector<std::string> ads;
    // Keeps the lines that begin with "ADS " and contain no ": ", so "ADS ReturnedFromGame = True"
    // stays in and a line with a colon and a detail after it is dropped.
    for (const std::string& l : lines)
        if (l.rfind("ADS ", 0) == 0 && l.find(": ") == std::string::npos) ads.push_back(l);
    // This has to be an assertion that stops the test: the comparison below takes begin() + 14,
    // which would run past the end of a shorter list.
    ASSERT_GE(ads.size(), 14u) << "four battles ended within the run";
    // After the two lines of the start come three returns from a battle that are each refused,
    // then the fourth, which asks the networks what they have cached and shows one advert.
    const std::vector<std::string> expected = {
        "ADS inited Ostrevin GooglePlay", "ADS ReturnedFromGame = False",
        "ADS ReturnedFromGame = True",    "ADS Don't display Interstitial",
        "ADS ReturnedFromGame = True",    "ADS Don't display Interstitial",
        "ADS ReturnedFromGame = True",    "ADS Don't display Interstitial",
        "ADS ReturnedFromGame = True",    "ADS ShowInterstialGameOverSurvival",
        "ADS hasCachedChartboost = True", "ADS hasCachedApplovin = True",
        "ADS hasCachedAdService = False", "ADS Show Ostrevin GooglePlay Applovin ad!",
    };
    EXPECT_EQ(std::vector<std::string>(ads.begin(), ads.begin() + 14), expected);
    EXPECT_EQ(Network(InterstitialIntegration::kAppLovin)->shows.size(), 1u);
    EXPECT_TRUE(Network(InterstitialIntegration::kChartboost)->shows.empty()) << "one advert per show";
    EXPECT_EQ(Network(InterstitialIntegration::kAppLovin)->initialized->at("sdkKey").size(), 86u);
}

TEST_F(Acceptance, AboveLevelSeventyNoAdvertNetworkIsInitialised) {
    // A show request is already waiting when the run starts; the last check needs it to be still
    // there afterwards.
    InterstitialIntegration::AllowShowInterstitial = true;
    // 71 is the first level above the limit of seventy.
    ASSERT_EQ(Run("", "Game", 3.0, {{"LEVEL", "71"}}), 0);
    EXPECT_EQ(Lines("ADS"), 0);
    for (auto* n : networks) {
        EXPECT_FALSE(n->initialized);
        EXPECT_TRUE(n->loads.empty());
    }
    EXPECT_TRUE(InterstitialIntegration::AllowShowInterstitial) << "the request waits";
}

// A newcomer's campaign, played by a bot from a fresh installation as a new player would: the colour
// choice, the consent, then the first location of Northumbria, again whenever the map comes back. The
// first battle is the tutorial's: swipe to the enemy's castle and back, train two gold miners and three
// knights, then attack. In later battles the bot acts every 2.5 s: before the play button it selects the
// knight and taps the next free grid cell, and presses play once four knights stand; afterwards it trains a
// knight at the gate and orders the attack anew (a unit trained later stands until the next order). The first star (the
// location completed) must come within seven minutes of play, after the level flow has replayed the battle at a higher
// level on the way.
TEST_F(Acceptance, ANewcomerWhoWinsBattlesEarnsTheFirstStarWithinSevenMinutes) {
    // Used both as the length of the run and in the failure message; a run that reaches it has not
    // earned the star.
    constexpr double limit = 420.0;
    struct Bot {
        std::string scene;
        double clock = 0.0, nextAct = 0.0, starAt = -1.0;
        float sinceLoad = 0.0f;
        // `played`, `located` and `selected` start over with every scene load, while `attacked`
        // stays set for the rest of the run once the attack has been ordered.
        bool played = false, located = false, attacked = false, selected = false;
        int battles = 0, highestLevel = 0, waves = 0, dragFrame = -1, dragDirection = 0;
        std::vector<std::string> clicks;  // queued clicks, one per action
    } bot;
    // Taps the first cell that is active and well inside the picture, then stops, so one call
    // places at most one unit. Without a grid or a camera it does nothing.
    auto tapCell = [] {
        FormationButtonsVisuals* grid = FormationButtonsVisuals::Instance.get();
        engine::Camera* camera = engine::Camera::main();
        if (!grid || !camera) return;
        for (const auto& cell : grid->Buttons) {
            if (!cell || !cell->activeInHierarchy()) continue;
            const engine::Vector3 screen = camera->WorldToScreenPoint(cell->transform()->position());
            // A z of 0 or less lies behind the camera, where x and y are of no use. A cell at
            // (640, 300) is tapped, one at (640, 600) is passed over.
            if (screen.z <= 0.0f || screen.x < 200.0f || screen.x > 1080.0f || screen.y < 150.0f || screen.y > 560.0f)
                continue;
            engine::InputState::MoveMouse(screen.x, screen.y);
            engine::InputState::MouseDown(0);
            engine::InputState::MouseUp(0);
            return;
        }
    };
    auto click = [](const std::string& name) {
        if (engine::EventSystem* events = engine::EventSystem::current()) events->Click(name);
    };
    // A quick drag across the upper field over 10 frames: -1 moves the camera towards the enemy, +1 back.
    auto drag = [&](int direction) {
        // Sets the drag up without moving the mouse; the probe calls dragStep from the next frame
        // on until dragFrame is -1 again.
        bot.dragDirection = direction;
        bot.dragFrame = 0;
    };
    auto dragStep = [&] {
        const float from = bot.dragDirection < 0 ? 1180.0f : 180.0f;
        // Direction -1 runs from 1180 down to 180 and +1 from 180 up to 1180, 100 pixels a frame.
        // The mouse is moved before the button goes down, so the press lands on the starting
        // point.
        const float x = from + static_cast<float>(bot.dragDirection * 100 * bot.dragFrame);
        engine::InputState::MoveMouse(x, 600.0f);
        if (bot.dragFrame == 0) engine::InputState::MouseDown(0);
        if (bot.dragFrame == 10) {
            engine::InputState::MouseUp(0);
            bot.dragFrame = -1;
            return;
        }
        ++bot.dragFrame;
    };
    probe.each = [&] {
        bot.clock += engine::Time::unscaledDeltaTime;
        // A scene loaded anew, also "Game" after "Game" (the level flow replays it).
        const bool reloaded = engine::Time::timeSinceLevelLoad < bot.sinceLoad;
        // Stored after the comparison above, which needs the previous frame's value: a step from
        // 58.0 to 0.03 means the scene was loaded anew, even under the same name.
        bot.sinceLoad = engine::Time::timeSinceLevelLoad;
        if (Scene() != bot.scene || reloaded) {
            bot.scene = Scene();
            // Gives the new scene a second to set itself up. Queued clicks and a drag under way
            // belong to the old scene and are dropped with it.
            bot.nextAct = bot.clock + 1.0;
            bot.played = bot.located = bot.selected = false;
            bot.clicks.clear();
            bot.dragFrame = -1;
            if (bot.scene == "Game") ++bot.battles;
        }
        // The stored pref is what counts as the star. The time is noted once and the run is ended
        // early, so a quick success does not play on to the limit.
        if (bot.starAt < 0.0 && engine::PlayerPrefs::GetInt("0_0COMPLETE", 0) == 1) {
            bot.starAt = bot.clock;
            engine::Application::Quit();
        }
        bot.highestLevel = std::max(bot.highestLevel, GameModel::GetLevel());
        if (GameController::Instance) bot.waves = std::max(bot.waves, GameController::Instance->wavesSent());
        // Comes before the check of nextAct, because a drag has to advance in every frame and not
        // at the bot's slower pace.
        if (bot.dragFrame >= 0) return dragStep();
        if (bot.clock < bot.nextAct) return;
        // The usual pause between actions; the battle branches below replace it with a longer one
        // where units need time.
        bot.nextAct = bot.clock + 0.5;
        if (!bot.clicks.empty()) {
            // Queued clicks go out one per action, ahead of any new decision, so a sequence such
            // as tab, then unit is finished before the bot looks at the scene again.
            click(bot.clicks.front());
            bot.clicks.erase(bot.clicks.begin());
            return;
        }
        if (bot.scene == "ColorSelect") {
            click("Next");
        } else if (bot.scene == "Map") {
            // The consent dialog comes first. After that `located` lets the bot start the location
            // once per visit to the map, so it does not press again while the battle is loading.
            if (Shown("PrivacyPolicy/ConsentDialog"))
                bot.clicks = {"PolicyToggle", "AcceptButton"};
            else if (!bot.located)
                bot.clicks = {"Location0", "StartButton"}, bot.located = true;
        } else if (bot.scene == "Game") {
            const auto* tutorial = engine::FindObjectOfType<TutorialController>();
            // Without a tutorial the step counts as "Idle", which leads past the tutorial branches
            // to the ordinary battle ones.
            const std::string step = tutorial ? tutorial->StepName() : "Idle";
            if (step == "CheckSwipe") {
                // Any step other than "Idle" proves that there is a tutorial, so it can be used
                // here without a check.
                drag(tutorial->reachedEnemyCastle ? +1 : -1);
            } else if (step == "CheckMiners") {
                // The tab has to be opened before its units can be clicked; the two clicks that
                // follow match the two miners asked for.
                bot.clicks = {"TabMisc", "TrainGoldMiner", "TrainGoldMiner"};
            } else if (step == "CheckSoldiers") {
                bot.clicks = {"TabMelee", "TrainKnight", "TrainKnight", "TrainKnight"};
            } else if (step == "WaitAttack") {
                click("AttackButton");
                bot.attacked = true;
            } else if (GameModel::GetLevel() == 0 && GameModel::MissionIndex == 0 && !bot.played) {
                // The tutorial's battle: its units are trained at the gate, not placed.
                if (bot.attacked && engine::EventSystem::current() &&
                    engine::EventSystem::current()->Click("PlayButton"))
                    bot.played = true;
                else
                    click("TrainKnight");
                // Applies to both outcomes. Play is tried only after the attack order and counts
                // only if the click found its button; otherwise a knight is trained and play is
                // tried again 2.5 s later.
                bot.nextAct = bot.clock + 2.5;
            } else if (!bot.played && GameModel::PlayerTroops.size() >= 4) {
                click("PlayButton");
                bot.played = true;
            } else if (!bot.played) {
                if (bot.selected)
                    tapCell();
                else
                    click("UnitKnight");
                // The first action selects the knight and the later ones tap a cell. If each tap
                // places a knight, the taps come at 2.5, 5, 7.5 and 10 s and play is pressed at
                // 12.5 s.
                bot.selected = true;
                bot.nextAct = bot.clock + 2.5;
            } else {
                // A unit trained after the attack order stands at the gate until the next one, and the
                // order in force cannot be given again: defend, then attack.
                bot.clicks = {"TrainKnight", "DefendButton", "AttackButton"};
                // The three clicks go out after 1.5, 2.0 and 2.5 s and the next decision falls at
                // 3.0 s, so the whole round repeats about every three seconds.
                bot.nextAct = bot.clock + 1.5;
            }
        }
    };
    // No script and no scene: the run starts at the first scene of the build, and the probe
    // supplies all the input.
    ASSERT_EQ(Run("", "", limit), 0);
    std::printf("first star after %.0f s of play, %d battles, highest level %d, %d reinforcement waves\n", bot.starAt,
                bot.battles, bot.highestLevel, bot.waves);
    // starAt is still -1 if the pref was never set, so this one check covers both a lost campaign
    // and a bot that got stuck.
    ASSERT_GT(bot.starAt, 0.0) << "no star within " << limit << " s (" << bot.battles << " battles, highest level "
                               << bot.highestLevel << ")";
    EXPECT_GT(bot.highestLevel, 0) << "the level flow replayed the battle at a higher level on the way";
}

}  // namespace
}  // namespace kestrune::testing
