// The placement grid, placing units on cells, and the gold checks and popups.
#include <set>
#include <utility>

#include "DeploymentFixture.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "engine/core/Debug.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kestrune::test {
namespace {

// Fixture for the tests that go from a press on the screen to a bought unit. Its tests depend on
// an order: the controller first, then the grid that points to it, then enough time for the cells
// to appear, and only then the camera and the press.
class GridTest : public DeploymentTest {
protected:
    // Position and controller are both set before a frame runs. The cells appear only after 0.15
    // s, so the grid builds them with both in place.
    FormationButtonsVisuals* MakeGrid(CharacterManager* manager, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("FormationButtons");
        go->transform()->SetPosition(at);
        auto* grid = go->AddComponent<FormationButtonsVisuals>();
        grid->_characterManager = manager;
        return grid;
    }
    // A camera straight above `at`, looking down.
    void MakeCameraAbove(const engine::Vector3& at) {
        // The tag marks this as the camera Camera::main() returns, which the swipe test projects
        // through. `at` lies on the camera's axis, so it lands in the middle of the view.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = engine::Camera::kMainCameraTag;
        cam->transform()->SetPosition(at + engine::Vector3(0.0f, 40.0f, 0.0f));
        cam->transform()->SetEulerAngles(engine::Vector3(90.0f, 0.0f, 0.0f));
        cam->AddComponent<engine::Camera>();
    }
    // Turns a world point into one line of script: (8, 0, -12) becomes "tap": [8.000000, 0.000000,
    // -12.000000]. Three frames then run so that the tap is handled before the caller checks its
    // effects. A script that fails to load ends only Tap, not the calling test.
    void Tap(const engine::Vector3& p) {
        const std::string line = "{\"t\": 0, \"tap\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                 std::to_string(p.z) + "]}";
        ASSERT_TRUE(engine::ScriptedInput::LoadText(line, "tap.jsonl"));
        Frames(3);
    }
    // Script input is static state, so it is dropped here before the base class tears down;
    // otherwise a leftover script could play into the next test.
    void TearDown() override {
        engine::ScriptedInput::Clear();
        DeploymentTest::TearDown();
    }
};

TEST_F(GridTest, BuildsFourteenByFourteenCellsOffsetFromMinus28To24After015Seconds) {
    const engine::Vector3 origin(100.0f, 0.0f, -40.0f);
    FormationButtonsVisuals* grid = MakeGrid(MakeController({10}), origin);
    // A frame is 0.02 s, so five frames stop short of the 0.15 s delay and the next five, at 0.2
    // s, are past it.
    Frames(5);  // 0.1 s: not built yet, and not published
    EXPECT_TRUE(grid->Buttons.empty());
    EXPECT_FALSE(FormationButtonsVisuals::Instance);
    Frames(5);
    EXPECT_EQ(FormationButtonsVisuals::Instance.get(), grid);
    ASSERT_EQ(grid->Buttons.size(), 196u);

    // Offsets are compared as a set because the order of the cells does not matter. Duplicates
    // would collapse, so 196 cells matching 196 distinct offsets also proves that no two cells
    // share a place.
    std::set<std::pair<int, int>> offsets;
    for (const auto& cell : grid->Buttons) {
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->transform()->parent(), grid->transform());
        const engine::Vector3 d = cell->transform()->position() - origin;
        EXPECT_FLOAT_EQ(d.y, 0.0f);
        offsets.insert({static_cast<int>(d.x), static_cast<int>(d.z)});
    }
    std::set<std::pair<int, int>> expected;
    // From -28 to 24 in steps of 4 gives (24 + 28) / 4 + 1 = 14 values on each axis, hence 196
    // pairs. The range is not centred: it reaches one step further on the negative side.
    for (int x = -28; x <= 24; x += 4)
        for (int z = -28; z <= 24; z += 4) expected.insert({x, z});
    EXPECT_EQ(offsets, expected);
}

TEST_F(GridTest, HideHidesTheGridAndRestartBringsBackEveryCellStillThere) {
    FormationButtonsVisuals* grid = MakeGrid(MakeController({10}), engine::Vector3(0.0f, 0.0f, 0.0f));
    Seconds(0.2f);
    ASSERT_EQ(grid->Buttons.size(), 196u);
    // Two kinds of missing cell are set up: cell 0 is only switched off, while cell 1 is also
    // destroyed. The frame that follows lets the destruction take effect, so RestartButtons meets
    // a dead entry in its list and has to pass over it.
    grid->Buttons[0]->SetActive(false);
    grid->Buttons[1]->SetActive(false);
    engine::Destroy(grid->Buttons[1].get());
    Frames(1);

    grid->RestartButtons();
    EXPECT_TRUE(grid->Buttons[0]->activeSelf());
    EXPECT_FALSE(grid->Buttons[1]);

    grid->HideButtons();
    EXPECT_FALSE(grid->gameObject()->activeSelf());
    // Cell 5 was not switched off itself; it is inactive because hiding acts on the grid's own
    // object, the parent of the cells.
    EXPECT_FALSE(grid->Buttons[5]->activeInHierarchy());
}

TEST_F(GridTest, TappedCellTakesOneUnitAndThenIsGone) {
    CharacterManager* manager = MakeController({10});
    FormationButtonsVisuals* grid = MakeGrid(manager, engine::Vector3(0.0f, 0.0f, 0.0f));
    Seconds(0.2f);
    GameModel::Gold = 100;
    // Both offsets are on the grid: -28 + 9 * 4 = 8 and -28 + 4 * 4 = -12.
    const engine::Vector3 cellAt(8.0f, 0.0f, -12.0f);  // offsets (8, −12): cell x = 2, z = −3
    MakeCameraAbove(cellAt);
    Frames(1);

    Tap(cellAt);
    ASSERT_EQ(GameModel::PlayerTroops.size(), 1u);
    const engine::Vector3 placed = GameModel::PlayerTroops[0]->position();
    EXPECT_NEAR((placed - cellAt).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(GameModel::Gold, 90);
    // Counting over the whole grid shows that the tap removed one cell and left its neighbours
    // alone. The loop reads through each entry, so it relies on a used cell being switched off
    // rather than destroyed.
    int hidden = 0;
    for (const auto& cell : grid->Buttons) hidden += cell->activeSelf() ? 0 : 1;
    EXPECT_EQ(hidden, 1);

    Tap(cellAt);  // the cell is gone: nothing under the pointer takes the press
    EXPECT_EQ(GameModel::PlayerTroops.size(), 1u);
    EXPECT_EQ(GameModel::Gold, 90);
}

TEST_F(GridTest, AUnitIsPlacedOnReleaseOfATapNeverByASwipe) {
    // A pointer goes down over a cell, moves `drag` pixels across the screen over a few frames, and comes
    // up there: by mouse or by touch.
    struct Case {
        bool touch;
        float drag;
        bool placed;
    };
    // The limit between a tap and a swipe lies somewhere from 6 to 40 pixels; these cases do not
    // pin it closer. Mouse and touch must agree on both sides of it.
    for (const Case& c : {Case{false, 0.0f, true}, Case{false, 6.0f, true}, Case{false, 40.0f, false},
                          Case{true, 0.0f, true}, Case{true, 6.0f, true}, Case{true, 40.0f, false}}) {
        SCOPED_TRACE(std::string(c.touch ? "touch" : "mouse") + ", drag " + std::to_string(c.drag));
        // The framework has already called SetUp once, so tearing down first keeps the calls
        // paired. The last case's world is left for the framework's own TearDown.
        TearDown();  // each case on a fresh world
        SetUp();
        CharacterManager* manager = MakeController({10});
        MakeGrid(manager, engine::Vector3(0.0f, 0.0f, 0.0f));
        Seconds(0.2f);
        GameModel::Gold = 100;
        const engine::Vector3 cellAt(8.0f, 0.0f, -12.0f);
        MakeCameraAbove(cellAt);
        Frames(1);
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(cellAt);
        // Moves the pointer to `dx` pixels right of the pressed point, measured from the start and
        // not from the last step.
        auto at = [&](float dx) {
            if (c.touch)
                engine::InputState::TouchMove(0, screen.x + dx, screen.y);
            else
                engine::InputState::MoveMouse(screen.x + dx, screen.y);
        };
        if (c.touch) {
            engine::InputState::TouchBegin(0, screen.x, screen.y);
        } else {
            // MouseDown takes only a button, so the mouse has to be over the cell before it goes
            // down. A touch carries its position with it.
            engine::InputState::MoveMouse(screen.x, screen.y);
            engine::InputState::MouseDown(0);
        }
        Frames(1);
        EXPECT_TRUE(GameModel::PlayerTroops.empty()) << "nothing is bought while the pointer is down";
        for (int step = 1; step <= 4; ++step) {
            // A drag of 40 passes through 10, 20, 30 and 40 pixels. A drag of 0 stays in place,
            // which still holds the press for four more frames.
            at(c.drag * static_cast<float>(step) / 4.0f);
            Frames(1);
        }
        // Both ways release at the full drag distance: the touch states it, while the mouse comes
        // up where its last move left it.
        if (c.touch)
            engine::InputState::TouchEnd(0, screen.x + c.drag, screen.y);
        else
            engine::InputState::MouseUp(0);
        Frames(2);
        EXPECT_EQ(GameModel::PlayerTroops.size(), c.placed ? 1u : 0u);
        EXPECT_EQ(GameModel::Gold, c.placed ? 90 : 100);
    }
}

// The origin is itself a cell's place (-28 + 7 * 4 = 0) and the gold is enough, so only the panel
// can be what stops the purchase.
TEST_F(GridTest, PressOverTheUserInterfaceIsIgnored) {
    CharacterManager* manager = MakeController({10});
    MakeGrid(manager, engine::Vector3(0.0f, 0.0f, 0.0f));
    Seconds(0.2f);
    GameModel::Gold = 100;
    MakeCameraAbove(engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners make the panel stretch with its canvas, and the Image gives it
    // something for the pointer to hit.
    rect->anchorMin = engine::Vector2(0.0f, 0.0f);
    rect->anchorMax = engine::Vector2(1.0f, 1.0f);
    panel->AddComponent<engine::Image>();
    Frames(1);

    Tap(engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(GameModel::PlayerTroops.empty());
    EXPECT_EQ(GameModel::Gold, 100);
}

// Calls the controller directly with a bare object as the cell, so neither grid, camera nor input
// takes part. Troop 0 costs 10 and troop 1 costs 25.
class PlacementTest : public DeploymentTest {
protected:
    void SetUp() override {
        DeploymentTest::SetUp();
        manager = MakeController({10, 25});
        cell = engine::GameObject::Create("Cell");
        cell->transform()->SetPosition(engine::Vector3(3.0f, 0.0f, 7.0f));
        // One frame lets the controller's start code run, which the first test below checks.
        Frames(1);
    }
    CharacterManager* manager = nullptr;
    engine::GameObject* cell = nullptr;
};

TEST_F(PlacementTest, StartSetsDefendSelectsTroopZeroAndHidesTheWarning) {
    EXPECT_EQ(CharacterManager::Instance.get(), manager);
    EXPECT_EQ(manager->SelectedUnit(), 0);
    EXPECT_EQ(GameModel::PlayerUnitAction, UnitAction::Defend);
    EXPECT_FALSE(goldWarning->activeSelf());
    ASSERT_TRUE(manager->charactersRoot);
    EXPECT_EQ(manager->charactersRoot->name, "Characters");
}

TEST_F(PlacementTest, PriceAgainstGold) {
    struct Case {
        int gold;
        bool placed;
        int goldAfter;
    };
    // A price equal to the gold is accepted (25 - 25 = 0), one coin short is refused with nothing
    // taken, and a surplus is kept (40 - 25 = 15).
    for (const Case& c : {Case{25, true, 0}, Case{24, false, 24}, Case{40, true, 15}}) {
        SCOPED_TRACE(c.gold);
        // A purchase switches the cell off and a refusal shows the warning, so both are put back
        // before each case. No time passes between cases that could hide the warning.
        GameModel::PlayerTroops.clear();
        cell->SetActive(true);
        goldWarning->SetActive(false);
        GameModel::Gold = c.gold;
        manager->OnSelectUnit(1);
        manager->SpawnCharacter(cell->transform());
        EXPECT_EQ(GameModel::PlayerTroops.size(), c.placed ? 1u : 0u);
        EXPECT_EQ(GameModel::Gold, c.goldAfter);
        EXPECT_EQ(cell->activeSelf(), !c.placed);
        EXPECT_EQ(goldWarning->activeSelf(), !c.placed);
    }
}

TEST_F(PlacementTest, PlacedUnitIsScaledTurnedRegisteredAndLeftOutOfPresses) {
    engine::LogCapture log;
    GameModel::Gold = 1000;
    // The scale is random, so twenty units sample its range. Each gets its own cell because a
    // placement uses the cell up; together they cost 200 of the 1000 gold.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* c = engine::GameObject::Create("Cell");
        manager->SpawnCharacter(c->transform());
    }
    ASSERT_EQ(GameModel::PlayerTroops.size(), 20u);
    for (const auto& unit : GameModel::PlayerTroops) {
        // Dividing by the base scale of 1.5 leaves the random factor: 0.9 to 1.1 means scales from
        // 1.35 to 1.65.
        const float factor = unit->localScale().x / 1.5f;
        EXPECT_GE(factor, 0.9f - 1e-5f);
        EXPECT_LE(factor, 1.1f + 1e-5f);
        EXPECT_FLOAT_EQ(unit->localScale().y, unit->localScale().x);
        EXPECT_NEAR(unit->eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_NEAR(unit->eulerAngles().x, 0.0f, 1e-3f);
        EXPECT_EQ(unit->gameObject()->layer, 2);
        EXPECT_EQ(unit->parent(), nullptr);  // not under "Characters"
    }
    EXPECT_EQ(GameModel::PlayerStrongTroops.size(), UnitsRegistry::IsStrong(UnitType::Knight) ? 20u : 0u);
    EXPECT_EQ(GameModel::PlayerHumanTroops.size(), UnitsRegistry::IsHuman(UnitType::Knight) ? 20u : 0u);
    // The logged gold is still the full 1000, so this message is written before the first unit is
    // paid for.
    EXPECT_TRUE(log.Contains(" troops[selectedUnit].troopCosts  = 10,  GameModel.Gold= 1000"));
    EXPECT_TRUE(log.Contains("CharacterManager spawn unit 0"));
}

TEST_F(PlacementTest, NothingIsPlacedOnceTheBattleIsLost) {
    GameModel::Gold = 100;
    // There is gold enough for the unit, so the lost battle is the only reason left to refuse it.
    Manager::gameOver = true;
    manager->SpawnCharacter(cell->transform());
    EXPECT_TRUE(GameModel::PlayerTroops.empty());
    EXPECT_EQ(GameModel::Gold, 100);
    EXPECT_TRUE(cell->activeSelf());
}

TEST_F(PlacementTest, BadTroopIndexIsLoggedAndPlacesNothing) {
    engine::LogCapture log;
    GameModel::Gold = 100;
    // The bad index must be harmless from selection through to placement. Index -1 below covers
    // the lower bound, where the price comes back as 0.
    manager->OnSelectUnit(7);
    manager->SpawnCharacter(cell->transform());
    EXPECT_TRUE(GameModel::PlayerTroops.empty());
    EXPECT_TRUE(log.Contains("troop index 7 is outside the 2 troops"));
    EXPECT_EQ(manager->GetUnitPrice(-1), 0);
}

TEST_F(PlacementTest, GoldWarningShowsForTwoSecondsAndASecondRefusalDoesNotExtendIt) {
    GameModel::Gold = 0;
    manager->SpawnCharacter(cell->transform());
    EXPECT_TRUE(goldWarning->activeSelf());
    Seconds(1.5f);
    // This refusal comes at 1.5 s. Had it restarted the two seconds, the warning would stay until
    // 3.5 s and the check at 2.1 s would fail.
    manager->SpawnCharacter(cell->transform());
    Seconds(0.6f);  // 2.1 s after the first refusal
    EXPECT_FALSE(goldWarning->activeSelf());
}

TEST_F(PlacementTest, AddGoldWithPopupShowsTheRawAmountForSevenTenthsOfASecond) {
    GameModel::Gold = 20;
    addedGold->SetActive(false);
    manager->AddGold(7, true);
    EXPECT_EQ(GameModel::Gold, 27);
    EXPECT_EQ(manager->lastAddedGold, 7);
    EXPECT_TRUE(addedGold->activeSelf());
    EXPECT_EQ(addedGoldLabel->text, "+7");
    // The popup is checked at 0.6 s and 0.8 s, on either side of its 0.7 s.
    Seconds(0.6f);
    EXPECT_TRUE(addedGold->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(addedGold->activeSelf());
}

TEST_F(PlacementTest, PassiveIncomeShowsNoPopupButRetintsTheButtons) {
    addedGold->SetActive(false);
    GameModel::Gold = 20;
    manager->AddGold(6, false);  // 26: troop 1 (25) becomes affordable
    EXPECT_FALSE(addedGold->activeSelf());
    EXPECT_EQ(ButtonColor(manager, 0), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ButtonColor(manager, 1), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // A negative amount is taken as spending: 26 - 20 = 6, below both prices, so both buttons turn
    // grey.
    manager->AddGold(-20, false);  // 6
    EXPECT_EQ(ButtonColor(manager, 0), engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    EXPECT_EQ(ButtonColor(manager, 1), engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
}

TEST_F(PlacementTest, TintsStopAtTheLocationsTroopCount) {
    const LocationInfo location("9_9", 0, 0, 0, 0, "Test", 1, false);
    // GameModel keeps only a pointer, so `location` has to live through both tint updates.
    GameModel::LocationInfo = &location;
    // Gold is written straight to the field, so the tints are refreshed by hand. Plenty of gold
    // comes first to show button 0 white before it turns grey.
    GameModel::Gold = 100;
    manager->UpdateButtonTints();
    EXPECT_EQ(ButtonColor(manager, 0), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    GameModel::Gold = 0;
    manager->UpdateButtonTints();
    EXPECT_EQ(ButtonColor(manager, 0), engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    EXPECT_EQ(ButtonColor(manager, 1), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));  // beyond the count: untouched
}

}  // namespace
}  // namespace kestrune::test
