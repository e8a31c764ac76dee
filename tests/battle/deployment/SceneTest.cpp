// The deployment's content in the battle scene: the troop list and its buttons, and the build queue
// driven by scripted clicks (three purchases coming out at the castle gate), and the weapon models that
// turn on the selected button.
#include <string>

#include "DeploymentFixture.h"
#include "battle/deployment/ButtonSelectCharacter.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "battle/deployment/UnitsSelectTabs.h"
#include "battle/deployment/UnitsSelectUI.h"
#include "battle/deployment/WeaponContainerUI.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelImage.h"

namespace kestrune::test {
namespace {

// Runs against the game's real content instead of the small controller the other deployment tests
// build, so changes to prices, troop order or layout in that content can show up here.
class SceneTest : public DeploymentTest {
protected:
    void SetUp() override {
        DeploymentTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on
        // without its content.
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    }
    void TearDown() override {
        engine::ScriptedInput::Clear();
        DeploymentTest::TearDown();
        // The scene manager's state is static and outlives the world, so it is reset last, once
        // the base class has finished with that world.
        engine::SceneManager::ResetState();
    }
};

TEST_F(SceneTest, DeploymentOffersTenTroopsWithPricedButtonsUnderFiveTabs) {
    engine::LogCapture log;
    // The template is inspected without loading a scene or running a frame, so the checks see the
    // data as it was written, before any start code could fill it in.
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
        // The selected unit is an index into `troops`, so a button whose index differs from its
        // troop's position would buy another troop than the one it stands for.
        EXPECT_EQ(select->index, static_cast<int>(i));
    }
    const auto* tabs = root->GetComponentInChildren<UnitsSelectTabs>(true);
    ASSERT_NE(tabs, nullptr);
    // Going through the members' addresses checks the five handles in place; each has to refer to
    // something, whatever it contains.
    for (const auto* group :
         {&tabs->_unitsMelee, &tabs->_unitsPistol, &tabs->_unitsProjectile, &tabs->_unitsRifle, &tabs->_unitsMisc})
        EXPECT_TRUE(*group);
    const auto* unlocks = root->GetComponentInChildren<UnitsSelectUI>(true);
    ASSERT_NE(unlocks, nullptr);
    // Buttons and unlock levels are lists parallel to `troops`, so adding a troop means adding an
    // entry to both.
    EXPECT_EQ(unlocks->_unitsButtons.size(), manager->troops.size());
    EXPECT_EQ(unlocks->_unitUnlockLevel.size(), manager->troops.size());
    EXPECT_TRUE(root->GetComponentInChildren<FormationButtonsVisuals>(true));
}

TEST_F(SceneTest, EveryBattleStartsWithTheSelectedTroopsButtonOutlinedOnTheOpenTab) {
    for (int level : {0, 1, 5}) {
        SCOPED_TRACE(level);
        // Each level starts from an emptied world, so the controller and buttons of the level
        // before cannot be counted again. The level is set before the scene loads, because the
        // scene starts up from it.
        engine::World::Get().Reset();
        GameModel::SetLevel(level);
        engine::SceneManager::LoadScene("Game");
        // LoadScene only asks for the scene; this call carries the request out at once, without
        // waiting for a frame.
        engine::World::Get().LoadPendingScene();
        Seconds(0.5f);
        CharacterManager* manager = CharacterManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        const Troop& selected = manager->troops[static_cast<std::size_t>(manager->SelectedUnit())];
        ASSERT_TRUE(selected.button);
        // This also fails if a parent is switched off, which is how a selected button on a closed
        // tab is caught.
        EXPECT_TRUE(selected.button->activeInHierarchy())
            << "troop " << manager->SelectedUnit() << " is on a closed tab";
        int outlined = 0;
        for (const ButtonSelectCharacter* b : engine::FindObjectsOfType<ButtonSelectCharacter>()) {
            // A button without an outline square counts as unmarked, and so does one whose square
            // is hidden along with a parent.
            const bool marked = b->_unitSelectSquare && b->_unitSelectSquare->gameObject()->activeInHierarchy();
            outlined += marked ? 1 : 0;
            if (marked) {
                EXPECT_EQ(b->index, manager->SelectedUnit());
            }
        }
        // Together with the index check in the loop, a count of one means that the selected
        // troop's button is outlined and no other.
        EXPECT_EQ(outlined, 1);
    }
}

TEST_F(SceneTest, UnitButtonClickAndCellTapsPlaceUnitsOnTheGrid) {
    GameModel::SetLevel(1);
    engine::SceneManager::LoadScene("Game");
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game") << "the battle scene does not load (errors above)";
    // Capturing starts after the scene has loaded, so the counts below cover only what the script
    // causes.
    engine::LogCapture log;
    ASSERT_TRUE(engine::ScriptedInput::LoadFile(KESTRUNE_TEST_DIR "/scripts/place_on_grid.jsonl"));
    Seconds(1.0f);
    CharacterManager* manager = CharacterManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->SelectedUnit(), 1);
    EXPECT_TRUE(log.Contains("index = 1"));
    EXPECT_EQ(log.Count("CharacterManager spawn unit 1"), 2);
    ASSERT_EQ(GameModel::PlayerTroops.size(), 2u);
    // These positions follow from the script's taps and the grid's place in the scene; moving the
    // grid in the content means changing both the script and these numbers.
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
    // Read only after the fallback above, which has to leave an Instance with a gate behind, since
    // the pointer is followed here without a check.
    const engine::Vector3 gate = PlayerCastleVisuals::Instance->GatePosPlayer->position();
    const engine::Vector3 templateScale = manager->troops[1].deployableTroops->transform()->localScale();
    const int goldBefore = GameModel::Gold;
    // Three purchases at 10 gold each have to be affordable, or the script's later clicks would be
    // refused.
    ASSERT_GE(goldBefore, 30);

    engine::LogCapture log;
    ASSERT_TRUE(engine::ScriptedInput::LoadFile(KESTRUNE_TEST_DIR "/scripts/build_queue.jsonl"));
    Seconds(1.0f);
    // After one second all three orders are still queued, yet the gold for all three is gone:
    // payment is taken at the click, not when a unit comes out. This needs a build time longer
    // than the second that has passed.
    EXPECT_EQ(manager->buildQueue, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(GameModel::Gold, goldBefore - 3 * manager->troops[1].troopCosts);

    // Orders are built one after another, so the wait is three build times, plus half a second of
    // margin.
    Seconds(3.0f * manager->troops[1].buildTime + 0.5f);
    EXPECT_EQ(log.Count("selectedUnit = 1"), 3);
    // Units from the queue are gathered under the characters root, unlike units placed on the
    // grid, which have no parent.
    const auto& built = manager->charactersRoot->transform()->children();
    ASSERT_EQ(built.size(), 3u);
    // Built on one spot, the three step apart from each other: they stand round the gate, a body's
    // width (two agent radii at twice the size) from each other.
    for (engine::Transform* unit : built) {
        // Height is left out by zeroing y, so only the distance along the ground counts.
        EXPECT_NEAR(engine::Vector3(unit->position().x - gate.x, 0.0f, unit->position().z - gate.z).magnitude(), 0.0f,
                    1.5f);
        EXPECT_NEAR(unit->localScale().x, templateScale.x * 2.0f, 1e-4f);
    }
    EXPECT_TRUE(manager->buildQueue.empty());
    EXPECT_EQ(GameModel::PlayerTroops.size(), 3u);
}

// Every armed troop's button shows its weapon model: pressing one turns its model and stills the one that
// was turning; a button still locked at this level shows its model in the grey material.
TEST_F(SceneTest, TheSelectedButtonTurnsItsWeaponModelAndALockedOneShowsItGrey) {
    // Level 3 lies between the two cases needed here: troops 1 and 2 can be pressed, while troop 6
    // is still locked.
    GameModel::SetLevel(3);
    engine::SceneManager::LoadScene("Game");
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game") << "the battle scene does not load (errors above)";
    Seconds(0.5f);
    CharacterManager* manager = CharacterManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    auto button = [manager](int troop) { return manager->troops[troop].button->GetComponent<ButtonSelectCharacter>(); };
    for (std::size_t i = 0; i < manager->troops.size(); ++i) {
        SCOPED_TRACE(manager->troops[i].button->name);
        const ButtonSelectCharacter* b = button(static_cast<int>(i));
        // The skip has to come before the assertions, because a troop without a weapon has no
        // model to look for.
        if (manager->troops[i].UnitType == UnitType::Giant) continue;  // fights with its fists
        ASSERT_TRUE(b->_weaponContainerUI);
        ASSERT_TRUE(b->_gunRenderer);
        EXPECT_TRUE(b->_materialGrey);
        EXPECT_FALSE(b->_gunRenderer->enabled()) << "the world's cameras would draw it too";
        // The weapon is drawn by the ModelImage above it in the hierarchy, which must point to
        // this button's own renderer even though that renderer is disabled.
        const auto* shown = b->_weaponContainerUI->gameObject()->GetComponentInParent<engine::ModelImage>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->model.get(), b->_gunRenderer.get());
    }
    ButtonSelectCharacter* knight = button(1);
    ButtonSelectCharacter* shield = button(2);
    // OnPress is called directly, so neither the pointer nor the open tab plays a part in this
    // test.
    knight->OnPress();
    Seconds(0.5f);
    EXPECT_TRUE(knight->_weaponContainerUI->isRotating());
    shield->OnPress();
    Seconds(1.0f);
    EXPECT_TRUE(shield->_weaponContainerUI->isRotating());
    EXPECT_FALSE(knight->_weaponContainerUI->isRotating());
    // Stopping is not enough: within the second since the other press, the knight's model must
    // also have turned back to face front.
    EXPECT_NEAR(knight->_weaponContainerUI->transform()->rotation().eulerAngles().y, 0.0f, 1e-3f);
    // The turn is measured as a plain difference of angles, so the model must not pass from 360
    // back to 0 during the measured second. Longer waits before this point could bring that about.
    const float before = shield->_weaponContainerUI->transform()->localEulerAngles().y;
    Seconds(1.0f);
    EXPECT_NEAR(shield->_weaponContainerUI->transform()->localEulerAngles().y - before,
                WeaponContainerUI::kDegreesPerSecond, 1.0f);

    const ButtonSelectCharacter* cavalry = button(6);
    // Guards the premise of the next check: if the content unlocked this troop by level 3, the
    // grey material would no longer be expected.
    ASSERT_GT(cavalry->_neededLevel, 3);
    EXPECT_EQ(cavalry->_gunRenderer->sharedMaterial.get(), cavalry->_materialGrey.get());
    // An unlocked button also holds a grey material, so the difference must lie in which material
    // its renderer uses.
    EXPECT_NE(knight->_gunRenderer->sharedMaterial.get(), knight->_materialGrey.get());
}

}  // namespace
}  // namespace kestrune::test
