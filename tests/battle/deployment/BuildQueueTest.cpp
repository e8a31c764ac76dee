// The build queue at the castle gate and the selection mode.
#include "DeploymentFixture.h"
#include "battle/deployment/buttonStats.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Slider.h"

namespace kestrune::test {
namespace {

// Buys troops through selectUnit and runs the world frame by frame to see them queue, build one
// after another and appear at the castle gate. SetUp makes the controller and the gate, tests
// write gold and the defeat flag straight into static state, and results are read from the queue,
// the button colours, the log and the children of charactersRoot. The last test leaves the queue
// aside and toggles the selection mode.
class BuildQueueTest : public DeploymentTest {
protected:
    void SetUp() override {
        DeploymentTest::SetUp();
        // Ten troops, so that troop 9 (the smaller one at the gate) exists; troop 2 costs 20.
        manager = MakeController({5, 10, 20, 10, 10, 10, 10, 10, 10, 30});
        gate = MakeGate(engine::Vector3(-40.0f, 0.0f, 6.0f));
        // This frame lets the controller empty its stats and slider lists before a test calls
        // AddCounters; entries added earlier would be lost.
        Frames(1);
    }
    // Stats and a slider for every troop (content fills these lists after the controller empties them).
    void AddCounters() {
        // Both lists are indexed by troop number, so every troop needs an entry. The queue visuals
        // start hidden and the sliders active, so a shown visual or a hidden idle slider proves
        // that the controller changed it.
        for (std::size_t i = 0; i < manager->troops.size(); ++i) {
            engine::GameObject* button = manager->troops[i].button.get();
            auto* stats = button->AddComponent<buttonStats>();
            stats->BuildQueueVisuals = engine::GameObject::Create("Queue");
            stats->BuildQueueVisuals->SetActive(false);
            stats->BuildQueueText = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
            manager->characterButtonStatsList.emplace_back(stats);
            manager->characterBuildSliders.emplace_back(
                engine::GameObject::Create("Slider")->AddComponent<engine::Slider>());
        }
    }
    std::vector<engine::Transform*> Built() const {
        std::vector<engine::Transform*> out;
        // Children come in spawn order, which lets a test match built[0] to the first purchase.
        for (engine::Transform* t : manager->charactersRoot->transform()->children()) out.push_back(t);
        return out;
    }
    CharacterManager* manager = nullptr;
    engine::Transform* gate = nullptr;
};

// Three purchases at 20 take the gold from 100 to 40 before any frame runs; only the building
// takes time. At 0.02 s a frame the later checks fall at 0.5 s, in the middle of the first build,
// then at 1.1 s and 3.3 s, shortly after the first and third builds end.
TEST_F(BuildQueueTest, ThreePurchasesQueueChargeAndComeOutAtTheGateOneByOne) {
    engine::LogCapture log;
    AddCounters();
    GameModel::Gold = 100;
    for (int i = 0; i < 3; ++i) manager->selectUnit(2);
    EXPECT_EQ(GameModel::Gold, 40);
    EXPECT_EQ(manager->buildQueue, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(manager->isBuilding());
    EXPECT_EQ(manager->buildingUnit, 2);
    EXPECT_FLOAT_EQ(manager->buildTimeTotal, 1.0f);
    EXPECT_TRUE(manager->characterButtonStatsList[2]->BuildQueueVisuals->activeSelf());
    EXPECT_EQ(manager->characterButtonStatsList[2]->BuildQueueText->text, "3");
    EXPECT_FALSE(manager->characterButtonStatsList[1]->BuildQueueVisuals->activeSelf());
    EXPECT_TRUE(manager->characterBuildSliders[2]->gameObject()->activeSelf());
    EXPECT_FALSE(manager->characterBuildSliders[1]->gameObject()->activeSelf());

    Seconds(0.5f);
    EXPECT_NEAR(manager->CurrentBuildProgress(), 0.5f, 0.05f);
    EXPECT_TRUE(Built().empty());
    Seconds(0.6f);  // the first build has run out
    ASSERT_EQ(Built().size(), 1u);
    // A troop stays in the queue until its build is done, so the counter reads 3 during the first
    // build and 2 after it.
    EXPECT_EQ(manager->buildQueue.size(), 2u);
    EXPECT_EQ(manager->characterButtonStatsList[2]->BuildQueueText->text, "2");

    Seconds(2.2f);
    const auto built = Built();
    ASSERT_EQ(built.size(), 3u);
    for (engine::Transform* unit : built) {
        EXPECT_NEAR((unit->position() - gate->position()).magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(unit->localScale().x, 3.0f, 1e-4f);    // the prototype's 1.5, times 2
        EXPECT_NEAR(unit->eulerAngles().y, 30.0f, 1e-3f);  // the template's own rotation
    }
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_FALSE(manager->isBuilding());
    EXPECT_FALSE(manager->characterButtonStatsList[2]->BuildQueueVisuals->activeSelf());
    EXPECT_FALSE(manager->characterBuildSliders[2]->gameObject()->activeSelf());
    // Built units count as neither strong nor human.
    EXPECT_EQ(GameModel::PlayerTroops.size(), 3u);
    EXPECT_TRUE(GameModel::PlayerStrongTroops.empty());
    EXPECT_EQ(GameModel::PlayerNonHumanTroops.size(), 3u);
    EXPECT_EQ(log.Count("selectedUnit = 2"), 3);
}

// AddCounters is not called, so building must also work with empty stats and slider lists. The
// scale of 1.5 becomes 2.55 for troop 9 and 3.0 for troop 1.
TEST_F(BuildQueueTest, TroopNineComesOutAtOnePointSevenTimesItsScale) {
    GameModel::Gold = 100;
    manager->selectUnit(9);
    manager->selectUnit(1);
    Seconds(2.2f);
    const auto built = Built();
    ASSERT_EQ(built.size(), 2u);
    EXPECT_NEAR(built[0]->localScale().x, 1.5f * 1.7f, 1e-4f);
    EXPECT_NEAR(built[1]->localScale().x, 1.5f * 2.0f, 1e-4f);
}

TEST_F(BuildQueueTest, RefusedPurchaseQueuesNothingAndShowsTheWarning) {
    GameModel::Gold = 19;
    manager->selectUnit(2);
    EXPECT_EQ(GameModel::Gold, 19);
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_FALSE(manager->isBuilding());
    EXPECT_TRUE(goldWarning->activeSelf());
}

TEST_F(BuildQueueTest, FirstMissionCountsRequestsBeforeTheGoldCheck) {
    GameModel::MissionIndex = 0;
    GameModel::SetLevel(0);
    GameModel::Gold = 0;
    // These troops cost 5 and 10, so with no gold all three requests are refused, yet the counters
    // still move.
    manager->selectUnit(0);
    manager->selectUnit(1);
    manager->selectUnit(1);
    EXPECT_EQ(TutorialController::TrainedGoldMiners, 1);
    EXPECT_EQ(TutorialController::TrainedSoldiers, 2);

    GameModel::SetLevel(1);  // any other battle counts nothing
    manager->selectUnit(0);
    EXPECT_EQ(TutorialController::TrainedGoldMiners, 1);
}

TEST_F(BuildQueueTest, QueuedTroopStaysBrightBelowItsPrice) {
    GameModel::Gold = 25;
    manager->selectUnit(2);  // 5 left: troop 2 (20) unaffordable but queued, troop 1 (10) unaffordable
    EXPECT_EQ(ButtonColor(manager, 2), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ButtonColor(manager, 1), engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    // Troop 0 costs exactly the 5 that is left, so a price equal to the gold counts as affordable.
    EXPECT_EQ(ButtonColor(manager, 0), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(BuildQueueTest, BuildEndingAfterDefeatSpawnsNothingButLeavesTheQueue) {
    GameModel::Gold = 100;
    manager->selectUnit(1);
    manager->selectUnit(1);
    // Set once both troops are paid for and queued. The builds still run out and take their
    // entries off the queue; only the spawning is dropped.
    Manager::gameOver = true;
    Seconds(2.2f);
    EXPECT_TRUE(Built().empty());
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_FALSE(manager->isBuilding());
}

TEST_F(BuildQueueTest, WithoutACastleGateTheUnitIsLoggedAndLost) {
    engine::Destroy(PlayerCastleVisuals::Instance->gameObject());
    Frames(1);
    engine::LogCapture log;
    GameModel::Gold = 100;
    manager->selectUnit(1);
    // Long enough for the one-second build to end, which is when the gate is needed: the entry
    // leaves the queue and a log line takes the place of the unit.
    Seconds(1.2f);
    EXPECT_TRUE(Built().empty());
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_TRUE(log.Contains("no player castle gate"));
}

TEST_F(BuildQueueTest, SelectionModeSwapsPointerAndButtonColourAndHidesTheTarget) {
    auto* normal = static_cast<engine::Sprite*>(engine::Registry::AddBuiltinAsset(std::make_unique<engine::Sprite>()));
    auto* selecting =
        static_cast<engine::Sprite*>(engine::Registry::AddBuiltinAsset(std::make_unique<engine::Sprite>()));
    manager->cursorTexture = normal;
    manager->cursorTexture1 = selecting;
    engine::GameObject* button = engine::GameObject::Create("Character selection button");
    auto* image = button->AddComponent<engine::Image>();
    manager->characterSelectionButton = button;
    CharacterManager::target = engine::GameObject::Create("target");

    manager->selectCharacters();
    EXPECT_TRUE(CharacterManager::selectionMode);
    EXPECT_EQ(image->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(engine::Cursor::texture(), selecting);

    manager->selectCharacters();
    EXPECT_FALSE(CharacterManager::selectionMode);
    EXPECT_EQ(image->color, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(engine::Cursor::texture(), normal);
    EXPECT_FALSE(CharacterManager::target->activeSelf());
    // The pointer is static and the fixture's SetUp does not reset it, so it is cleared here to
    // keep later tests from seeing an object of a discarded world.
    CharacterManager::target = nullptr;
}

}  // namespace
}  // namespace kestrune::test
