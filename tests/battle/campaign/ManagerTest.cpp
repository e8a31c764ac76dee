// The campaign battle manager: the location it builds, the mission text, passive gold, the castle
// strengths, the victory rules, the two endings and the battle screen's buttons.
#include <cmath>
#include <optional>
#include <utility>

#include "CampaignFixture.h"
#include "battle/BattleClasses.h"
#include "battle/campaign/SetEnemyHouseGameImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "model/BattleNews.h"
#include "model/MapModel.h"
#include "model/TypedPrefs.h"
#include "units/character/Character.h"

namespace kestrune::testing {
namespace {

// ---- scene start ----

struct LocationCase {
    const char* name;
    std::optional<std::pair<int, int>> chosen;  // zone, location; none: the battle was not started from the map
    const char* background;
    const char* enemyCastle;
    const char* playerCastle;
};

class SceneStartTest : public CampaignTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(SceneStartTest, BuildsTheLocationAndSetsTheScreenUp) {
    const LocationCase& c = GetParam();
    if (c.chosen) GameModel::LocationInfo = MapModel::GetLocation(c.chosen->first, c.chosen->second);
    // The screen has to exist before Begin: the manager looks its objects up by name as it starts
    // and logs the ones it can't find.
    screen.emplace();
    // Values that tell a reset from a kept setting: the image's opacity must still be 0.8 after
    // the start, while the time scale must be back at 1, even after a battle that left it
    // elsewhere.
    screen->startImage->color.a = 0.8f;
    engine::Time::timeScale = 0.3f;
    Manager* m = Begin({false, 4, 0});

    EXPECT_EQ(Manager::Instance.get(), m);
    ASSERT_NE(GameModel::LocationInfo, nullptr);
    const int background = GameModel::LocationInfo->BackgroundIndex();
    EXPECT_TRUE(log->Contains("GameModel.LocationInfo.BackgroundIndex = " + std::to_string(background)));
    for (const char* root : {c.background, c.enemyCastle, c.playerCastle}) EXPECT_EQ(Roots(root).size(), 1u) << root;
    EXPECT_FALSE(UnitsRegistry::UnitsInfo.empty());

    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(screen->startPanel->activeSelf());
    for (engine::Transform* child : screen->startPanel->transform()->children())
        EXPECT_FALSE(child->gameObject()->activeSelf());
    for (GameObject* hidden : {screen->gameOverPanel, screen->victoryPanel, screen->gamePanel, screen->missionPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_EQ(screen->missionText->text, "Kill 4 enemies.");
    EXPECT_FLOAT_EQ(screen->startImage->color.a, 0.8f);
    EXPECT_EQ(screen->startImage->color.r, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SceneStartTest,
    ::testing::Values(LocationCase{"Default", std::nullopt, "Background0", "EnemyCastle0", "PlayerCastle0"},
                      LocationCase{"Chosen", std::make_pair(1, 3), "Background15", "EnemyCastle15", "PlayerCastle0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, WithoutAChosenLocationTheBattleGetsTheDefaultOne) {
    Begin();
    const LocationInfo* location = GameModel::LocationInfo;
    // Compares addresses: the shared default object must be used, not a copy with the same values.
    // Other tests rely on that when they ask it for IsCompleted.
    ASSERT_EQ(location, &Manager::DefaultLocation());
    EXPECT_EQ(location->Key(), "0_1");
    EXPECT_EQ(location->Title(), "Default");
    EXPECT_EQ(location->TroopsCount(), 6);
    EXPECT_FALSE(location->ShowUnitActions());
    EXPECT_EQ(location->StarsRequired(), 0);
    EXPECT_EQ(location->BackgroundIndex() + location->PlayerCastleIndex() + location->EnemyCastleIndex(), 0);
}

TEST_F(CampaignTest, TheDefaultLocationIsSetBeforeAnyOtherStartOfTheScene) {
    // A component created before the manager starts before it; the location must already be there.
    struct Reader : engine::Component {
        const LocationInfo* seen = nullptr;
        void Start() override { seen = GameModel::LocationInfo; }
    };
    // An assignment in the manager's own Start would come too late here: the reader starts first
    // and would see null.
    Reader* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    Begin();
    EXPECT_EQ(reader->seen, &Manager::DefaultLocation());
}

TEST(MissionText, FollowsTheObjectives) {
    struct Case {
        bool destroyCastle;
        int k, t;
        const char* text;
    };
    // The castle objective hides the other two: 5 kills and 60 s beside it aren't mentioned.
    // Counts of zero or less are treated as absent, and the dashed two-line form appears only when
    // both kills and time remain.
    const Case cases[] = {
        {true, 5, 60, "Destroy castle of the opponent"},
        {false, 0, 0, "No mission"},
        {false, -2, -1, "No mission"},
        {false, 0, 45, "Battle at least 45 seconds."},
        {false, 12, 0, "Kill 12 enemies."},
        {false, 3, 30, "- Kill 3 enemies. \n- Battle at least 30 seconds."},
    };
    for (const Case& c : cases) EXPECT_EQ(Manager::MissionText(c.destroyCastle, c.k, c.t), c.text) << c.k << " " << c.t;
}

// ---- every frame ----

TEST_F(CampaignTest, PassiveGoldComesThirtySecondsInAndThenEveryFiveToTenSeconds) {
    Begin();
    std::vector<std::pair<float, int>> payments;  // (time, amount)
    // Assumes no gold at the start of the battle; any other amount would enter the list as a
    // payment in the first frame.
    int gold = 0;
    for (int i = 1; i <= 1400; ++i) {  // 70 s
        engine::World::Get().Frame(0.05f);
        if (GameModel::Gold != gold) payments.emplace_back(static_cast<float>(i) * 0.05f, GameModel::Gold - gold);
        gold = GameModel::Gold;
    }
    // Even with the longest gaps the payments fall near 30, 40, 50, 60 and 70 s, so five are due
    // within the run.
    ASSERT_GE(payments.size(), 5u);
    EXPECT_NEAR(payments[0].first, 30.0f, 0.06f);
    for (std::size_t i = 0; i < payments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(payments[i].second, 5);
        EXPECT_LE(payments[i].second, 9);
        if (i == 0) continue;
        // Whole seconds of 5 … 10 between payments, give or take a frame.
        const float gap = payments[i].first - payments[i - 1].first;
        EXPECT_GE(gap, 4.94f);
        EXPECT_LE(gap, 10.06f);
        EXPECT_NEAR(gap, std::round(gap), 0.06f);
    }
}

TEST_F(CampaignTest, StrengthTextsDropTheFractionAndBarsFillFromTheStartStrength) {
    screen.emplace();
    Manager* m = Begin();
    // Strength is the sum of the sections' lives: for the player 500, plus 250 for the tower.
    EXPECT_EQ(screen->playerText->text, "750");
    EXPECT_EQ(screen->enemyText->text, "500");
    EXPECT_EQ(screen->playerBar->type, engine::ImageType::Filled);

    Sections("Player Castle")[0]->lives = 1749.9f;  // with the tower's 250: 1999.9
    for (Castle* c : Sections("Enemy Castle"))
        if (c->gameObject()->name == "Tower") c->lives = -40.0f;  // broken: counts nothing
    // The enemy's broken tower takes its 200 away and no more: 500 - 200 = 300, not the 260 that
    // adding its -40 would give.
    engine::World::Get().Frame(0.05f);
    EXPECT_EQ(screen->playerText->text, "1999");
    EXPECT_EQ(screen->enemyText->text, "300");
    EXPECT_NEAR(screen->enemyBar->fillAmount, 0.6f, 1e-5f);
    // The fill is measured against the 750 at the start and isn't capped at 1: 1999.9 / 750 is
    // about 2.67.
    EXPECT_NEAR(screen->playerBar->fillAmount, 1999.9f / 750.0f, 1e-4f);
    EXPECT_NEAR(m->EnemyCastleStrength(), 300.0f, 1e-4f);
}

// ---- victory rules ----

struct VictoryCase {
    const char* name;
    bool destroyCastle;
    int k, t;
    std::vector<std::pair<float, int>> kills;  // before the frame that starts at this time, the counter reads
    float breakEnemyCastleAt;                  // < 0: never
    float runSeconds;
    float victoryAt;  // end of the first frame with victory; < 0: none
};

class VictoryRuleTest : public CampaignTest, public ::testing::WithParamInterface<VictoryCase> {};

// Plays the battle frame by frame, changing the kill counter or breaking the castle just before
// the frame that starts at the listed time, and notes the end of the first frame with victory. A
// count of 10 set at 4.0 s is seen in the frame from 4.0 to 4.25, so 4.25 is expected.
TEST_P(VictoryRuleTest, VictoryComesExactlyWhenTheObjectiveIsMet) {
    const VictoryCase& c = GetParam();
    GameModel::LocationInfo = MapModel::GetLocation(1, 3);  // enemy castle 15: no section ends the battle
    Begin({c.destroyCastle, c.k, c.t});
    constexpr float dt = 0.25f;  // exact in binary, so battle times compare exactly
    float victoryAt = -1.0f;
    for (int i = 0; i * dt < c.runSeconds && victoryAt < 0.0f; ++i) {
        const float t = static_cast<float>(i) * dt;
        // Times are matched with ==, so the table may only use multiples of 0.25; an event listed
        // at 4.1 would never happen.
        for (auto [at, count] : c.kills)
            if (at == t) Manager::enemiesKilled = count;
        if (t == c.breakEnemyCastleAt) BreakAll("Enemy Castle");
        engine::World::Get().Frame(dt);
        if (Manager::victory) victoryAt = t + dt;
    }
    EXPECT_FLOAT_EQ(victoryAt, c.victoryAt);
}

// A kill objective alone wants the exact count: 9 then 10 wins, 9 then 11 doesn't. With a time
// objective beside it, 4 kills for a target of 3 are enough, at 8.25. Time must be exceeded, not
// just reached: 60 s is met in the frame that ends at 60.25. A standing castle with destroyCastle
// set leaves the kill count as a second way to win, and with no objective even a broken castle
// wins nothing here.
INSTANTIATE_TEST_SUITE_P(
    Objectives, VictoryRuleTest,
    ::testing::Values(
        VictoryCase{"KillCountReachedExactly", false, 10, 0, {{2.0f, 9}, {4.0f, 10}}, -1.0f, 10.0f, 4.25f},
        VictoryCase{"KillCountJumpedOver", false, 10, 0, {{2.0f, 9}, {4.0f, 11}}, -1.0f, 10.0f, -1.0f},
        VictoryCase{"HoldOutStrictlyLonger", false, 0, 60, {}, -1.0f, 70.0f, 60.25f},
        VictoryCase{"KillsThenTime", false, 3, 5, {{1.0f, 3}}, -1.0f, 10.0f, 5.25f},
        VictoryCase{"TimeThenKills", false, 3, 5, {{8.0f, 4}}, -1.0f, 10.0f, 8.25f},
        VictoryCase{"NoObjectiveNotEvenACastle", false, 0, 0, {{1.0f, 50}}, 1.0f, 70.0f, -1.0f},
        VictoryCase{"CastleDestroyed", true, 0, 0, {}, 2.0f, 10.0f, 2.25f},
        VictoryCase{"CastleStandingFallsBackToKills", true, 2, 0, {{3.0f, 2}}, -1.0f, 10.0f, 3.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, TheMarkedEnemySectionEndsTheBattleWhateverTheMission) {
    Begin();  // default location: the enemy gate ends the battle
    for (Castle* c : Sections("Enemy Castle"))
        if (c->victoryOnDestroy()) c->lives = 0.0f;
    engine::World::Get().Frame(0.05f);
    EXPECT_TRUE(Manager::victory);
}

// A second subscription would count every kill twice, so two raises must give 2 and not 4.
TEST_F(CampaignTest, TheUnitsNewsIsCountedOnceHoweverOftenTheFolderRegisters) {
    RegisterBattleClasses();  // the fixture registered once already
    Manager::enemiesKilled = 0;
    Manager::victory = false;
    BattleNews::OnEnemyKilled.Raise();
    BattleNews::OnEnemyKilled.Raise();
    EXPECT_EQ(Manager::enemiesKilled, 2);
    EXPECT_FALSE(Manager::victory);
    BattleNews::OnEnemyCastleFell.Raise();  // heard without a manager in the scene, as the static is
    EXPECT_TRUE(Manager::victory);
    Manager::enemiesKilled = 0;
    Manager::victory = false;
}

// ---- endings ----

struct EndingCase {
    int missionIndex, level;
    const char* scene;
};

class VictoryEndingTest : public CampaignTest, public ::testing::WithParamInterface<EndingCase> {};

// Victory is set by hand to time only what follows it: panel and completion at 1.4 s, checked at
// 1.35 and 1.45, then the scene at 5.4 s, checked at 5.35 and 5.5. The completion is logged once
// and comes with the panel, not with the victory.
TEST_P(VictoryEndingTest, VictoryPanelAfterOnePointFourSecondsThenTheSceneFourSecondsLater) {
    const EndingCase& c = GetParam();
    GameModel::MissionIndex = c.missionIndex;
    GameModel::SetLevel(c.level);
    screen.emplace();
    Begin();
    Run(1.2f);  // past the start panel's fade: the game panel is up
    ASSERT_TRUE(screen->gamePanel->activeSelf());

    Manager::victory = true;
    Run(1.35f);
    EXPECT_FALSE(screen->victoryPanel->activeSelf());
    EXPECT_FALSE(Manager::DefaultLocation().IsCompleted());
    Run(0.1f);
    EXPECT_TRUE(screen->victoryPanel->activeSelf());
    EXPECT_FALSE(screen->gamePanel->activeSelf());
    EXPECT_TRUE(Manager::DefaultLocation().IsCompleted());
    EXPECT_EQ(log->Count("LOG EVENT: Completed 0_1"), 1);

    Run(3.9f);
    EXPECT_TRUE(loads.empty());
    Run(0.15f);
    EXPECT_EQ(loads, std::vector<std::string>{c.scene});
}

// The outro needs both level 3 and a mission index of 5 or more: 5 and 6 get it at level 3, while
// 4 at level 3 and 5 at level 2 go to the map.
INSTANTIATE_TEST_SUITE_P(Zones, VictoryEndingTest,
                         ::testing::Values(EndingCase{5, 3, "Outro0"}, EndingCase{6, 3, "Outro0"},
                                           EndingCase{4, 3, "Map"}, EndingCase{5, 2, "Map"}, EndingCase{0, 1, "Map"}),
                         [](const auto& info) {
                             return "Mission" + std::to_string(info.param.missionIndex) + "Level" +
                                    std::to_string(info.param.level);
                         });

TEST_F(CampaignTest, WinningTheFirstMissionStoresTheTutorialAsFinishedAndLeavesTheGamePanelToIt) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        // The first pass leaves a finished tutorial in the preferences and victory set, so the
        // second must clear the world, the preferences and the flag. The world goes before the new
        // screen is built, or the reset would take that screen too.
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        GameModel::MissionIndex = 0;
        GameModel::SetLevel(level);
        Manager::victory = false;
        screen.emplace();
        Begin();
        Run(1.1f);
        EXPECT_FALSE(screen->startPanel->activeSelf());
        EXPECT_EQ(screen->gamePanel->activeSelf(), level != 0);
        Manager::victory = true;
        engine::World::Get().Frame(0.05f);
        EXPECT_EQ(GameModel::IsTutorialFinished(), level == 0);
    }
}

TEST_F(CampaignTest, TheVictoryIsHandledOnce) {
    screen.emplace();
    Begin();
    Manager::victory = true;
    Run(1.5f);
    screen->victoryPanel->SetActive(false);  // hidden again: no second victory
    // Long enough for a repeat to show: a second victory begun at 1.5 s would load the map again
    // near 6.9 s (1.5 + 1.4 + 4), inside these 7.5 s.
    Run(6.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Map"});
    EXPECT_EQ(log->Count("LOG EVENT: Completed 0_1"), 1);
}

TEST_F(CampaignTest, TheFallOfThePlayersCastleLosesAndReturnsToTheMapThreeSecondsLater) {
    screen.emplace();
    Begin();
    Run(1.2f);
    BreakAll("Player Castle");
    engine::World::Get().Frame(0.05f);
    EXPECT_TRUE(Manager::gameOver);
    EXPECT_TRUE(screen->gameOverPanel->activeSelf());
    EXPECT_FALSE(screen->gamePanel->activeSelf());
    // With the frame above this ends 2.95 s after the fall, short of the 3 s delay; the next run
    // ends at 3.1 s.
    Run(2.9f);
    EXPECT_TRUE(loads.empty());
    Run(0.15f);
    EXPECT_EQ(loads, std::vector<std::string>{"Map"});
}

TEST_F(CampaignTest, AfterSurrenderTheMapComesAfterThreeSecondsOfRealTime) {
    screen.emplace();
    Manager* m = Begin();
    // Surrender stops game time, so a wait counted in scaled time would never end. The return to
    // the map has to count real time: 2.85 s is too early, 3.15 s is enough.
    m->surrender();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    engine::World::Get().Frame(0.05f);
    EXPECT_TRUE(screen->gameOverPanel->activeSelf());
    Run(2.8f);
    EXPECT_TRUE(loads.empty());
    Run(0.3f);
    EXPECT_EQ(loads, std::vector<std::string>{"Map"}) << "time stopped, yet not a dead end";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

// ---- start panel and buttons ----

TEST_F(CampaignTest, TheStartPanelFadesAtFadeSpeedThenGivesWayToTheGamePanel) {
    screen.emplace();
    // At a speed of 2 per second the opacity falls from 1 to 0.5 in 0.25 s and reaches 0 at 0.5 s,
    // so the swap of panels is done by 0.6 s.
    Begin({}, 2.0f);
    Run(0.25f);
    EXPECT_NEAR(screen->startImage->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(screen->startPanel->activeSelf());
    EXPECT_FALSE(screen->gamePanel->activeSelf());
    Run(0.35f);
    EXPECT_FALSE(screen->startPanel->activeSelf());
    EXPECT_TRUE(screen->gamePanel->activeSelf());
    EXPECT_EQ(screen->startImage->color.r, 1.0f);
}

TEST_F(CampaignTest, ShowHideButtonsToggleTheirPanelsAndLabels) {
    screen.emplace();
    Manager* m = Begin();
    m->showHideUnits();
    EXPECT_TRUE(screen->characterPanel->activeSelf());
    EXPECT_EQ(Screen::LabelOf(screen->unitsButton), "-");
    m->showHideUnits();
    EXPECT_FALSE(screen->characterPanel->activeSelf());
    EXPECT_EQ(Screen::LabelOf(screen->unitsButton), "+");

    // The label changes at the press, but the minimap itself is switched in the manager's frames,
    // and only while neither the start nor the victory panel is up. A press under the start panel
    // is kept and takes effect once that panel has gone.
    m->showHideMinimap();
    EXPECT_EQ(Screen::LabelOf(screen->minimapButton), "-");
    engine::World::Get().Frame(0.05f);
    EXPECT_FALSE(screen->minimap->activeSelf()) << "the start panel covers it";
    Run(1.1f);
    EXPECT_TRUE(screen->minimap->activeSelf());
    m->showHideMinimap();
    engine::World::Get().Frame(0.05f);
    EXPECT_FALSE(screen->minimap->activeSelf());
    EXPECT_EQ(Screen::LabelOf(screen->minimapButton), "+");

    m->showHideMinimap();
    Manager::victory = true;
    Run(1.5f);
    EXPECT_FALSE(screen->minimap->activeSelf()) << "the victory panel covers it";

    m->openMissionPanel();
    EXPECT_TRUE(screen->missionPanel->activeSelf());
}

TEST_F(CampaignTest, TheUnitsLabelCountsKnightsEnemiesAndSelectedKnights) {
    screen.emplace();
    for (int i = 0; i < 3; ++i) GameObject::Create("Knight")->tag = "Knight";
    GameObject* chosen = GameObject::Create("Chosen knight");
    chosen->tag = "Knight";
    // One knight of the four has a Character; the others are bare objects with the tag. So units
    // are counted by tag, and only the selection needs the component.
    Character* unit = chosen->AddComponent<Character>();
    unit->lives = 100.0f;  // alive through the frames below
    for (int i = 0; i < 2; ++i) GameObject::Create("Enemy")->tag = "Enemy";
    Begin();
    unit->selected = true;  // after the unit's own start, which clears it
    engine::World::Get().Frame(0.05f);
    EXPECT_EQ(Screen::LabelOf(screen->unitsLabel), "Player Units: 4  |  Enemy Units: 2  |  Selected Units: 1");
}

TEST_F(CampaignTest, AScreenWithoutItsObjectsIsReportedAndTheBattleStillEnds) {
    // No screen is built, so the manager finds none of its panels, texts and bars. It has to do
    // without them and still run the victory through to the map load at 5.4 s.
    Begin();
    for (const char* name : {"Start panel", "Victory panel", "Mission", "Enemy castle strength bar"})
        EXPECT_TRUE(log->Contains(std::string("no object named '") + name + "'")) << name;
    Manager::victory = true;
    Run(5.5f);
    EXPECT_EQ(loads, std::vector<std::string>{"Map"});
}

TEST_F(CampaignTest, AMissingLocationTemplateIsReportedAndNothingElseBreaks) {
    const LocationInfo broken("9_9", 99, 0, 0, 0, "Broken", 3, false);
    GameModel::LocationInfo = &broken;
    Begin();
    EXPECT_TRUE(log->Contains("Backgrounds/Background99"));
    EXPECT_EQ(Roots("EnemyCastle0").size(), 1u);
    EXPECT_EQ(Roots("PlayerCastle0").size(), 1u);
    // GameModel holds only the address of broken, a local, so the pointer must be cleared before
    // the test returns. The scene goes first so that none of its objects is left using the
    // location.
    engine::World::Get().Reset();
    GameModel::LocationInfo = nullptr;
}

}  // namespace
}  // namespace kestrune::testing

// ---- the enemy house ----

namespace kestrune::testing {
namespace {

TEST_F(CampaignBase, TheEnemyHouseShowsTheLastPressedMissionImageOrKeepsItsOwn) {
    engine::Sprite designer, mission;
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        GameModel::EnemyHouseSprite = pressed ? &mission : nullptr;
        GameObject* house = GameObject::Create("EnemyHouse");
        auto* renderer = house->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = &designer;
        // The renderer is handed over before the first frame, because the component sets the
        // sprite by the end of it; a frame of zero length is enough.
        house->AddComponent<SetEnemyHouseGameImage>()->_spriteRenderer = renderer;
        engine::World::Get().Frame(0.0f);
        EXPECT_EQ(renderer->sprite.get(), pressed ? &mission : &designer);
    }
}

}  // namespace
}  // namespace kestrune::testing
