#include "battle/flow/NotificationUI.h"
#include "battle/flow/Notifications.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/settings/FPSCounter.h"
#include "tests/view/scenery/SceneryTest.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Time;

constexpr const char* kNoUnitsText = "Please add some units first! :)";

class NotificationTest : public SceneryTest {
protected:
    // The pop-up as the battle scene carries it: the component on an always-active root, the window below
    // it with the message label and an OK button bound to OnButtonOk.
    void BuildPopUp() {
        GameObject* root = GameObject::Create("NotificationUI");
        window = GameObject::Create("Window");
        window->transform()->SetParent(root->transform());
        label = GameObject::Create("Text")->AddComponent<engine::Text>();
        label->transform()->SetParent(window->transform());
        GameObject* okObject = GameObject::Create("Ok");
        okObject->transform()->SetParent(window->transform());
        ok = okObject->AddComponent<engine::Button>();
        TestRefs refs;
        refs.named = {{"root", root}, {"window", window}, {"label", label->gameObject()}};
        SetFields(ok, {{"onClick", Json::array({{{"target", {{"node", "root"}}}, {"method", "OnButtonOk"}}})}}, refs);
        ui = root->AddComponent<NotificationUI>();
        SetFields(ui, {{"_window", {{"node", "window"}}}, {"_text", {{"node", "label"}}}}, refs);
        ui->Awake();  // the fields arrive after AddComponent's Awake; a template has them before
    }

    GameObject* window = nullptr;
    engine::Text* label = nullptr;
    engine::Button* ok = nullptr;
    NotificationUI* ui = nullptr;
};

TEST_F(NotificationTest, PopUpPausesTheGameUntilItsButtonIsPressed) {
    Frames(5);
    engine::SceneManager::LoadScene("Game");  // so that the scene clock differs from the game clock
    Frame();
    BuildPopUp();
    EXPECT_FALSE(window->activeSelf());
    Frames(5);

    Notifications::ShowNotification("Kestrune", kNoUnitsText);
    EXPECT_EQ(log->Count("SHOW NOTIFICATION Kestrune |Please add some units first! :)"), 1);
    EXPECT_EQ(label->text, kNoUnitsText);
    EXPECT_TRUE(ui->IsUIActive());
    EXPECT_EQ(Time::timeScale, 0.0f);
    const float pausedAt = Time::timeSinceLevelLoad;
    Frames(10);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, pausedAt);  // paused frames add no scene time

    ok->Press();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(ui->IsUIActive());
    EXPECT_FLOAT_EQ(NotificationUI::LastNotificationTime, pausedAt);
    EXPECT_LT(NotificationUI::LastNotificationTime, Time::time);
    Frame();
    EXPECT_GT(Time::timeSinceLevelLoad, pausedAt);
}

TEST_F(NotificationTest, ButtonResumesWhateverPausedTheGameBefore) {
    for (float before : {0.0f, 0.5f}) {
        SCOPED_TRACE(before);
        BuildPopUp();
        Time::timeScale = before;
        ui->ShowNotification("Paused already");
        EXPECT_EQ(Time::timeScale, 0.0f);
        ok->Press();
        EXPECT_EQ(Time::timeScale, 1.0f);
        engine::World::Get().Reset();
    }
}

TEST_F(NotificationTest, WithoutAPopUpNothingPauses) {
    Notifications::ShowNotification("Kestrune", kNoUnitsText);
    EXPECT_EQ(log->Count("SHOW NOTIFICATION Kestrune |Please add some units first! :)"), 1);
    EXPECT_TRUE(log->Contains("Notifications: no NotificationUI in the scene"));
    EXPECT_EQ(Time::timeScale, 1.0f);

    // A pop-up whose window is missing must not freeze the game behind nothing either.
    auto* broken = GameObject::Create("Broken")->AddComponent<NotificationUI>();
    Notifications::ShowNotification("Kestrune", kNoUnitsText);
    EXPECT_TRUE(log->Contains("NotificationUI on 'Broken': no window"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(broken->IsUIActive());
}

TEST_F(NotificationTest, PopUpTemplateIsWiredToItsButton) {
    GameObject* popUp = engine::Instantiate(engine::ResourceStore::LoadTemplate("Game/NotificationUI"));
    ASSERT_NE(popUp, nullptr);
    NotificationUI* fromContent = NotificationUI::Instance.get();
    ASSERT_EQ(fromContent, popUp->GetComponent<NotificationUI>());
    EXPECT_FALSE(fromContent->IsUIActive());
    Notifications::ShowNotification("Kestrune", kNoUnitsText);
    EXPECT_EQ(Time::timeScale, 0.0f);
    auto* text = popUp->transform()->Find("Window/Panel/Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, kNoUnitsText);
    popUp->transform()->Find("Window/Panel/Ok")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(fromContent->IsUIActive());
}

TEST_F(NotificationTest, FrameRateLabelSettlesFromTenTimesTheRate) {
    auto* label = GameObject::Create("FPS")->AddComponent<engine::Text>();
    auto* counter = label->gameObject()->AddComponent<FPSCounter>();
    TestRefs refs;
    refs.named["label"] = label->gameObject();
    SetFields(counter, {{"_textFps", {{"node", "label"}}}}, refs);

    // Truncation of a float rate may land one below the exact value.
    auto shown = [&] { return std::stoi(label->text); };
    Frame(1.0f / 60.0f);
    EXPECT_NEAR(shown(), 600, 1);
    Frames(150, 1.0f / 60.0f);
    EXPECT_NEAR(shown(), 60, 1);
    const std::string settled = label->text;

    Time::timeScale = 0.0f;
    Frames(200, 1.0f / 60.0f);
    EXPECT_EQ(label->text, settled);  // held while paused
    EXPECT_LT(counter->smoothedDelta(), 1e-6f);
    Time::timeScale = 1.0f;
    Frame(1.0f / 60.0f);
    EXPECT_NEAR(shown(), 600, 1);  // the smoothing starts over from nearly nothing

    Time::timeScale = 1e-5f;  // a frame of almost no time must not overflow the count
    Frames(200, 1.0f / 60.0f);
    EXPECT_EQ(label->text, std::to_string(FPSCounter::kMaxShown));
}

}  // namespace
}  // namespace kestrune::testing
