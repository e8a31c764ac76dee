// The deployment's content in the battle scene: the troop list and its buttons, and the build queue
// driven by scripted clicks (three purchases coming out at the castle gate).
#include <string>

#include "DeploymentFixture.h"
#include "battle/ButtonSelectCharacter.h"
#include "battle/FormationButtonsVisuals.h"
#include "battle/UnitsSelectTabs.h"
#include "battle/UnitsSelectUI.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"

namespace kestrune::test {
namespace {

class SceneTest : public DeploymentTest {
protected:
    void SetUp() override {
        DeploymentTest::SetUp();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    }
    void TearDown() override {
        engine::ScriptedInput::Clear();
        DeploymentTest::TearDown();
        engine::SceneManager::ResetState();
    }
};

TEST_F(SceneTest, DeploymentOffersTenTroopsWithPricedButtonsUnderFiveTabs) {
    engine::LogCapture log;
    engine::GameObject* root = engine::ResourceStore::LoadTemplate("Game/Deployment");
    ASSERT_NE(root, nullptr) << "content/Game/Deployment.json does not load";
    EXPECT_EQ(root->name, CharacterManager::kObjectName);
    const CharacterManager* manager = root->GetComponent<CharacterManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(manager->troops.size(), 10u);
    for (std::size_t i = 0; i < manager->troops.size(); ++i) {
        SCOPED_TRACE(i);
        const Troop& troop = manager->troops[i];
        EXPECT_TRUE(troop.deployableTroops);
        EXPECT_GT(troop.troopCosts, 0);
        EXPECT_GT(troop.buildTime, 0.0f);
        ASSERT_TRUE(troop.button);
        const auto* select = troop.button->GetComponent<ButtonSelectCharacter>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->index, static_cast<int>(i));
    }
    const auto* tabs = root->GetComponentInChildren<UnitsSelectTabs>(true);
    ASSERT_NE(tabs, nullptr);
    for (const auto* group :
         {&tabs->_unitsMelee, &tabs->_unitsPistol, &tabs->_unitsProjectile, &tabs->_unitsRifle, &tabs->_unitsMisc})
        EXPECT_TRUE(*group);
    const auto* unlocks = root->GetComponentInChildren<UnitsSelectUI>(true);
    ASSERT_NE(unlocks, nullptr);
    EXPECT_EQ(unlocks->_unitsButtons.size(), manager->troops.size());
    EXPECT_EQ(unlocks->_unitUnlockLevel.size(), manager->troops.size());
    EXPECT_TRUE(root->GetComponentInChildren<FormationButtonsVisuals>(true));
}

TEST_F(SceneTest, UnitButtonClickAndCellTapsPlaceUnitsOnTheGrid) {
    GameModel::SetLevel(1);
    engine::SceneManager::LoadScene("Game");
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game") << "the battle scene does not load (errors above)";
    engine::LogCapture log;
    ASSERT_TRUE(engine::ScriptedInput::LoadFile(KESTRUNE_TEST_DIR "/scripts/place_on_grid.jsonl"));
    Seconds(1.0f);
    CharacterManager* manager = CharacterManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->SelectedUnit(), 1);
    EXPECT_TRUE(log.Contains("index = 1"));
    EXPECT_EQ(log.Count("CharacterManager spawn unit 1"), 2);
    ASSERT_EQ(GameModel::PlayerTroops.size(), 2u);
    EXPECT_NEAR(GameModel::PlayerTroops[0]->position().x, -530.0f, 1e-3f);
    EXPECT_NEAR(GameModel::PlayerTroops[1]->position().z, 26.0f, 1e-3f);
}

TEST_F(SceneTest, ThreeScriptedPurchasesComeOutAtTheCastleGateTwiceTheirSize) {
    GameModel::SetLevel(1);
    engine::SceneManager::LoadScene("Game");
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game") << "the battle scene does not load (errors above)";
    Frames(1);
    CharacterManager* manager = CharacterManager::Instance.get();
    ASSERT_NE(manager, nullptr) << "the battle scene has no deployment controller";
    if (!PlayerCastleVisuals::Instance) {
        // The player castle comes with the campaign battle's content; until the scene has one, a gate
        // marker stands in where the castle's would be.
        MakeGate(engine::Vector3(-600.0f, 0.0f, 12.0f));
    }
    const engine::Vector3 gate = PlayerCastleVisuals::Instance->GatePosPlayer->position();
    const engine::Vector3 templateScale = manager->troops[1].deployableTroops->transform()->localScale();
    const int goldBefore = GameModel::Gold;
    ASSERT_GE(goldBefore, 30);

    engine::LogCapture log;
    ASSERT_TRUE(engine::ScriptedInput::LoadFile(KESTRUNE_TEST_DIR "/scripts/build_queue.jsonl"));
    Seconds(1.0f);
    EXPECT_EQ(manager->buildQueue, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(GameModel::Gold, goldBefore - 3 * manager->troops[1].troopCosts);

    Seconds(3.0f * manager->troops[1].buildTime + 0.5f);
    EXPECT_EQ(log.Count("selectedUnit = 1"), 3);
    const auto& built = manager->charactersRoot->transform()->children();
    ASSERT_EQ(built.size(), 3u);
    // Built on one spot, the three step apart from each other: they stand round the gate, a body's
    // width (two agent radii at twice the size) from each other.
    for (engine::Transform* unit : built) {
        EXPECT_NEAR(engine::Vector3(unit->position().x - gate.x, 0.0f, unit->position().z - gate.z).magnitude(), 0.0f,
                    1.5f);
        EXPECT_NEAR(unit->localScale().x, templateScale.x * 2.0f, 1e-4f);
    }
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_EQ(GameModel::PlayerTroops.size(), 3u);
}

}  // namespace
}  // namespace kestrune::test
