// The map's privacy consent in the real content: the dialog and its tick box, the opt-out handed to the
// analytics flag and the two networks that take consent, the banner and the policy view's links.
#include "MapFixture.h"
#include "engine/services/ServicesConfig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "meta/services/PrivacyPolicy.h"

namespace kestrune::testing {
namespace {

// Accept and AcceptAlpha dereference what they find by path, so the map must be loaded before they
// are called.
class PrivacyTest : public MapTest {
protected:
    static PrivacyPolicy* Policy() { return PrivacyPolicy::Instance.get(); }
    static GameObject* Dialog() { return Node("PrivacyPolicy/ConsentDialog"); }
    static engine::Button* Accept() {
        return Node("PrivacyPolicy/ConsentDialog/Panel/AcceptButton")->GetComponent<engine::Button>();
    }
    static float AcceptAlpha() {
        return Node("PrivacyPolicy/ConsentDialog/Panel/AcceptButton")->GetComponent<engine::CanvasGroup>()->alpha;
    }
    // Consent is kept in three places that have to agree, with the analytics flag holding the
    // opposite of the two networks' value. The ad service's flag stays false for both answers.
    void ExpectConsent(bool given) {
        EXPECT_EQ(services::Analytics::limitUserTracking(), !given);
        EXPECT_EQ(Network(InterstitialIntegration::kChartboost)->consent, given);
        EXPECT_EQ(Network(InterstitialIntegration::kAppLovin)->consent, given);
        EXPECT_FALSE(Network(InterstitialIntegration::kAdService)->consent) << "the ad service takes no consent";
    }
};

TEST_F(PrivacyTest, AFreshInstallationGivesConsentThenAsksUntilTheBoxIsTickedAndAccepted) {
    // Set to the opposite of the expected result, so that the check after Load shows that loading
    // itself gives consent, before the player has answered.
    services::Analytics::SetLimitUserTracking(true);
    Load("Map");
    ExpectConsent(true);
    // Load has run one frame already: this makes about 0.17 s in all, short of the 0.2 s delay,
    // and the next 0.1 s pass it at about 0.27 s.
    Run(0.15f);
    EXPECT_FALSE(Dialog()->activeSelf()) << "0.2 s after set-up, not before";
    Run(0.1f);
    ASSERT_TRUE(Dialog()->activeSelf());
    EXPECT_FALSE(Accept()->interactable);
    EXPECT_FLOAT_EQ(AcceptAlpha(), 0.3f);
    EXPECT_TRUE(Shown("PrivacyPolicy/ConsentDialog/Panel/HintA"));
    EXPECT_FALSE(Shown("PrivacyPolicy/ConsentDialog/Panel/HintB"));

    Node("PrivacyPolicy/ConsentDialog/Panel/PolicyToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Accept()->interactable);
    EXPECT_FLOAT_EQ(AcceptAlpha(), 1.0f);
    EXPECT_FALSE(Shown("PrivacyPolicy/ConsentDialog/Panel/HintA"));
    EXPECT_TRUE(Shown("PrivacyPolicy/ConsentDialog/Panel/HintB"));
    Accept()->Press();
    EXPECT_FALSE(Dialog()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicy::kAgreedStartPolicyKey), 1);
    EXPECT_EQ(log->Count("LOG EVENT: OnClickAcceptStartPolicy"), 1);

    // The stored key outlives the world, and the 0.5 s run below is well past the delay after
    // which the dialog would open.
    engine::World::Get().Reset();
    Load("Map");
    Run(0.5f);
    EXPECT_FALSE(Dialog()->activeSelf()) << "asked once only";
}

TEST_F(PrivacyTest, TheOptOutIsStoredAndRefusesConsentAtOnceAndAtTheNextSetUp) {
    Load("Map");
    Press(Node("PrivacyPolicy/Banner/PolicyButton"));
    EXPECT_TRUE(Shown("PrivacyPolicy/PolicyView"));
    EXPECT_FALSE(Shown("PrivacyPolicy/Banner"));
    EXPECT_EQ(log->Count("LOG EVENT: ActivatePolicyGUI"), 1);
    auto* optOut = Node("PrivacyPolicy/PolicyView/Panel/OptOut")->GetComponent<engine::Toggle>();
    // No frame is run between the toggle and the checks: the change stores the key and passes
    // consent on straight away.
    optOut->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicy::kOptOutKey), 1);
    ExpectConsent(false);
    optOut->SetIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicy::kOptOutKey), 0);
    ExpectConsent(true);

    optOut->SetIsOn(true);
    engine::World::Get().Reset();
    // Clears the flag left by the toggle, so that its value after Load comes from the stored key.
    services::Analytics::Reset();
    Load("Map");
    ExpectConsent(false);
    EXPECT_TRUE(Node("PrivacyPolicy/PolicyView/Panel/OptOut")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(PrivacyTest, TheBannerShowsUpToLevelThreeAndGoesWhenAnOpenLocationIsPressed) {
    for (int level : {0, 3, 4, 12}) {
        SCOPED_TRACE(level);
        engine::World::Get().Reset();
        GameModel::SetLevel(level);
        Load("Map");
        // No stars are stored, so the map shows zone 0 for all four levels: the banner goes by the
        // stored level, with 3 the last that shows it, and not by the zone on screen.
        EXPECT_EQ(Shown("PrivacyPolicy/Banner"), level <= 3);
    }
    engine::World::Get().Reset();
    GameModel::SetLevel(0);
    Load("Map");
    Press(Location(0));
    EXPECT_FALSE(Shown("PrivacyPolicy/Banner"));
    // Closing the policy view brings the banner back even though the view was not open.
    Policy()->ClosePolicyGUI();
    EXPECT_TRUE(Shown("PrivacyPolicy/Banner"));
}

TEST_F(PrivacyTest, OptOutAndQuitQuitsWithoutChangingAStoredValue) {
    Load("Map");
    Policy()->ActivatePolicyGUI();
    // The default of -1 tells a missing key from a stored 0, so the comparison below also catches
    // a key that was newly written.
    const int agreed = engine::PlayerPrefs::GetInt(PrivacyPolicy::kAgreedStartPolicyKey, -1);
    Press(Node("PrivacyPolicy/PolicyView/Panel/OptOutQuit"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(log->Count("LOG EVENT: OnButtonOptOutQuit"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicy::kAgreedStartPolicyKey, -1), agreed);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrivacyPolicy::kOptOutKey));
}

TEST_F(PrivacyTest, TheSevenLinksOpenTheirConfiguredPages) {
    Load("Map");
    Policy()->ActivatePolicyGUI();
    EXPECT_FALSE(Shown("PrivacyPolicy/PolicyView/Panel/PolicyLinks"));
    // The links and the main text take turns in the panel: Partners swaps one for the other and
    // Back reverses it.
    Press(Node("PrivacyPolicy/PolicyView/Panel/MainText/Partners"));
    EXPECT_TRUE(Shown("PrivacyPolicy/PolicyView/Panel/PolicyLinks"));
    EXPECT_FALSE(Shown("PrivacyPolicy/PolicyView/Panel/MainText"));
    for (int k = 0; k < 7; ++k) Press(Node("PrivacyPolicy/PolicyView/Panel/PolicyLinks/Link" + std::to_string(k)));
    const std::vector<std::string> expected = {services::ServicesConfig::String("links/privacyPolicy"),
                                               services::ServicesConfig::String("links/adServicePrivacyPolicy"),
                                               services::ServicesConfig::String("links/appLovinPrivacyPolicy"),
                                               services::ServicesConfig::String("links/chartboostPrivacyPolicy"),
                                               services::ServicesConfig::String("links/googlePrivacyPolicy"),
                                               services::ServicesConfig::String("links/vunglePrivacyPolicy"),
                                               services::ServicesConfig::String("links/flurryOptOut")};
    // Comparing the whole list fixes the order, one page per link, and shows that nothing else was
    // opened.
    EXPECT_EQ(browser->opened, expected);
    // The expected values are read from the configuration too, so their form is checked separately
    // from the match.
    for (const std::string& url : expected) EXPECT_TRUE(services::Browser::IsWebAddress(url)) << url;
    Press(Node("PrivacyPolicy/PolicyView/Panel/PolicyLinks/Back"));
    EXPECT_TRUE(Shown("PrivacyPolicy/PolicyView/Panel/MainText"));
}

}  // namespace
}  // namespace kestrune::testing
