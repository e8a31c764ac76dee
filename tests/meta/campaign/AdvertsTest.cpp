// Interstitial adverts with scripted networks: the every-fourth-request rule, the order of preference,
// the level limit on initialisation and the log lines.
#include "MapFixture.h"
#include "engine/services/ServicesConfig.h"

namespace kestrune::testing {
namespace {

// The fixture's scripted networks report whatever readiness a test gives them and record what is
// asked of them in shows, loads and initialized. The tests compare those records with the static
// state of InterstitialIntegration, which carries on from one set-up to the next.
class AdvertsTest : public MapTest {
protected:
    // One set-up of an advert controller (a scene that carries it starting).
    void SetUpOnce() {
        // The first frame lets the component start and the second lets its destruction take
        // effect, so consecutive calls act like separate scenes, each with its own component.
        GameObject* go = GameObject::Create("Adverts");
        go->AddComponent<InterstitialIntegration>();
        Frame();
        engine::Destroy(go);
        Frame();
    }
    // All three flags are written on every call, so no readiness is left over from an earlier
    // case.
    void Ready(bool adService, bool appLovin, bool chartboost) {
        Network(InterstitialIntegration::kAdService)->ready = adService;
        Network(InterstitialIntegration::kAppLovin)->ready = appLovin;
        Network(InterstitialIntegration::kChartboost)->ready = chartboost;
    }
    // The sum runs over all networks, so an advert from the wrong one is counted too.
    int Shows() {
        int n = 0;
        for (auto* net : networks) n += static_cast<int>(net->shows.size());
        return n;
    }
};

TEST_F(AdvertsTest, OnlyEveryFourthRequestAttemptsAShow) {
    // With one network ready, every attempt can end in a show, so attempts and shows can be
    // compared directly.
    Ready(false, true, false);
    std::vector<bool> attempted;
    for (int request = 1; request <= 8; ++request) {
        // The flag has to be raised before each set-up, because the set-up before it cleared it
        // and a set-up without it adds no request.
        InterstitialIntegration::AllowShowInterstitial = true;
        SetUpOnce();
        attempted.push_back(InterstitialIntegration::ShowingInterstitial);
        EXPECT_FALSE(InterstitialIntegration::AllowShowInterstitial) << "the set-up clears it";
    }
    EXPECT_EQ(attempted, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    // Requests 4 and 8 attempt a show, which leaves 8 - 2 = 6 refusals and two shows.
    EXPECT_EQ(log->Count("ADS Don't display Interstitial"), 6);
    EXPECT_EQ(Shows(), 2);
}

TEST_F(AdvertsTest, TheFirstReadyNetworkShowsInTheOrderAdServiceAppLovinChartboost) {
    struct Case {
        bool adService, appLovin, chartboost;
        const char* shows;  // network name, or "" for none
        const char* line;
    };
    // Each row takes away the network that won the row before, so the next in order must step in.
    // A null line means that no log line is checked for that row.
    const Case cases[] = {
        {true, true, true, InterstitialIntegration::kAdService, nullptr},
        {false, true, true, InterstitialIntegration::kAppLovin, "ADS Show Ostrevin GooglePlay Applovin ad!"},
        {false, false, true, InterstitialIntegration::kChartboost, "ADS Show Ostrevin GooglePlay ChartboostAndroid!"},
        {false, false, false, "", nullptr},
    };
    // AllowShowInterstitial is not raised here, so this set-up adds no request and the four calls
    // in each row make up the whole count.
    SetUpOnce();  // initialised: the log lines name the store
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("shows ") + c.shows);
        for (auto* n : networks) n->shows.clear();
        log->Clear();
        Ready(c.adService, c.appLovin, c.chartboost);
        // These three calls are refused and bring the count to three; the call after the loop is
        // the fourth and makes the attempt.
        for (int i = 0; i < 3; ++i) InterstitialIntegration::ShowInterstial();
        InterstitialIntegration::ShowInterstial();
        // An empty name has the terminating zero as its first character, so *c.shows is false and
        // no show is expected.
        EXPECT_EQ(Shows(), *c.shows ? 1 : 0) << "one advert at most";
        if (*c.shows) {
            EXPECT_EQ(Network(c.shows)->shows.size(), 1u);
        }
        if (c.line) {
            EXPECT_EQ(log->Count(c.line), 1);
        }
        // One line for four calls: the refused requests must not log it.
        EXPECT_EQ(log->Count("ADS ShowInterstialGameOverSurvival"), 1);
        // The readiness of all three networks is logged even when the first one wins, as in the
        // first row.
        EXPECT_EQ(log->Count(std::string("ADS hasCachedChartboost = ") + (c.chartboost ? "True" : "False")), 1);
        EXPECT_EQ(log->Count(std::string("ADS hasCachedApplovin = ") + (c.appLovin ? "True" : "False")), 1);
        EXPECT_EQ(log->Count(std::string("ADS hasCachedAdService = ") + (c.adService ? "True" : "False")), 1);
        // This also holds when no network was ready, and the next row needs it for its own four
        // calls to reach the limit exactly once.
        EXPECT_EQ(InterstitialIntegration::showRequestCount(), 0) << "the count starts again whatever showed";
    }
}

TEST_F(AdvertsTest, AboveLevelSeventyNothingIsInitialisedAndTheRequestWaits) {
    // 71 is the first level above the limit, and 70, used further down, is the last one allowed.
    GameModel::SetLevel(71);
    InterstitialIntegration::AllowShowInterstitial = true;
    SetUpOnce();
    SetUpOnce();
    EXPECT_FALSE(InterstitialIntegration::initialized());
    for (auto* n : networks) {
        EXPECT_FALSE(n->initialized);
        EXPECT_TRUE(n->loads.empty());
    }
    EXPECT_TRUE(InterstitialIntegration::AllowShowInterstitial);
    EXPECT_FALSE(log->Contains("ADS inited"));

    GameModel::SetLevel(70);
    SetUpOnce();
    EXPECT_TRUE(InterstitialIntegration::initialized());
    EXPECT_EQ(log->Count("ADS inited Ostrevin GooglePlay"), 1);
    // The flag left raised by the two set-ups at level 71 is used now. The count is 1 and not 3,
    // since those set-ups added nothing.
    EXPECT_EQ(InterstitialIntegration::showRequestCount(), 1);
    GameModel::SetLevel(90);
    SetUpOnce();
    // One load comes from the set-up at level 70 and one from the set-up at level 90.
    EXPECT_EQ(Network(InterstitialIntegration::kChartboost)->loads.size(), 2u) << "once initialised, any level";
}

TEST_F(AdvertsTest, TheNetworksGetTheConfiguredIdsAndASetUpWithoutLeaveMakesNoRequest) {
    SetUpOnce();
    EXPECT_EQ(InterstitialIntegration::showRequestCount(), 0);
    EXPECT_EQ(log->Count("ADS ReturnedFromGame = False"), 1);
    const auto& chartboost = *Network(InterstitialIntegration::kChartboost)->initialized;
    EXPECT_EQ(chartboost.at("appId"), services::ServicesConfig::String("adverts/ids/chartboostAppId"));
    EXPECT_EQ(chartboost.at("appSignature"), services::ServicesConfig::String("adverts/ids/chartboostAppSignature"));
    EXPECT_EQ(Network(InterstitialIntegration::kAppLovin)->initialized->at("sdkKey"),
              services::ServicesConfig::String("adverts/ids/appLovinSdkKey"));
    EXPECT_EQ(Network(InterstitialIntegration::kAdService)->initialized->at("testMode"), "false");
    EXPECT_EQ(Network(InterstitialIntegration::kChartboost)->loads, std::vector<std::string>{"Default"});
    EXPECT_FALSE(log->Contains("does not have the form")) << "the content's ids have their networks' forms";
}

TEST_F(AdvertsTest, IdsOfTheWrongFormAreNamed) {
    struct Case {
        const char* name;
        std::string value;
        bool ok;
    };
    // The rows for one name differ in a single respect where they can: six digits against seven, a
    // letter among the digits, capitals against small letters, 39 characters against 40. Both
    // appLovinSdkKey values have 86 characters, so it is not the length that rejects the second.
    // An unknown name is refused whatever its value.
    const Case cases[] = {
        {"adServiceGameId", "3517429", true},
        {"adServiceGameId", "351742", false},
        {"adServiceGameId", "35174x9", false},
        {"chartboostAppId", std::string(24, 'a'), true},
        {"chartboostAppId", std::string(24, 'A'), false},
        {"chartboostAppSignature", std::string(40, '7'), true},
        {"chartboostAppSignature", std::string(39, '7'), false},
        {"appLovinSdkKey", std::string(86, '-'), true},
        {"appLovinSdkKey", std::string(85, 'k') + "_", false},
        {"nonsense", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterstitialIntegration::IdHasItsForm(c.name, c.value), c.ok) << c.name << " " << c.value;
    // The value must be in place before the set-up, which is when the form is checked and the
    // message logged.
    services::ServicesConfig::Set({{"adverts", {{"ids", {{"adServiceGameId", "12"}}}}}});
    SetUpOnce();
    EXPECT_TRUE(log->Contains("ADS the configured adServiceGameId \"12\" does not have the form its network gives it"));
}

TEST_F(AdvertsTest, TheHouseAdvertOfTheContentShowsOverTheSceneAndClosesWithItsButton) {
    services::AdNetworks::Reset();  // the content's own configuration: house adverts
    for (int i = 0; i < 4; ++i) {
        InterstitialIntegration::AllowShowInterstitial = true;
        SetUpOnce();
    }
    // The fourth set-up made the attempt and then destroyed its component, so the panel has to
    // outlive the object that asked for it.
    GameObject* panel = Node("HouseInterstitial0");
    ASSERT_NE(panel, nullptr) << "the ad service's house panel";
    Frame();
    Press(Node("HouseInterstitial0/Panel/Close"));
    Frame();
    EXPECT_EQ(Node("HouseInterstitial0"), nullptr);
}

}  // namespace
}  // namespace kestrune::testing
