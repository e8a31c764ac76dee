/*
 * Checks which object a mouse press, a touch or a scripted click reaches, and which events follow.
 * Input is queued in InputState, a Frame lets the event system find the topmost graphic that
 * blocks the pointer, and the event goes to that object or to a handler above it in the tree. Most
 * tests aim at one button and count its clicks, while PointerLog records the raw sequence of
 * pointer events.
 */
#include <vector>

#include "UITestFixture.h"
#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace kestrune_test {
namespace {

// Records the pointer events it gets, like an on-screen "hold to move" camera button.
class PointerLog : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    bool held = false;
    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(const PointerEventData&) override {
        events.push_back("down");
        held = true;
    }
    void OnPointerUp(const PointerEventData&) override {
        events.push_back("up");
        held = false;
    }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // Covers x 100 to 300 and y 100 to 180, so the point (150, 120) used throughout lies on it
        // and (50, 50) does not.
        button = MakeButton("Play", canvas, {100, 100, 200, 80});
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, ClickOnAButtonFiresItOnce) {
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 1);
    // A frame with no new input must not repeat the click.
    Frame();
    EXPECT_EQ(clicks, 1);
    ClickAt(50, 50);  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressAndReleaseInDifferentFramesClickOnlyWhenReleasedOverTheButton) {
    InputState::MoveMouse(150, 120);
    InputState::MouseDown(0);
    Frame();
    // Pressing alone marks the button as pressed and selects it; the click waits for the release.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject());
    InputState::MouseUp(0);
    Frame();
    EXPECT_EQ(clicks, 1);

    InputState::MouseDown(0);
    Frame();
    // The move and the release fall in the same frame, so the release has to be judged at the new
    // position, not where the press began. The pressed state ends even though no click comes.
    InputState::MoveMouse(600, 600);  // dragged off before letting go
    InputState::MouseUp(0);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, APanelOnTopBlocksTheButton) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0, 400, 400});  // a later sibling: on top
    panel->AddComponent<Image>();
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 0);

    // The panel keeps its image and its place on top, but the group takes it out of the hit test,
    // so the same click now reaches the button.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatDoesNotBlock) {
    // Four covers lie over the button, each excluded for a different reason. If just one of them
    // blocked, the count would stay at 0.
    GameObject* label = MakeBox("Label", canvas, {0, 0, 400, 400});
    label->AddComponent<Text>()->text = "Gold: 10";  // text lets clicks through by default
    GameObject* hidden = MakeBox("Hidden", canvas, {0, 0, 400, 400});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* disabled = MakeBox("Disabled", canvas, {0, 0, 400, 400});
    disabled->AddComponent<Image>()->SetEnabled(false);
    GameObject* decor = MakeBox("Decor", canvas, {0, 0, 400, 400});
    decor->AddComponent<Image>()->raycastTarget = false;

    ClickAt(150, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject* front = MakeCanvas("Front", 5);
    MakeBox("Cover", front, {0, 0, 400, 400})->AddComponent<Image>();
    // Switching the canvas off and on makes it the latest to be enabled, so an order based on that
    // would wrongly put it in front.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    canvas->GetComponent<Canvas>()->SetEnabled(true);  // enabled after Front, still below it
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 0);

    // No canvas is enabled again after this change, so the order must be taken from the current
    // value at the next click.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonsDoNotFireButStillBlock) {
    GameObject* behind = MakeBox("Field", canvas, {0, 0, 400, 400});
    behind->AddComponent<Image>();
    // New siblings go on top, so the field is moved to the bottom. It would record events if the
    // disabled button let the pointer through.
    behind->transform()->SetAsFirstSibling();  // under the button
    auto* log = behind->AddComponent<PointerLog>();

    button->interactable = false;
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);

    button->interactable = true;
    // The button's own flag is on again, but a group on a parent is enough to stop it.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsTheMouseAndTouches) {
    EventSystem* es = EventSystem::current();
    InputState::MoveMouse(150, 120);
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    InputState::MoveMouse(900, 500);
    Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject());

    InputState::TouchBegin(3, 120, 150);
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    // The overload with an id asks about one finger, so a finger that never touched is over
    // nothing.
    EXPECT_FALSE(es->IsPointerOverGameObject(4));  // no such finger
    button->gameObject()->SetActive(false);
    // No frame runs after the button is hidden, so the answer must take its current state into
    // account and not just the last hit.
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, PointerHandlersGetEnterDownUpClickExitInOrder) {
    GameObject* pad = MakeBox("CamLeft", canvas, {500, 100, 100, 100});
    pad->AddComponent<Image>();
    auto* log = pad->AddComponent<PointerLog>();

    InputState::MoveMouse(550, 150);
    InputState::MouseDown(0);
    Frame();
    EXPECT_TRUE(log->held);
    // A held press must not send a second "down"; the list compared at the end has only one.
    Frame();
    EXPECT_TRUE(log->held);  // still held on a frame with no new events
    InputState::MouseUp(0);
    Frame();
    // Leaving the pad is what sends "exit", so it comes after "click", which was sent on release.
    InputState::MoveMouse(10, 10);
    Frame();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, EventsBubbleFromAChildGraphicToItsHandler) {
    // The offset is from the button's corner at (100, 100), so the icon covers 110 to 130 on both
    // axes and the click at (115, 115) hits it first.
    GameObject* icon = MakeBox("Icon", button->gameObject(), {10, 10, 20, 20});
    icon->AddComponent<Image>();
    ClickAt(115, 115);  // on the icon, which has no handler of its own
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TouchTapClicksAndCancelledTouchDoesNot) {
    InputState::TouchBegin(0, 150, 120);
    Frame();
    InputState::TouchEnd(0, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 1);

    InputState::TouchBegin(1, 150, 120);
    Frame();
    // A cancelled touch ends the press without a click, so the count stays at 1 and the button
    // does not stay pressed.
    InputState::TouchCancel(1);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, ScriptedClickByNameGoesThroughTheHitTest) {
    // The entry is due at time 0, so the first frame plays it.
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t": 0, "click": "Play"})", "clicks.jsonl"));
    Frame();
    EXPECT_EQ(clicks, 1);

    GameObject* panel = MakeBox("Panel", canvas, {0, 0, 400, 400});
    panel->AddComponent<Image>();
    // True means that the object was found, not that it got the click. The pointer goes to the
    // button's position, where the panel takes the hit.
    EXPECT_TRUE(EventSystem::current()->Click("Play"));
    Frame();
    EXPECT_EQ(clicks, 1);  // the panel covers it

    EXPECT_TRUE(EventSystem::current()->Click("Canvas/Panel"));  // a path works too
    button->gameObject()->SetActive(false);
    // An inactive object does not count as found, so the call fails at once and no frame is
    // needed.
    EXPECT_FALSE(EventSystem::current()->Click("Play"));
}

TEST_F(EventSystemTest, ScriptedClickOnAMissingObjectIsLogged) {
    LogCapture log;
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t": 0, "click": "Nope"})", "clicks.jsonl"));
    // The name is looked up when the entry is played, so loading the script succeeds and the
    // message comes only with this frame.
    Frame();
    EXPECT_TRUE(log.Contains("no UI object named 'Nope'"));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace kestrune_test
