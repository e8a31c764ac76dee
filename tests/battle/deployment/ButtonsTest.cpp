// Unit buttons, tabs and their locks by level, and the army-order panel.
#include <climits>

#include "DeploymentFixture.h"
#include "battle/deployment/ButtonSelectCharacter.h"
#include "battle/deployment/EnableTabOnLevel.h"
#include "battle/deployment/UnitActionsButtons.h"
#include "battle/deployment/UnitsSelectTabs.h"
#include "battle/deployment/UnitsSelectUI.h"
#include "battle/deployment/WeaponContainerUI.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace kestrune::test {
namespace {

// Builds unit buttons, tabs and the order panel from bare objects and checks what they show for a
// given level, selection or army order. Most of the work is in the Make helpers, which create an
// object switched off, add its parts, fill the fields and then switch it on, so that components
// start with everything in place. Level and location come from GameModel, so a test sets them
// before building. The derived fixtures add a helper for their own widget and reuse the ones here.
class ButtonsTest : public DeploymentTest {
protected:
    // A unit button for troop `index`: Image + Button, a selection square, a price label, a picture.
    ButtonSelectCharacter* MakeUnitButton(int index, int neededLevel, bool withWeapon = false) {
        engine::GameObject* go = engine::GameObject::Create("UnitButton" + std::to_string(index));
        go->SetActive(false);  // fields set before OnEnable, as content does
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<ButtonSelectCharacter>();
        b->index = index;
        b->_neededLevel = neededLevel;
        b->_unitSelectSquare = Child(go, "Select")->AddComponent<engine::Image>();
        b->_priceText = Child(go, "Price")->AddComponent<engine::Text>();
        if (withWeapon) b->_weaponContainerUI = Child(go, "Weapon")->AddComponent<WeaponContainerUI>();
        go->SetActive(true);
        return b;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

// A button up to ten levels out of reach is shown greyed, and one further away is hidden. At level
// 1 a need of 11 is ten away and greys, while 12 is eleven away and hides. Reaching the level
// exactly, as with 5 and 5, unlocks the button.
TEST_F(ButtonsTest, LevelLockHidesGreysOrLeavesTheButton) {
    struct Case {
        int level, needed;
        bool active, interactable, greyed;
    };
    const engine::Color grey{1.0f, 1.0f, 1.0f, 0.3f};
    // A hidden button keeps its colours and stays interactable; hiding is the only change made to
    // it. The extreme levels cover both ways of writing the comparison: level + 10 overflows at
    // INT_MAX, needed - level at INT_MIN.
    for (const Case& c : {Case{1, 12, false, true, false}, Case{1, 11, true, false, true},
                          Case{5, 5, true, true, false}, Case{20, 3, true, true, false},
                          // Whatever the file holds: the level plus the hiding gap must not overflow.
                          Case{INT_MAX, 12, true, true, false}, Case{INT_MIN, 3, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", needed " << c.needed);
        GameModel::SetLevel(c.level);
        ButtonSelectCharacter* b = MakeUnitButton(0, c.needed);
        // No frame runs before these checks: the lock is applied while MakeUnitButton switches the
        // object on, and it needs no controller.
        EXPECT_EQ(b->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(b->GetComponent<engine::Button>()->interactable, c.interactable);
        EXPECT_EQ(b->_priceText->color == grey, c.greyed);
        EXPECT_EQ(b->_unitSelectSquare->color == grey, c.greyed);
        EXPECT_NE(b->GetComponent<engine::Image>()->color, grey);  // the button's own image keeps its colour
    }
}

TEST_F(ButtonsTest, PriceShowsTenTimesTheTroopCost) {
    MakeController({15, 3});
    ButtonSelectCharacter* b = MakeUnitButton(0, 0);
    // The capture opens after the button is switched on, so the price must be asked for during the
    // frames that follow. A cost of 15 then reads 150; the factor belongs to the label, as a
    // purchase takes the plain cost.
    engine::LogCapture log;
    Seconds(0.1f);
    EXPECT_EQ(b->_priceText->text, "150");
    EXPECT_TRUE(log.Contains("getUnitPrice 0"));
}

TEST_F(ButtonsTest, PressSelectsItsTroopAndEverySubscribedButtonRefreshes) {
    CharacterManager* manager = MakeController({10, 20, 30});
    ButtonSelectCharacter* first = MakeUnitButton(0, 0, true);
    ButtonSelectCharacter* second = MakeUnitButton(1, 0, true);
    Seconds(0.2f);                                                      // subscribed
    EXPECT_TRUE(first->_unitSelectSquare->gameObject()->activeSelf());  // troop 0 starts selected
    EXPECT_FALSE(second->_unitSelectSquare->gameObject()->activeSelf());
    EXPECT_TRUE(first->_weaponContainerUI->isRotating());

    // The press changes the controller's selection, and UnitSelectAction then reaches both
    // buttons, which is how the first one learns that it must switch itself off.
    second->OnPress();
    EXPECT_EQ(manager->SelectedUnit(), 1);
    EXPECT_FALSE(first->_unitSelectSquare->gameObject()->activeSelf());
    EXPECT_FALSE(first->_weaponContainerUI->isRotating());
    EXPECT_TRUE(second->_unitSelectSquare->gameObject()->activeSelf());
    EXPECT_TRUE(second->_weaponContainerUI->isRotating());
    EXPECT_EQ(GameModel::Gold, GameModel::StartGold(GameModel::GetLevel()));  // selecting buys nothing

    // A hidden button leaves the subscriber list and catches up when shown again.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(manager->UnitSelectAction.subscriberCount(), 1u);
    // The selection goes from 1 to 0 while the first button is not subscribed, so it has to read
    // the current selection when it comes back.
    manager->OnSelectUnit(0);
    first->gameObject()->SetActive(true);
    Seconds(0.2f);
    EXPECT_TRUE(first->_unitSelectSquare->gameObject()->activeSelf());
    EXPECT_EQ(manager->UnitSelectAction.subscriberCount(), 2u);
}

TEST_F(ButtonsTest, WeaponTurnsTenDegreesAtOnceThenThirtyPerSecondAndStillResets) {
    auto* weapon = engine::GameObject::Create("Weapon")->AddComponent<WeaponContainerUI>();
    Frames(1);
    weapon->StartActionRotate();
    EXPECT_NEAR(weapon->transform()->eulerAngles().y, 10.0f, 1e-3f);
    Seconds(1.0f);
    // The call itself gave 10 degrees, and 50 frames at 0.6 degrees add 30. The tolerance is less
    // than one frame's turn, so a single frame too many or too few fails.
    EXPECT_NEAR(weapon->transform()->eulerAngles().y, 40.0f, 0.1f);
    weapon->StartActionStill();
    // If the turning went on, half a second would add 15 degrees, so 0 shows that the weapon was
    // both reset and stopped.
    Seconds(0.5f);
    EXPECT_NEAR(weapon->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

class TabsTest : public ButtonsTest {
protected:
    UnitsSelectTabs* MakeTabs() {
        engine::GameObject* go = engine::GameObject::Create("Tabs");
        go->SetActive(false);
        auto* t = go->AddComponent<UnitsSelectTabs>();
        // The loop takes the addresses of the fields so that it can fill them. Parts start hidden,
        // so one found active was shown by the tabs component.
        for (auto* field : {&t->_unitsMelee, &t->_unitsPistol, &t->_unitsProjectile, &t->_unitsRifle, &t->_unitsMisc,
                            &t->_squareNewTabPistol, &t->_squareNewTabProjectile, &t->_squareNewTabRifle}) {
            *field = Child(go, "part");
            (*field)->SetActive(false);
        }
        go->SetActive(true);
        return t;
    }
};

TEST_F(TabsTest, NewMarkerShowsOnTheFirstVisitToItsLevelOnly) {
    struct Case {
        int level;
        int marker;  // 0 pistol, 1 projectile, 2 rifle, -1 none
    };
    for (const Case& c : {Case{3, 0}, Case{5, 1}, Case{10, 2}, Case{4, -1}}) {
        SCOPED_TRACE(c.level);
        GameModel::SetLevel(c.level);
        UnitsSelectTabs* tabs = MakeTabs();
        Frames(1);
        const engine::GameObject* markers[] = {tabs->_squareNewTabPistol, tabs->_squareNewTabProjectile,
                                               tabs->_squareNewTabRifle};
        // With a marker of -1 no index matches, so all three must stay hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(markers[i]->activeSelf(), i == c.marker);
        EXPECT_TRUE(tabs->_unitsMelee->activeSelf());
        EXPECT_FALSE(tabs->_unitsRifle->activeSelf());
        EXPECT_EQ(GameModel::IsTabShown(c.level), c.marker >= 0);

        // The first visit is remembered in GameModel and not in the component, so even newly built
        // tabs show no marker. The cases use different levels and so do not affect each other.
        UnitsSelectTabs* again = MakeTabs();  // the next battle at the same level
        Frames(1);
        EXPECT_FALSE(again->_squareNewTabPistol->activeSelf());
        EXPECT_FALSE(again->_squareNewTabProjectile->activeSelf());
        EXPECT_FALSE(again->_squareNewTabRifle->activeSelf());
    }
}

TEST_F(TabsTest, OpeningAnyTabShowsOnlyItsGroupAndHidesTheMarker) {
    GameModel::SetLevel(5);
    UnitsSelectTabs* tabs = MakeTabs();
    Frames(1);
    ASSERT_TRUE(tabs->_squareNewTabProjectile->activeSelf());
    // The marker belongs to the projectile tab, yet opening another tab clears it. The call works
    // at level 5 because SetTabRifle opens its group without a level check; EnableTabOnLevel does
    // the locking.
    tabs->SetTabRifle();
    EXPECT_FALSE(tabs->_squareNewTabProjectile->activeSelf());
    EXPECT_TRUE(tabs->_unitsRifle->activeSelf());
    EXPECT_FALSE(tabs->_unitsMelee->activeSelf());
    EXPECT_FALSE(tabs->_unitsProjectile->activeSelf());
}

TEST_F(TabsTest, TabBelowItsLevelIsGreyedAndNotInteractable) {
    GameModel::SetLevel(4);
    // One level short, then exactly on it: the tab opens as soon as the level equals _neededLevel.
    for (int needed : {5, 4}) {
        engine::GameObject* go = engine::GameObject::Create("Tab");
        go->SetActive(false);
        auto* own = go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        go->AddComponent<EnableTabOnLevel>()->_neededLevel = needed;
        auto* label = Child(go, "Label")->AddComponent<engine::Text>();
        auto* icon = Child(go, "Icon")->AddComponent<engine::Image>();
        go->SetActive(true);
        Frames(1);
        const bool locked = needed > 4;
        EXPECT_EQ(button->interactable, !locked);
        EXPECT_EQ(label->color == engine::Color(1.0f, 1.0f, 1.0f, 0.3f), locked);
        EXPECT_EQ(icon->color == engine::Color(1.0f, 1.0f, 1.0f, 0.3f), locked);
        // Greying reaches the label and icon below the tab but not the Image on the tab itself.
        EXPECT_EQ(own->color, engine::Color::white);
    }
}

class UnlockTest : public ButtonsTest {
protected:
    // Ten unit buttons, button i unlocking at unlock[i].
    UnitsSelectUI* MakeSelectUI(const std::vector<int>& unlock) {
        engine::GameObject* go = engine::GameObject::Create("UnitsSelect");
        go->SetActive(false);
        auto* ui = go->AddComponent<UnitsSelectUI>();
        locked = static_cast<engine::Sprite*>(engine::Registry::AddBuiltinAsset(std::make_unique<engine::Sprite>()));
        ui->_lockedSprite = locked;
        // A needed level of 0 keeps ButtonSelectCharacter's own lock out of the way, so what the
        // tests see comes from UnitsSelectUI. One button per unlock entry keeps the two lists the
        // same length.
        for (std::size_t i = 0; i < unlock.size(); ++i)
            ui->_unitsButtons.emplace_back(MakeUnitButton(static_cast<int>(i), 0)->gameObject());
        ui->_unitUnlockLevel = unlock;
        go->SetActive(true);
        return ui;
    }
    // Held by the asset registry and replaced by each MakeSelectUI call, so it matches only the
    // last UI built.
    engine::Sprite* locked = nullptr;
};

// Every unlock level is 0 here, so the hiding at level 9 comes from a separate rule for buttons 8
// and 9, which ends at level 10.
TEST_F(UnlockTest, ButtonsEightAndNineStayHiddenUpToLevelNine) {
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        GameModel::SetLevel(level);
        UnitsSelectUI* ui = MakeSelectUI({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Frames(1);
        // The UI of the first pass still exists in the second, so this also checks that the newest
        // one takes over Instance.
        EXPECT_EQ(UnitsSelectUI::Instance.get(), ui);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(ui->_unitsButtons[i]->activeSelf(), level >= 10 || i < 8) << i;
    }
}

// This lock goes further than the one in ButtonSelectCharacter: the Button component is removed
// instead of made non-interactable, the picture is replaced, and the alpha is 0.5 instead of 0.3.
// At level 10, button 1 needs 11 and is locked, while button 0 needs 0 and keeps its Button.
TEST_F(UnlockTest, LockedButtonLosesItsButtonShowsTheLockAndHidesItsPrice) {
    GameModel::SetLevel(10);
    UnitsSelectUI* ui = MakeSelectUI({0, 11, 0, 0, 0, 0, 0, 0, 0, 30});
    Frames(2);
    engine::GameObject* lockedButton = ui->_unitsButtons[1];
    EXPECT_EQ(lockedButton->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(lockedButton->GetComponent<engine::Image>()->sprite.get(), locked);
    EXPECT_EQ(lockedButton->GetComponent<engine::Image>()->color, engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_FALSE(lockedButton->GetComponent<ButtonSelectCharacter>()->_priceText->gameObject()->activeSelf());
    EXPECT_TRUE(ui->_unitsButtons[9]->activeSelf());  // level 10: follows its unlock level, locked but shown
    EXPECT_NE(ui->_unitsButtons[0]->GetComponent<engine::Button>(), nullptr);

    ui->DisableAllSelectUI();  // nothing listed: nothing hidden
    EXPECT_TRUE(ui->_unitsButtons[0]->activeSelf());
}

class OrdersTest : public ButtonsTest {
protected:
    UnitActionsButtons* MakePanel() {
        engine::GameObject* go = engine::GameObject::Create("UnitActions");
        go->SetActive(false);
        auto* p = go->AddComponent<UnitActionsButtons>();
        p->_colorSelected = engine::Color(1.0f, 0.8f, 0.2f, 1.0f);
        p->_colorSelectable = engine::Color::white;
        // The tuples hold addresses of the panel's fields, so assigning through them fills the
        // panel even though the loop copies each tuple.
        for (auto [image, button, circle] : {std::tuple{&p->_imageAttack, &p->_buttonAttack, &p->_circleAttack},
                                             std::tuple{&p->_imageDefense, &p->_buttonDefnse, &p->_circleDefense}}) {
            engine::GameObject* b = Child(go, "Button");
            *image = b->AddComponent<engine::Image>();
            *button = b->AddComponent<engine::Button>();
            *circle = Child(b, "Circle");
        }
        p->_showUnitActionsBackground = Child(go, "Background");
        go->SetActive(true);
        return p;
    }
};

TEST_F(OrdersTest, OrderInForceIsMarkedAndItsButtonSwitchedOff) {
    int attacks = 0;
    // The lambda refers to a local variable and the event is static, so the subscription must be
    // removed before the test returns. Keep to EXPECT in between: a failed ASSERT returns early
    // and would skip the Unsubscribe.
    GameModel::OnPlayerArmyAttack.Subscribe(this, [&] { ++attacks; });
    UnitActionsButtons* p = MakePanel();
    Frames(1);
    EXPECT_TRUE(p->_circleDefense->activeSelf());
    EXPECT_FALSE(p->_circleAttack->activeSelf());
    EXPECT_FALSE(p->_buttonDefnse->enabled());
    EXPECT_TRUE(p->_buttonAttack->enabled());
    EXPECT_FALSE(p->_showUnitActionsBackground->activeSelf());  // no location: no panel background

    p->OnSelectAttack();
    // No frame runs after the press, so the panel must update within OnSelectAttack.
    EXPECT_EQ(GameModel::PlayerUnitAction, UnitAction::Attack);
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(p->_circleAttack->activeSelf());
    EXPECT_FALSE(p->_circleDefense->activeSelf());
    EXPECT_EQ(p->_imageAttack->color, p->_colorSelected);
    EXPECT_EQ(p->_imageDefense->color, p->_colorSelectable);
    EXPECT_FALSE(p->_buttonAttack->enabled());  // a second attack press cannot happen
    EXPECT_TRUE(p->_buttonDefnse->enabled());
    GameModel::OnPlayerArmyAttack.Unsubscribe(this);
}

TEST_F(OrdersTest, BackgroundFollowsTheLocationsUnitActionsFlag) {
    for (bool show : {true, false}) {
        const LocationInfo location("9_9", 0, 0, 0, 0, "Test", 2, show);
        // GameModel keeps only the address of a location that lives for one pass of the loop. It
        // is set before the panel is built, and cleared at the end of the pass, before the address
        // goes stale.
        GameModel::LocationInfo = &location;
        UnitActionsButtons* p = MakePanel();
        Frames(1);
        EXPECT_EQ(p->_showUnitActionsBackground->activeSelf(), show);
        GameModel::LocationInfo = nullptr;
    }
}

}  // namespace
}  // namespace kestrune::test
