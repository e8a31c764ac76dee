// The level flow: scene start, the play button, the once-a-second check and its outcomes, the waves,
// victory and defeat, and the battle screen's buttons.
#include <map>
#include <set>

#include "FlowFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace kestrune::testing {
namespace {

// A battle HUD with plain panels.
struct Hud {
    GameUI* ui;
    GameObject *deploy, *battle, *pause, *victory, *lost, *overlay, *temp;
    engine::Text *level, *gold;

    // The fields are wired by hand, since no HUD template is loaded here. The tests build the HUD
    // before the controller, so it is in place when the scene starts.
    Hud() {
        GameObject* root = GameObject::Create("HUD");
        auto panel = [root](const char* name) {
            GameObject* p = GameObject::Create(name);
            p->transform()->SetParent(root->transform());
            return p;
        };
        deploy = panel("DeployUI");
        battle = panel("BattleUI");
        pause = panel("PauseUI");
        victory = panel("VictoryUI");
        lost = panel("YouLostUI");
        overlay = panel("Overlay");
        temp = panel("Temp");
        // Deploy, overlay and temp stay active, so a fresh HUD reads "10000". A test that wants to
        // see the overlay come on has to switch it off first.
        for (GameObject* p : {battle, pause, victory, lost}) p->SetActive(false);
        level = panel("LevelText")->AddComponent<engine::Text>();
        gold = panel("GoldText")->AddComponent<engine::Text>();
        ui = root->AddComponent<GameUI>();
        ui->_gameUI = deploy;
        ui->_battleUI = battle;
        ui->_pauseUI = pause;
        ui->_victoryUI = victory;
        ui->_youLostUI = lost;
        ui->_blackLoadingOverlay = overlay;
        ui->_blackLoadingTemp = temp;
        ui->_levelText = level;
        ui->_goldText = gold;
    }
    // Which of the five panels are shown, in the order deploy, battle, pause, victory, lost.
    std::string Shown() const {
        std::string s;
        // One string catches a panel left open as well as one that failed to open: "01000" after
        // the play button means that deployment closed and battle opened.
        for (GameObject* p : {deploy, battle, pause, victory, lost}) s += p->activeSelf() ? '1' : '0';
        return s;
    }
};

// Stands in for the camera's move and inertia components.
class Switchable : public engine::Component {};

// The event gets the counter's address, and raises before this call are not counted, so tests
// subscribe before the step that raises the event.
void Listen(GameModelEvent& e, Counter& c) { e.Subscribe(&c, &Counter::Hit); }

// ---- scene start ----

TEST_F(FlowTest, SceneStartResetsTheModelLogsOnceAndRaisesTheStartedEvent) {
    // Spoiled values make the checks below prove that scene start sets them again. A time scale
    // left at 0 by a paused battle would freeze the next one.
    GameModel::Gold = 5;
    GameModel::PlayerTargets.clear();
    engine::Time::timeScale = 0.0f;
    Counter started;
    Listen(GameModel::OnBattleSceneStarted, started);

    GameController* c = Controller(3);
    EXPECT_EQ(GameController::Instance.get(), c);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(GameModel::HasSideLists());
    EXPECT_EQ(GameModel::Gold, GameModel::StartGold(3));
    EXPECT_FALSE(UnitsRegistry::UnitsInfo.empty());
    EXPECT_EQ(started.count, 1);
    EXPECT_STREQ(c->PhaseName(), "deploy");
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);

    // A second battle scene of the same process logs "Start Level" again, "Start App" not.
    engine::World::Get().Reset();
    // The log still holds the first scene's lines, so the expected counts are totals over both
    // scenes. The memory that the app has started must outlive the world reset.
    Controller(3);
    EXPECT_EQ(log->Count("LOG EVENT: Start App"), 1);
    EXPECT_EQ(log->Count("LOG EVENT: Start Level"), 2);
}

TEST_F(FlowTest, DeployPhaseShowsGoldTimesTen) {
    Hud hud;
    Controller(1);
    GameModel::Gold = 37;
    // The gold changed after the controller was made, so a frame has to pass before the text shows
    // it: 37 in the model becomes "370" on screen.
    engine::World::Get().Frame(0.02f);
    EXPECT_EQ(hud.gold->text, "370");
    EXPECT_EQ(hud.level->text, "Level 1");
}

// ---- the army number ----

TEST_F(FlowTest, ArmyNumberIsTheLevelBelow24AndFrom24To28Above) {
    for (int level : {0, 1, 3, 23}) EXPECT_EQ(GameController::ChooseArmyNumber(level), level);

    std::map<int, int> seen;
    const int draws = 16000;
    // The draws alternate between levels 24 and 60 and share one tally, because from 24 up the
    // level no longer influences the choice.
    for (int i = 0; i < draws; ++i) ++seen[GameController::ChooseArmyNumber(i % 2 ? 24 : 60)];
    EXPECT_EQ(seen.begin()->first, 24);
    EXPECT_EQ(seen.rbegin()->first, 28);
    // Each army from 25 on is half as likely as the one before. The four shares add up to 0.9375,
    // and the remaining 0.0625 falls to army 24. Over 16000 draws the 0.5 share varies by about
    // 0.004, so a tolerance of 0.015 rarely fails by chance yet still tells 0.125 from 0.0625.
    const std::map<int, double> expected = {{25, 0.5}, {26, 0.25}, {27, 0.125}, {28, 0.0625}, {24, 0.0625}};
    for (auto [army, p] : expected) EXPECT_NEAR(seen[army] / double(draws), p, 0.015) << "army " << army;
}

TEST_F(FlowTest, NegativeStoredLevelPlaysArmyZero) {
    EXPECT_EQ(GameController::ChooseArmyNumber(-3), 0);
    EXPECT_TRUE(log->Contains("stored level -3 is negative"));
}

// ---- the play button ----

TEST_F(FlowTest, PlayWithoutUnitsOnlyShowsTheNotification) {
    Hud hud;
    GameController* c = Controller(5);
    // Nobody stands on the player's side, so the press must end before it changes any state: no
    // army, still the deploy phase, the same panels.
    c->OnBattlePlay();
    EXPECT_EQ(log->Count("SHOW NOTIFICATION Kestrune |Please add some units first! :)"), 1);
    EXPECT_STREQ(c->PhaseName(), "deploy");
    EXPECT_TRUE(Roots("EnemyArmyLevel5").empty());
    EXPECT_TRUE(hud.temp->activeSelf());
    EXPECT_EQ(hud.Shown(), "10000");
}

TEST_F(FlowTest, PlaySpawnsTheLevelsArmyAndOrdersBothSidesAfter022Seconds) {
    Hud hud;
    GameObject* cam = GameObject::Create("Rig");
    auto* inertia = cam->AddComponent<Switchable>();
    // Starts disabled, so that the later check shows the play button switching it on.
    inertia->SetEnabled(false);
    GameController* c = Controller(23);
    c->_inertia = inertia;
    AddPlayers(1);
    Counter playerAttack, enemyAttack;
    Listen(GameModel::OnPlayerArmyAttack, playerAttack);
    Listen(GameModel::OnEnemyArmyAttack, enemyAttack);

    c->OnBattlePlay();
    const auto armies = Roots("EnemyArmyLevel23");
    ASSERT_EQ(armies.size(), 1u);
    EXPECT_EQ(armies[0]->transform()->position(), Vector3(0, 0, 0));
    EXPECT_STREQ(c->PhaseName(), "battle");
    EXPECT_EQ(hud.Shown(), "01000");
    EXPECT_TRUE(inertia->enabled());

    // The orders are due 0.22 s after the press. 0.2 s falls just short, and another 0.05 s brings
    // the total to 0.25 s, just past it.
    Run(0.2f);
    EXPECT_EQ(playerAttack.count, 0);
    Run(0.05f);
    EXPECT_EQ(playerAttack.count, 1);
    EXPECT_EQ(enemyAttack.count, 1);
    EXPECT_EQ(GameModel::PlayerUnitAction, UnitAction::Attack);

    c->OnBattlePlay();  // the deployment panel is gone: a second army never comes
    EXPECT_EQ(Roots("EnemyArmyLevel23").size(), 1u);
}

// ---- the once-a-second check ----

TEST_F(FlowTest, CheckNeedsMoreThanOneSecondAndThenRestartsFromZero) {
    GameController* c = Controller(1);
    AddPlayers(1);
    AddEnemies(1);
    c->OnBattlePlay();
    // 0.25 has an exact binary form, so four frames add up to exactly 1 and the strict comparison
    // is really tested. A step such as 0.1 would round and could land on either side.
    for (int i = 0; i < 4; ++i) engine::World::Get().Frame(0.25f);
    EXPECT_FALSE(c->Game1SecPassed());  // exactly 1 s is not enough
    engine::World::Get().Frame(0.25f);
    EXPECT_TRUE(c->Game1SecPassed());

    GameModel::PlayerTargets.clear();  // the next check will be a victory
    // The last check came at 1.25 s. If the timer kept the extra 0.25 s, these four frames would
    // reach 1.25 s again and end the battle one frame early, so the phase must still be "battle"
    // after them.
    for (int i = 0; i < 4; ++i) engine::World::Get().Frame(0.25f);
    EXPECT_STREQ(c->PhaseName(), "battle");
    engine::World::Get().Frame(0.25f);
    EXPECT_STREQ(c->PhaseName(), "ended");
}

enum class Result { Nothing, Victory, Defeat };

struct OutcomeCase {
    const char* name;
    int level, nonHuman, human, strong, enemies;
    bool playersGone;   // the player's units all leave before the check
    double waveChance;  // of the first check
    Result otherwise;   // the result when no wave comes
};

class Outcome : public FlowTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, FirstCheckGivesVictoryWaveOrDefeat) {
    const OutcomeCase& oc = GetParam();
    // Only a chance strictly between 0 and 1 needs many runs. For certain outcomes 10 are enough:
    // a single unexpected wave gives a share of 0.1, already beyond the 0.06 tolerance.
    const int trials = oc.waveChance > 0.0 && oc.waveChance < 1.0 ? 300 : 10;
    int waves = 0;
    std::map<Result, int> results;
    for (int t = 0; t < trials; ++t) {
        engine::World::Get().Reset();
        GameController* c = Controller(oc.level);
        AddPlayers(oc.nonHuman, oc.human, oc.strong);
        AddEnemies(oc.enemies);
        c->OnBattlePlay();
        // The units leave only after the press, because the play button refuses to start with an
        // empty player side.
        if (oc.playersGone) {
            // The loop walks a copy, since RemovePlayerTroop takes entries out of PlayerTroops
            // while the loop runs.
            const GameModel::TransformList players = GameModel::PlayerTroops;
            for (const auto& unit : players) GameModel::RemovePlayerTroop(unit.get());
        }
        // A check needs more than 1 s of battle, so 1.05 s holds the first check and no second
        // one.
        Run(1.05f);
        // The order of the tests matters. A victory also puts the phase on "ended", so the raised
        // level has to be looked at before the phase, or victories would be counted as defeats.
        if (c->wavesSent() > 0)
            ++waves;
        else if (GameModel::GetLevel() == oc.level + 1)
            ++results[Result::Victory];
        else if (std::string(c->PhaseName()) == "ended")
            ++results[Result::Defeat];
        else
            ++results[Result::Nothing];
        // A victory has stored the next level, so the old one is put back before the next trial.
        GameModel::SetLevel(oc.level);
    }
    EXPECT_NEAR(waves / double(trials), oc.waveChance, 0.06) << oc.name;
    // All runs without a wave must share the one expected result; a mix of victories and defeats
    // fails. A result that never occurred reads as 0.
    EXPECT_EQ(results[oc.otherwise], trials - waves) << oc.name;
}

// The cases sit on both sides of the limits: level 8 against 9, 4 non-human units against 5, 12
// human units against 13. Either unit count is enough for a wave. When both sides are empty, the
// missing enemies outweigh the missing players and the result is a victory.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outcome,
    ::testing::Values(OutcomeCase{"level 8 never sends a wave", 8, 20, 30, 3, 0, false, 0.0, Result::Victory},
                      OutcomeCase{"level 9, 5 non-human: wave 9 in 10", 9, 5, 0, 0, 0, false, 0.9, Result::Victory},
                      OutcomeCase{"level 9, 13 human: wave 9 in 10", 9, 0, 13, 0, 0, false, 0.9, Result::Victory},
                      OutcomeCase{"level 9, 4 non-human and 12 human: victory", 9, 4, 12, 0, 0, false, 0.0,
                                  Result::Victory},
                      OutcomeCase{"both sides empty: not a defeat", 3, 1, 0, 0, 0, true, 0.0, Result::Victory},
                      OutcomeCase{"no player units left: defeat", 12, 1, 0, 0, 2, true, 0.0, Result::Defeat},
                      OutcomeCase{"both sides standing: nothing", 12, 6, 0, 0, 1, false, 0.0, Result::Nothing}));

// ---- reinforcement waves ----

struct WaveCase {
    const char* name;
    int level, nonHuman, human, strong;
    float cameraX;
    int maxArmyGroups;                    // 0: no third-side-sized group
    std::set<std::string> normalChoices;  // the groups step 3 may choose
};

class Wave : public FlowTest, public ::testing::WithParamInterface<WaveCase> {};

// Sends one wave per seed straight through SendReinforcements, without starting a battle, and
// reads the composition back from the names and positions of the root objects. Rules that hold for
// each wave are checked inside the loop; what the random choice can reach over all seeds is
// checked after it.
TEST_P(Wave, CompositionFollowsCountsLevelAndCameraSide) {
    const WaveCase& wc = GetParam();
    const float cx = wc.cameraX;
    const bool cameraRight = cx > GameController::kCameraSideX;
    std::set<std::string> chosenSeen;
    std::set<int> armyCounts;
    for (int seed = 0; seed < 300; ++seed) {
        engine::World::Get().Reset();
        // Seeding makes the collected sets repeatable: each seed has its own draws, and they are
        // the same whenever the test runs.
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({cx, 40, -30});
        GameController* c = Controller(wc.level);
        AddPlayers(wc.nonHuman, wc.human, wc.strong);
        c->SendReinforcements();
        EXPECT_TRUE(GameModel::ReinforcementsSent);

        std::map<std::string, std::vector<float>> at;
        for (const std::string& name : WaveGroupNames())
            for (GameObject* g : Roots(name)) {
                at[name].push_back(g->transform()->position().x);
                EXPECT_EQ(g->transform()->position().y, 0.0f);
                EXPECT_EQ(g->transform()->position().z, 0.0f);
            }
        // The plain group is the fallback because above level 30 it also comes as an extra.
        // Finding it then proves nothing, while a lettered group is there only by choice.
        std::string chosen = "AddedEnemiesNormal";
        for (const char* n :
             {"AddedEnemiesNormalA", "AddedEnemiesNormalB", "AddedEnemiesNormalC", "AddedEnemiesNormalD"})
            if (at.count(n)) chosen = n;
        chosenSeen.insert(chosen);
        // Above level 30 a chosen plain group appears twice, once as the choice and once as the
        // extra. In all other cases the chosen group appears once.
        ASSERT_EQ(at[chosen].size(), chosen == "AddedEnemiesNormal" && wc.level > 30 ? 2u : 1u) << wc.name;
        const float x = at[chosen][0];
        // Distances count from the camera. With the camera at -300 and the group on its left, an
        // ordinary group stands at -370 and group D at -410.
        EXPECT_FLOAT_EQ(std::abs(x - cx), chosen == "AddedEnemiesNormalD" ? 110.0f : 70.0f) << wc.name;

        // A group that never came reads as an empty list. The reference stays valid while later
        // lookups add keys, because a std::map does not move its elements.
        const auto& armies = at["AddedEnemiesArmy"];
        armyCounts.insert(static_cast<int>(armies.size()));
        if (wc.maxArmyGroups == 0) {
            EXPECT_TRUE(armies.empty()) << wc.name;
            // Without an army group the side follows the camera: a camera on the right gets the
            // group at a smaller x than its own, a camera on the left at a larger one.
            EXPECT_EQ(x < cx, cameraRight) << wc.name << ": the group comes in towards the field";
        } else {
            ASSERT_FALSE(armies.empty()) << wc.name;
            EXPECT_LE(static_cast<int>(armies.size()), wc.maxArmyGroups) << wc.name;
            EXPECT_FLOAT_EQ(std::abs(armies[0] - cx), 70.0f) << wc.name;
            for (float ax : armies) EXPECT_EQ(ax, armies[0]) << wc.name;
            // Exactly one of the two groups may lie left of the camera. Which one it is stays open
            // here, unlike in the branch above.
            EXPECT_NE(armies[0] < cx, x < cx) << wc.name << ": the army group stands on the other side";
        }

        // Normal2 has two independent triggers, 11 non-human units or 3 strong ones, while Normal3
        // looks at the non-human count alone and joins from 14. Both stand at the x of the chosen
        // group, so 110 away from the camera when that is D.
        const bool withNormal2 = wc.nonHuman > 10 || wc.strong > 2;
        EXPECT_EQ(at["AddedEnemiesNormal2"], withNormal2 ? std::vector<float>{x} : std::vector<float>{}) << wc.name;
        EXPECT_EQ(at["AddedEnemiesNormal3"], wc.nonHuman > 13 ? std::vector<float>{x} : std::vector<float>{})
            << wc.name;
        if (wc.level > 30) {
            // The last plain group is the extra one, and it shares the chosen group's place even
            // when the choice was a lettered group.
            EXPECT_EQ(at["AddedEnemiesNormal"].back(), x) << wc.name;
        }
    }
    // Equality works both ways: an unlisted group chosen even once fails, and so does a listed one
    // that 300 seeds never brought.
    EXPECT_EQ(chosenSeen, wc.normalChoices) << wc.name;
    if (wc.maxArmyGroups > 0) {
        // The loop only bounds the number of army groups from above. Here the largest number seen
        // must also reach the bound, so a maximum of 3 fails if no seed gives more than 2.
        EXPECT_EQ(*armyCounts.rbegin(), wc.maxArmyGroups) << wc.name;
    }
}

// The choice widens with the level. In the cases below, C is possible at level 21 but not at 16,
// and A at 36 but not at 31.
const std::set<std::string> kLowChoices = {"AddedEnemiesNormal", "AddedEnemiesNormalB", "AddedEnemiesNormalD"};
const std::set<std::string> kMidChoices = {"AddedEnemiesNormal", "AddedEnemiesNormalB", "AddedEnemiesNormalC",
                                           "AddedEnemiesNormalD"};
const std::set<std::string> kAllChoices = {"AddedEnemiesNormal", "AddedEnemiesNormalA", "AddedEnemiesNormalB",
                                           "AddedEnemiesNormalC", "AddedEnemiesNormalD"};

INSTANTIATE_TEST_SUITE_P(
    Cases, Wave,
    ::testing::Values(WaveCase{"5 non-human, camera left", 9, 5, 0, 0, -540.0f, 0, kLowChoices},
                      WaveCase{"5 non-human, camera right", 9, 5, 0, 0, -300.0f, 0, kLowChoices},
                      WaveCase{"6 non-human: one army group", 9, 6, 0, 0, -540.0f, 1, kLowChoices},
                      WaveCase{"23 human, camera right, level 16", 16, 0, 23, 0, -300.0f, 2, kLowChoices},
                      WaveCase{"3 strong: Normal2 joins", 21, 3, 0, 3, -450.0f, 0, kMidChoices},
                      WaveCase{"11 non-human: Normal2", 12, 11, 0, 0, -540.0f, 1, kLowChoices},
                      WaveCase{"14 non-human at level 31: everything", 31, 14, 0, 0, -540.0f, 3, kMidChoices},
                      WaveCase{"level 36 may choose A", 36, 5, 0, 0, -540.0f, 0, kAllChoices}));

// ---- victory and defeat ----

struct VictoryCase {
    int level;
    const char* line;
};

class VictoryAt : public FlowTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryAt, RaisesTheLevelLogsItAndReloadsAfterFiveSeconds) {
    const VictoryCase& vc = GetParam();
    Hud hud;
    GameController* c = Controller(vc.level);
    AddPlayers(0, 1);
    Counter won, playerStop;
    Listen(GameModel::OnBattleWon, won);
    Listen(GameModel::OnPlayerArmyStop, playerStop);
    c->OnBattlePlay();
    Run(1.05f);  // the first check: no enemies
    EXPECT_EQ(won.count, 1);
    EXPECT_EQ(playerStop.count, 1);
    EXPECT_EQ(GameModel::GetLevel(), vc.level + 1);
    EXPECT_EQ(log->Count(std::string("LOG EVENT: ") + vc.line), 1);
    EXPECT_TRUE(InterstitialIntegration::AllowShowInterstitial);
    EXPECT_STREQ(c->PhaseName(), "ended");

    // The delays count from the check, just after 1 s. After 1.9 s the battle panel is still up,
    // and 0.15 s more passes the 2 s mark where the victory panel replaces it. Another 2.8 s makes
    // 4.85 s, still short of the reload at 5 s, which the last 0.2 s crosses.
    Run(1.9f);
    EXPECT_EQ(hud.Shown(), "01000");
    Run(0.15f);
    EXPECT_EQ(hud.Shown(), "00010");
    Run(2.8f);
    EXPECT_TRUE(loads.empty());
    Run(0.2f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(won.count, 1);  // the ended phase checks nothing more
}

// The logged line uses the level after the victory, cut to whole tens: 7 becomes 8 and logs "00",
// 9 becomes 10 and logs "10", 37 becomes 38 and logs "30".
INSTANTIATE_TEST_SUITE_P(Levels, VictoryAt,
                         ::testing::Values(VictoryCase{7, "Level_By10 00"}, VictoryCase{9, "Level_By10 10"},
                                           VictoryCase{37, "Level_By10 30"}));

TEST_F(FlowTest, DefeatKeepsTheLevelStopsTheEnemyAndReloadsAfter2500Ms) {
    Hud hud;
    GameController* c = Controller(12);
    AddEnemies(2);
    Counter enemyStop, won;
    Listen(GameModel::OnEnemyArmyStop, enemyStop);
    Listen(GameModel::OnBattleWon, won);
    // One unit has to stand for the play button to work. It leaves right after the press while
    // both enemies stay, so the first check finds only the player's side empty.
    GameModel::AddPlayerTroop(GameObject::Create("Last")->transform(), false, true);
    c->OnBattlePlay();
    GameModel::RemovePlayerTroop(GameModel::PlayerTroops.back().get());
    Run(1.05f);
    EXPECT_EQ(enemyStop.count, 1);
    EXPECT_EQ(won.count, 0);
    EXPECT_EQ(GameModel::GetLevel(), 12);
    EXPECT_TRUE(InterstitialIntegration::AllowShowInterstitial);
    EXPECT_STREQ(c->PhaseName(), "ended");
    // The panel takes 2 s as after a victory, but the reload follows sooner: at 2.05 s the panel
    // is up with nothing loaded, and 0.5 s more makes 2.55 s, past the 2.5 s delay.
    Run(1.9f);
    EXPECT_EQ(hud.Shown(), "01000");
    Run(0.15f);
    EXPECT_EQ(hud.Shown(), "00001");
    EXPECT_TRUE(loads.empty());
    Run(0.5f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

// ---- the battle screen's buttons ----

TEST_F(FlowTest, PauseStopsTimeAndCameraAndResumeRestoresThem) {
    Hud hud;
    GameObject* rig = GameObject::Create("Rig");
    auto* inertia = rig->AddComponent<Switchable>();
    auto* move = rig->AddComponent<Switchable>();
    GameController* c = Controller(2);
    c->_inertia = inertia;
    c->_moveCamera = move;
    AddPlayers(1);
    AddEnemies(1);
    c->OnBattlePlay();

    c->OnButtonPause();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(inertia->enabled());
    EXPECT_FALSE(move->enabled());
    EXPECT_EQ(hud.Shown(), "00100");
    // These frames are 2.5 s of real time, enough for two checks if the timer ignored the time
    // scale.
    for (int i = 0; i < 10; ++i) engine::World::Get().Frame(0.25f);
    EXPECT_FALSE(c->Game1SecPassed());  // no game time, no check

    c->OnButtonResume();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(inertia->enabled());
    EXPECT_TRUE(move->enabled());
    EXPECT_EQ(hud.Shown(), "01000");
}

TEST_F(FlowTest, RestartCoversTheScreenAndReloadsDetachingTheMusic) {
    Hud hud;
    hud.overlay->SetActive(false);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* music = GameObject::Create("Music");
    // Music starts under a parent, so that the null parent later shows that the restart detached
    // it.
    music->transform()->SetParent(holder->transform());
    GameController* c = Controller(4);
    c->OnRestart();
    EXPECT_TRUE(hud.overlay->activeSelf());
    EXPECT_EQ(music->transform()->parent(), nullptr);
    engine::World::Get().Frame(0.02f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(FlowTest, ClearingThePlayersUnitsEmptiesTheSideListsAndRestoresTheStartGold) {
    GameController* c = Controller(6);
    std::vector<GameObject*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(GameObject::Create("Unit"));
        // The first unit gets one flag, the second the other and the third neither, so the units
        // differ in kind and a list that was forgotten while clearing would still hold one.
        GameModel::AddPlayerTroop(units.back()->transform(), i == 0, i == 1);
    }
    GameModel::Gold = 3;
    c->ClearPlayerCharacters();
    for (const auto* list : {&GameModel::PlayerTroops, &GameModel::PlayerHumanTroops, &GameModel::PlayerNonHumanTroops,
                             &GameModel::PlayerStrongTroops})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(GameModel::EnemyTargets.empty());
    EXPECT_TRUE(GameModel::ArmyTargets.empty());
    EXPECT_EQ(GameModel::Gold, GameModel::StartGold(6));
    EXPECT_EQ(log->Count(" GameModel.PlayerTroops = 0"), 1);
    // Destroyed units are looked for only after a frame, which gives the world the chance to
    // remove them.
    engine::World::Get().Frame(0.02f);
    EXPECT_TRUE(Roots("Unit").empty());
}

}  // namespace
}  // namespace kestrune::testing
