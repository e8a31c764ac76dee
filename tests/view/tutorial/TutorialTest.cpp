// The first mission's tutorial: its four steps, its texts and arrows, the camera's castle tests of the
// swipe step, the request counters, the attack order, and a battle that is not the first mission.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Module.h"
#include "engine/ui/Module.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "model/GameModel.h"
#include "view/camera/Inertia.h"
#include "view/hud/TutorialController.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;

// Builds the few objects the tutorial touches, without loading a scene. Tests move the camera,
// write the static request counters and raise the attack order themselves, then read the step name
// and the active flags.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        // Preferences live in memory and start empty, and the static game state is reset below, so
        // no level or mission carries over from another test.
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::RegisterRenderModule();
        engine::RegisterUIModule();
        RegisterGameClasses();
        GameModel::ResetProcessState();
        engine::Time::timeScale = 1.0f;
        // The camera between the player's end (x -560) and the enemy's (x -330), as in the battle scene.
        GameObject* playerEnd = GameObject::Create("Player end");
        playerEnd->transform()->SetPosition({-560, 0, 0});
        GameObject* enemyEnd = GameObject::Create("Enemy end");
        enemyEnd->transform()->SetPosition({-330, 0, 0});
        camera = GameObject::Create("Main Camera");
        camera->transform()->SetPosition({-540, 40, -30});
        auto* inertia = camera->AddComponent<Inertia>();
        // The swipe step measures from these two ends: the camera is near the enemy's castle above
        // x = -330 - 7 = -337, and near the player's below -560 + 10 = -550.
        inertia->_minXPos = playerEnd->transform();
        inertia->_maxXPos = enemyEnd->transform();
        inertia->refObject = camera->transform();
        for (const char* name : {"TextPanel", "CastleIcons", "SwipeRight", "SwipeLeft", "MinerArrow", "SoldierArrow",
                                 "AttackArrow", "Game panel", "UnitActions"})
            objects[name] = GameObject::Create(name);
        text = GameObject::Create("Text")->AddComponent<engine::Text>();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        engine::PlayerPrefs::Close();
    }

    // Starts a battle of the given level and mission. Both are set before the controller becomes
    // active, because they decide whether it teaches or just hides its objects. The closing frame
    // lets it start, so 0.05 s have already passed when this returns.
    TutorialController* Begin(int level, int mission) {
        GameModel::SetLevel(level);
        GameModel::MissionIndex = mission;
        GameObject* go = GameObject::Create("Tutorial");
        go->SetActive(false);
        auto* t = go->AddComponent<TutorialController>();
        t->_tutorialText = text;
        t->_tutorialTextPanel = objects["TextPanel"];
        t->_castleIcons = objects["CastleIcons"];
        t->_arrowSwipeR = objects["SwipeRight"];
        t->_arrowSwipeL = objects["SwipeLeft"];
        t->_arrowGoldMiner = objects["MinerArrow"];
        t->_arrowSoldier = objects["SoldierArrow"];
        t->_arrowAttack = objects["AttackArrow"];
        t->_gameUI = objects["Game panel"];
        t->_unitActions = objects["UnitActions"];
        go->SetActive(true);
        Frame();
        return t;
    }
    static void Frame(float dt = 0.05f) { engine::World::Get().Frame(dt); }
    static void Run(float seconds) {
        // The small margin keeps rounding in the sum from adding a frame: Run(0.1f) is two frames
        // of 0.05 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) Frame();
    }
    // The name must be one of those created in SetUp, since the map's operator[] would insert a
    // null pointer for another. activeSelf reads the object's own flag.
    bool Shown(const char* name) { return objects[name]->activeSelf(); }
    // What the tutorial shows: its text when the panel is up, else "-".
    std::string Showing() { return Shown("TextPanel") ? text->text : "-"; }
    // Jumps straight to x and runs one frame, so the controller has seen the new position when the
    // test looks.
    void CameraAt(float x) {
        camera->transform()->SetPosition({x, 40, -30});
        Frame();
    }

    GameObject* camera = nullptr;
    engine::Text* text = nullptr;
    std::map<std::string, GameObject*> objects;
};

TEST_F(TutorialTest, OutsideTheFirstMissionItHidesItsObjectsAndDoesNothingElse) {
    // The first mission is level 0 with mission 0. One pair differs in the mission, one in the
    // level and one in both, so testing just one of the two numbers would fail here.
    for (auto [level, mission] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{3, 5}}) {
        SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(mission));
        // Stands for counts left by an earlier battle: the counters are static and outlive the
        // controller.
        TutorialController::TrainedGoldMiners = 4;
        TutorialController::TrainedSoldiers = 4;
        // Everything is switched on first, so that the hiding is the controller's work and the two
        // objects expected to stay visible were not simply left off.
        for (auto& [name, go] : objects) go->SetActive(true);
        TutorialController* t = Begin(level, mission);
        Run(3.0f);
        for (const char* name :
             {"TextPanel", "CastleIcons", "SwipeRight", "SwipeLeft", "MinerArrow", "SoldierArrow", "AttackArrow"})
            EXPECT_FALSE(Shown(name)) << name;
        EXPECT_TRUE(Shown("Game panel"));
        EXPECT_TRUE(Shown("UnitActions"));
        EXPECT_STREQ(t->StepName(), "Idle");
        EXPECT_EQ(TutorialController::TrainedGoldMiners, 0) << "the counters are reset in every battle";
        EXPECT_EQ(TutorialController::TrainedSoldiers, 0);
        // The frame after Destroy lets the object go, so the next pair starts without the old
        // controller.
        engine::Destroy(t->gameObject());
        Frame();
    }
}

TEST_F(TutorialTest, TheFirstMissionTeachesSwipingTrainingAndTheAttackOrderInThatOrder) {
    TutorialController* t = Begin(0, 0);
    EXPECT_FALSE(Shown("UnitActions"));
    Run(0.1f);
    EXPECT_FALSE(Shown("Game panel"));
    // Begin's frame and these two runs make 0.05 + 0.1 + 1.45 = 1.6 s, by which time the swipe
    // text and its arrow must be up.
    Run(1.45f);
    EXPECT_STREQ(t->StepName(), "CheckSwipe");
    EXPECT_EQ(Showing(), "Swipe!");
    EXPECT_TRUE(Shown("SwipeRight"));
    EXPECT_TRUE(Shown("CastleIcons"));

    // -555 is within 10 of the player's end, but the return counts only once reachedEnemyCastle is
    // set.
    CameraAt(-555.0f);  // at the player's castle before reaching the enemy's: nothing
    EXPECT_STREQ(t->StepName(), "CheckSwipe");
    EXPECT_TRUE(Shown("SwipeRight"));
    CameraAt(-337.0f);  // exactly max x - 7 is not yet near
    EXPECT_FALSE(t->reachedEnemyCastle);
    CameraAt(-336.0f);
    EXPECT_TRUE(t->reachedEnemyCastle);
    EXPECT_FALSE(Shown("SwipeRight"));
    EXPECT_TRUE(Shown("SwipeLeft")) << "the arrow turns";
    // -549 is 11 away from the player's end at -560 and -551 is 9, so the pair brackets the limit
    // of 10.
    CameraAt(-549.0f);
    EXPECT_STREQ(t->StepName(), "CheckSwipe") << "not yet within 10 of the player's end";
    CameraAt(-551.0f);
    EXPECT_STREQ(t->StepName(), "Idle");
    EXPECT_EQ(Showing(), "-");
    Run(1.05f);
    EXPECT_EQ(Showing(), "Train 2 Gold Miners");
    EXPECT_TRUE(Shown("MinerArrow"));
    EXPECT_TRUE(Shown("Game panel"));

    // The counter is written directly in place of a training request; one of two must leave the
    // step waiting.
    TutorialController::TrainedGoldMiners = 1;
    Frame();
    EXPECT_STREQ(t->StepName(), "CheckMiners");
    TutorialController::TrainedGoldMiners = 2;  // two requests, whatever the gold said
    Frame();
    Run(1.05f);
    EXPECT_EQ(Showing(), "Train 3 Soldiers");
    EXPECT_TRUE(Shown("SoldierArrow"));
    EXPECT_FALSE(Shown("MinerArrow"));

    TutorialController::TrainedSoldiers = 3;
    Frame();
    EXPECT_STREQ(t->StepName(), "Idle");
    Run(20.0f);
    GameModel::SetPlayerAttack();  // an order during the wait does not end the tutorial
    // 20 + 5.95 = 25.95 s after the soldiers the unit actions are still hidden; the next 0.1 s
    // crosses 26, and one second more crosses 27.
    Run(5.95f);
    EXPECT_FALSE(Shown("UnitActions"));
    Run(0.1f);
    EXPECT_TRUE(Shown("UnitActions")) << "26 s after the soldiers";
    EXPECT_FALSE(Shown("AttackArrow"));
    Run(1.0f);
    EXPECT_TRUE(Shown("AttackArrow")) << "27 s after the soldiers";
    EXPECT_STREQ(t->StepName(), "WaitAttack");
    // No frame runs between the order and the checks, so the arrow must go and the step must end
    // inside the event call itself.
    GameModel::SetPlayerAttack();
    EXPECT_FALSE(Shown("AttackArrow"));
    EXPECT_STREQ(t->StepName(), "Idle");
    Run(30.0f);
    EXPECT_STREQ(t->StepName(), "Idle") << "over for the rest of the battle";
}

// Leaving the event must not depend on the level still being 0, because the level can change while
// the controller is alive. The subscription is checked first, so that the zero count at the end
// means it really left.
TEST_F(TutorialTest, ItLeavesTheAttackEventWhenItGoesAlsoAfterTheLevelChanged) {
    TutorialController* t = Begin(0, 0);
    EXPECT_TRUE(GameModel::OnPlayerArmyAttack.IsSubscribed(t));
    GameModel::SetLevel(1);  // a won battle of the level flow raises "LEVEL" before the scene goes
    engine::Destroy(t->gameObject());
    Frame();
    EXPECT_EQ(GameModel::OnPlayerArmyAttack.subscriberCount(), 0u);
    GameModel::SetPlayerAttack();  // no call into a component that is gone
}

}  // namespace
}  // namespace kestrune::testing
