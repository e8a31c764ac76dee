// The quit dialog, the more-games button, the review prompt and the outro scenes.
#include "MapFixture.h"
#include "engine/services/ReviewPrompt.h"
#include "meta/campaign/OutroScene.h"
#include "meta/services/GameQuitDialog.h"
#include "meta/services/Review.h"

namespace kestrune::testing {
namespace {

using DialogsTest = MapTest;

TEST_F(DialogsTest, TheBackKeyAsksBeforeQuittingAndOkQuits) {
    // No answer is scripted for the first question, and the dialog then counts as cancelled.
    auto* quit = GameObject::Create("QuitDialog")->AddComponent<GameQuitDialog>();
    Frame();
    engine::InputState::KeyDown("escape");
    Frame();
    // An assertion, since the lines below read the first entry.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Quorlan");
    EXPECT_EQ(dialogs->shown[0].message, "Quit?");
    EXPECT_EQ(dialogs->shown[0].positive, "Ok");
    EXPECT_EQ(dialogs->shown[0].negative, "Cancel");
    EXPECT_FALSE(engine::Application::quitRequested()) << "Cancel keeps the game";
    EXPECT_FALSE(quit->quitConfirmed);

    // The key is released and a frame passes, so that the next KeyDown counts as a new press.
    engine::InputState::KeyUp("escape");
    Frame();
    // The scripted answer true stands for the positive button.
    dialogs->answers = {true};
    engine::InputState::KeyDown("escape");
    Frame();
    EXPECT_EQ(dialogs->shown.size(), 2u) << "asked again";
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(quit->quitConfirmed);

    // Clears the earlier request to quit, so the last check can only pass through a new one.
    // quitConfirmed stays set, and that is why no third dialog appears.
    engine::Application::ResetQuit();
    engine::InputState::KeyUp("escape");
    Frame();
    engine::InputState::KeyDown("escape");
    Frame();
    EXPECT_EQ(dialogs->shown.size(), 2u) << "once confirmed the back key quits at once";
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(DialogsTest, TheMoreGamesButtonShowsFromTheFourthSetUpAndLevelFive) {
    struct Case {
        int level;
        bool shown;
    };
    // Both conditions must hold. The first three rows have the level but too few set-ups, the
    // fourth has the set-ups but only level 4, and the fifth is the first to meet both.
    const Case cases[] = {{5, false}, {5, false}, {5, false}, {4, false}, {5, true}, {9, true}};
    std::set<int> drawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(MoreAppsButton::_levelLoadCounter + 1);
        // The world is emptied for each row, while the static _levelLoadCounter keeps counting
        // across the resets.
        engine::World::Get().Reset();
        GameModel::SetLevel(c.level);
        Load("Map");
        GameObject* button = Node("MapUI/TopBar/MoreApps");
        EXPECT_EQ(button->activeSelf(), c.shown);
        MoreAppsButton* more = MoreAppsButton::Instance.get();
        ASSERT_NE(more, nullptr) << "published either way";
        if (!c.shown) continue;
        // _sprites and _urls are parallel lists: currentIndex picks the picture here and the
        // address below, so an entry added to one needs its partner at the same place in the
        // other.
        EXPECT_EQ(Node("MapUI/TopBar/MoreApps/Picture")->GetComponent<engine::Image>()->sprite.get(),
                  more->_sprites[static_cast<std::size_t>(more->currentIndex)].get());
        drawn.insert(more->currentIndex);
        browser->opened.clear();
        Press(button);
        const std::string& url = more->_urls[static_cast<std::size_t>(more->currentIndex)];
        EXPECT_EQ(browser->opened, std::vector<std::string>{url});
        EXPECT_EQ(log->Count("LOG EVENT: OPEN MOREAPPS " + url), 1);
    }
    // Makes sure that the table had at least one row in which the button was shown and pressed.
    EXPECT_FALSE(drawn.empty());
}

TEST_F(DialogsTest, TheReviewPromptIsRegisteredWithItsValuesJustAfterSetUp) {
    auto* prompt = new services::ScriptedReviewPrompt();
    // Ownership passes to ReviewPrompt; the raw pointer is kept only to read the recorded
    // requests.
    services::ReviewPrompt::Install(std::unique_ptr<services::ReviewPrompt>(prompt));
    GameObject::Create("Review")->AddComponent<Review>();
    // A step of zero sets the component up without any time passing, so the request must still be
    // pending. The two steps of 0.02 s then go past the 0.01 s delay, and a single request after
    // both shows that it is not repeated.
    Frame(0.0f);
    EXPECT_TRUE(prompt->requests.empty()) << "0.01 s after set-up";
    Frame(0.02f);
    Frame(0.02f);
    ASSERT_EQ(prompt->requests.size(), 1u);
    const services::ReviewRequest& r = prompt->requests[0];
    EXPECT_EQ(r.launchesUntilPrompt, 2);
    EXPECT_FLOAT_EQ(r.hoursUntilFirstPrompt, 1.0f);
    EXPECT_FLOAT_EQ(r.hoursBetweenPrompts, 1.0f);
    EXPECT_EQ(r.title, "Enjoying Kestrune?");
    EXPECT_EQ(r.message, services::Localization::Current().Text("REVIEW_TEXT_GOOGLE"));
    EXPECT_FALSE(r.alternativeStore);
}

// ---- outro ----

class OutroTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The loader records the name and reports success without loading anything, so the test's
        // own objects stay in place when the outro asks for the next scene.
        engine::SceneManager::SetLoader([this](const std::string& name) {
            loads.push_back(name);
            return true;
        });
    }
    std::vector<std::string> loads;
};

TEST_F(OutroTest, TheFadeShowsAtItsTimeAndTheNextSceneLoadsAtItsOwn) {
    struct Case {
        float fadeAt, nextAt;
        bool fadeSeen;
    };
    // In the second case the fade is due at 8 s but the next scene at 7 s, so the loop ends before
    // the fade can show.
    for (const Case& c : {Case{2.5f, 7.0f, true}, Case{8.0f, 7.0f, false}}) {
        SCOPED_TRACE(c.fadeAt);
        engine::World::Get().Reset();
        loads.clear();
        engine::Ref<GameObject> fade = GameObject::Create("Fade");
        auto* outro = GameObject::Create("Outro")->AddComponent<OutroScene>();
        outro->_fade = fade.get();
        outro->_startFadeTime = c.fadeAt;
        outro->_startNextSceneTime = c.nextAt;
        Frame(0.0f);
        // The test does not hide the fade itself, so this checks that the outro does so when it
        // starts.
        EXPECT_FALSE(fade->activeSelf());
        bool seen = false;
        float shownAt = -1.0f;
        // Stops on the frame that asks for the next scene, or after ten seconds if none does.
        for (float t = 0.0f; loads.empty() && t < 10.0f; t += 0.05f) {
            Frame(0.05f);
            // The test on shownAt keeps the time of the first frame on which the fade was active;
            // later frames do not overwrite it.
            if (fade && fade->activeSelf() && shownAt < 0.0f) shownAt = engine::Time::timeSinceLevelLoad, seen = true;
        }
        EXPECT_EQ(seen, c.fadeSeen);
        if (c.fadeSeen) {
            EXPECT_NEAR(shownAt, c.fadeAt, 0.06f);
        }
        EXPECT_EQ(loads, std::vector<std::string>{"Outro1"});
        // The loop stopped on the loading frame, so the clock still shows the load time. The
        // tolerance of 0.06 is slightly more than one step of 0.05, and both cases expect 7 s,
        // which relies on the reset restarting the clock.
        EXPECT_NEAR(engine::Time::time, c.nextAt, 0.06f);
    }
}

}  // namespace
}  // namespace kestrune::testing
