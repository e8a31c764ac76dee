// The platform services: texts by key, the browser, alerts, the review prompt, the analytics flag and
// the advert networks with their configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "engine/services/Browser.h"
#include "engine/services/Dialogs.h"
#include "engine/services/HouseInterstitial.h"
#include "engine/services/Localization.h"
#include "engine/services/Module.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesConfig.h"

namespace engine::services {
namespace {

namespace fs = std::filesystem;

// The services, the world, the preferences and the content root are shared by the whole process,
// so this fixture sets them to a known state before a test and clears them after it. Tests put
// their content files under the scratch folder before first using the service that reads them.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterServicesModule();
        World::Get().Reset();
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        // The process id in the name keeps test processes that run at the same time from deleting
        // each other's files in TearDown.
        scratch = fs::temp_directory_path() / ("kestrune_services_" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        ResourceStore::SetRoot(scratch.string());
        ResetServices();
    }
    void TearDown() override {
        ResetServices();
        World::Get().Reset();
        ResourceStore::Clear();
        PlayerPrefs::Close();
        // The folder goes last, once the services and the store that were pointed at it have been
        // reset.
        fs::remove_all(scratch);
    }
    // Takes a path relative to the content root. The parent folders are made first because
    // ofstream does not create them, and the temporary stream closes at the end of its statement,
    // so the text is on disk when the next line of a test reads it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((scratch / path).parent_path());
        std::ofstream(scratch / path) << text;
    }

    fs::path scratch;
    // gtest builds a new fixture for each test, so lines captured in one test cannot satisfy a
    // check in another.
    LogCapture log;
};

// ---- localisation ----

TEST_F(Services, TheLanguageOfALocaleIsItsFirstPartInCapitals) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The code ends at the first "_", "-", "." or "@": "pt-BR" gives "pt" and then "PT",
    // "sr@latin" gives "SR". "C", "POSIX" and an empty locale name no language and fall back to
    // "EN".
    for (const Case& c : {Case{"fr_FR.UTF-8", "FR"}, Case{"de", "DE"}, Case{"en_GB", "EN"}, Case{"C", "EN"},
                          Case{"POSIX", "EN"}, Case{"", "EN"}, Case{"pt-BR", "PT"}, Case{"sr@latin", "SR"}})
        EXPECT_EQ(TableLocalization::LanguageOfLocale(c.locale), c.code) << c.locale;
}

TEST_F(Services, StartsInTheSystemLanguageWhenItHasTextsAndInEnglishOtherwise) {
    const std::map<std::string, TableLocalization::Table> tables{{"EN", {{"HI", "Hello"}}}, {"FR", {{"HI", "Salut"}}}};
    EXPECT_EQ(TableLocalization(tables, "FR").CurrentLanguage(), "FR");
    // There is no DE table, so the constructor falls back to EN and logs the language it could not
    // serve.
    TableLocalization german(tables, "DE");
    EXPECT_EQ(german.CurrentLanguage(), "EN");
    EXPECT_EQ(german.Text("HI"), "Hello");
    EXPECT_TRUE(log.Contains("no texts for the system language \"DE\""));
}

TEST_F(Services, SwitchesOnlyToALanguageWithTexts) {
    TableLocalization l({{"EN", {{"HI", "Hello"}}}, {"FR", {{"HI", "Salut"}}}}, "EN");
    EXPECT_TRUE(l.SetLanguage("FR"));
    EXPECT_EQ(l.Text("HI"), "Salut");
    // A refused switch returns false and leaves the language as it was, so the texts stay French.
    EXPECT_FALSE(l.SetLanguage("XX"));
    EXPECT_EQ(l.CurrentLanguage(), "FR");
    EXPECT_TRUE(log.Contains("there are no texts for the language \"XX\""));
}

TEST_F(Services, AMissingKeyIsLoggedOnceAndReadsAsTheKey) {
    TableLocalization l({{"EN", {}}}, "EN");
    EXPECT_EQ(l.Text("NOPE"), "NOPE");
    EXPECT_EQ(l.Text("NOPE"), "NOPE");
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Contains would not do here, since
    // it would pass just as well if both lookups had logged.
    for (const std::string& line : log.lines()) lines += line.find("no text for \"NOPE\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Services, TheDefaultReadsTheContentFoldersTextsAndSkipsWhatIsNotAText) {
    // File names give the language codes. The number under "N" spoils one entry only, while the
    // array in XX.json spoils its whole table.
    Write("texts/EN.json", R"({"GET": "Get", "N": 3})");
    Write("texts/FR.json", R"({"GET": "Obtenez"})");
    Write("texts/XX.json", "[1, 2]");
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // This first use reads the folder and picks the language, so it has to happen while LC_ALL is
    // set. The variable is removed straight after, so that later tests do not start in French.
    Localization& l = Localization::Current();
    ::unsetenv("LC_ALL");
    EXPECT_EQ(l.CurrentLanguage(), "FR");
    EXPECT_EQ(l.Text("GET"), "Obtenez");
    EXPECT_TRUE(l.SetLanguage("EN"));
    // The entry with the number was dropped from the English table, so "N" acts as a missing key
    // and reads as itself.
    EXPECT_EQ(l.Text("N"), "N");
    EXPECT_FALSE(l.SetLanguage("XX")) << "a broken table is left out";
    EXPECT_TRUE(log.Contains("\"N\" is not a text"));
    EXPECT_TRUE(log.Contains("XX.json is not a JSON object"));
}

// ---- browser and alerts ----

TEST_F(Services, OnlyWebAddressesReachTheBrowser) {
    // Install takes ownership; the raw pointer is kept to look at the record and is good only
    // while this browser stays installed.
    auto* browser = new RecordingBrowser();
    Browser::Install(std::unique_ptr<Browser>(browser));
    // Covers other schemes, a web scheme with no host, a space inside, text that is no address at
    // all, and an otherwise good address that ends in a line break.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "ftp://x.org",
                            "xdg-open; rm -rf", "https://x.org/\n"})
        OpenURL(bad);
    OpenURL("https://kestrune.example/privacy");
    OpenURL("http://example.org/a?b=c");
    // Comparing the whole list also proves that no address from the loop above got through.
    EXPECT_EQ(browser->opened,
              (std::vector<std::string>{"https://kestrune.example/privacy", "http://example.org/a?b=c"}));
    EXPECT_EQ(log.Count("OpenURL: https://kestrune.example/privacy"), 1);
    EXPECT_TRUE(log.Contains("\"file:///etc/passwd\" is not a web address"));
}

TEST_F(Services, ScriptedAlertsAnswerFromTheirQueueThenWithTheDefault) {
    auto* dialogs = new ScriptedDialogs();
    // One answer for two alerts: the first takes true from the queue, the second finds it empty
    // and gets the default, false, which stands for the negative button.
    dialogs->answers = {true};
    Dialogs::Install(std::unique_ptr<Dialogs>(dialogs));
    std::vector<bool> answers;
    const Alert quit{"Quorlan", "Quit?", "Ok", "Cancel"};
    // The answers are read right after the loop with no frame in between, so the scripted dialogs
    // must call back before ShowAlert returns.
    for (int i = 0; i < 2; ++i) ShowAlert(quit, [&](bool positive) { answers.push_back(positive); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(log.Count("Alert \"Quorlan\": \"Quit?\" [Ok] [Cancel]"), 2);
    EXPECT_EQ(log.Count("Alert answered: Ok"), 1);
    EXPECT_EQ(log.Count("Alert answered: Cancel"), 1);
}

// ---- review prompt ----

struct ReviewFixture : Services {
    // A clock in seconds that the tests move by hand; 3600 is one hour. The prompts read it
    // through a lambda, so a change is seen at the next call.
    std::int64_t now = 1'000'000;
    ScriptedDialogs* dialogs = nullptr;
    RecordingBrowser* browser = nullptr;
    // Asks for 2 launches, with one hour to wait after the first launch and one hour between
    // prompts.
    ReviewRequest request{2, 1.0f, 1.0f, "Hello!", "Rate us?", false};

    void SetUp() override {
        // The base set-up comes first because it resets the services; the recording doubles and
        // the configuration are put in after that.
        Services::SetUp();
        dialogs = new ScriptedDialogs();
        browser = new RecordingBrowser();
        Dialogs::Install(std::unique_ptr<Dialogs>(dialogs));
        Browser::Install(std::unique_ptr<Browser>(browser));
        ServicesConfig::Set({{"review", {{"storePage", "https://ostrevin.example/kestrune"}}}});
    }
    // One launch of the game: a new process registers the request.
    void Launch() {
        // A new object stands for a new process: what it remembers about having counted this
        // launch goes with it, while the launch count and the times stay in PlayerPrefs for the
        // next one.
        StoreReviewPrompt([this] { return now; }).Register(request);
    }
};

TEST_F(ReviewFixture, PromptsAfterTheLaunchesAndHoursAndRatingOpensTheStorePage) {
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt(StoreReviewPrompt::kLaunchesKey), 1);
    // Two hours is past the one-hour wait, so with the count reaching 2 both conditions hold at
    // the next launch. No answer is queued, so the prompt gets the negative default.
    now += 2 * 3600;
    Launch();  // the second launch: due
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Hello!");
    EXPECT_EQ(dialogs->shown[0].message, "Rate us?");
    EXPECT_EQ(PlayerPrefs::GetString(StoreReviewPrompt::kLastPromptKey), std::to_string(now)) << "answered Later";

    // Half an hour after the prompt is too soon. The next 1800 make exactly 3600 seconds, and that
    // already counts as a full hour.
    now += 1800;
    Launch();
    EXPECT_EQ(dialogs->shown.size(), 1u) << "an hour between prompts";
    now += 1800;
    dialogs->answers = {true};
    Launch();
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://ostrevin.example/kestrune"});
    // A hundred hours clears both waits and the launch count is well past 2, so only the stored
    // rating can hold the prompt back.
    now += 100 * 3600;
    Launch();
    EXPECT_EQ(dialogs->shown.size(), 2u) << "never again once rated";
}

TEST_F(ReviewFixture, CountsOneLaunchPerProcessAndWaitsForTheFirstHours) {
    StoreReviewPrompt prompt([this] { return now; });
    // Registering again on the same object must not add launches, so three calls leave the count
    // at 1.
    for (int i = 0; i < 3; ++i) prompt.Register(request);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreReviewPrompt::kLaunchesKey), 1);
    Launch();
    EXPECT_TRUE(dialogs->shown.empty()) << "two launches but not yet an hour";
    // The first launch was at 1,000,000, so the prompt falls due at exactly 1,003,600, with the
    // count already at 2.
    now += 3600;
    EXPECT_TRUE(StoreReviewPrompt([this] { return now; }).Due(request));
}

TEST_F(ReviewFixture, ADamagedTimeCountsAsNow) {
    // Five launches satisfy the count, which leaves the time as the only thing that can refuse.
    PlayerPrefs::SetInt(StoreReviewPrompt::kLaunchesKey, 5);
    // This text is no number, so the first launch counts as now and no time has passed. Read as 0
    // it would lie about 277 hours back, and the prompt would be due.
    PlayerPrefs::SetString(StoreReviewPrompt::kFirstLaunchKey, "yesterday");
    EXPECT_FALSE(StoreReviewPrompt([this] { return now; }).Due(request));
}

// ---- analytics ----

TEST_F(Services, TheTrackingFlagIsKeptAndLogged) {
    EXPECT_FALSE(Analytics::limitUserTracking());
    Analytics::SetLimitUserTracking(true);
    EXPECT_TRUE(Analytics::limitUserTracking());
    EXPECT_EQ(log.Count("Analytics: limit user tracking = True"), 1);
}

// ---- adverts ----

TEST_F(Services, EachNetworkGetsTheBackendItsConfigurationNames) {
    // Written before the first Get, which reads the configuration to choose a backend.
    Write("data/services.json", R"({"adverts": {"networks": {
        "A": {"backend": "house", "panel": "Ads/Panel"},
        "B": {"backend": "scripted", "ready": true},
        "C": {"backend": "carrier pigeon"}}}})");
    // The cast is done on the address because a failed pointer cast gives null, where a failed
    // reference cast would throw and end the test.
    EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&AdNetworks::Get("A")), nullptr);
    EXPECT_TRUE(AdNetworks::Get("B").IsReady(""));
    EXPECT_NE(dynamic_cast<NoAdNetwork*>(&AdNetworks::Get("C")), nullptr);
    EXPECT_NE(dynamic_cast<NoAdNetwork*>(&AdNetworks::Get("D")), nullptr) << "no entry";
    EXPECT_TRUE(log.Contains("ADS C: unknown backend \"carrier pigeon\""));
    // The same address for the same name means that what a network has loaded is still there at
    // the next Get.
    EXPECT_EQ(&AdNetworks::Get("A"), &AdNetworks::Get("A")) << "made once";
}

TEST_F(Services, AMissingOrBrokenConfigurationLeavesEveryServiceOnItsDefaults) {
    EXPECT_TRUE(ServicesConfig::Get().empty());
    EXPECT_TRUE(log.Contains("no configuration at"));
    // Drops the empty result of the first Get, so that the next one reads the broken file written
    // below.
    ServicesConfig::Reset();
    Write("data/services.json", "{\"adverts\": ");
    EXPECT_TRUE(ServicesConfig::Get().empty());
    EXPECT_TRUE(log.Contains("services.json is not a JSON object"));
    // The path steps through nested objects with "/", and the second argument comes back when
    // nothing is found there.
    EXPECT_EQ(ServicesConfig::String("review/storePage", "none"), "none");
}

TEST_F(Services, AHouseAdvertIsAPanelOverTheSceneThatItsCloseButtonRemoves) {
    Write("Ads/Panel.json", R"({"name": "HousePanel", "components": [{"type": "HouseInterstitial"}]})");
    // With false as the last argument the network waits for Load; initialising it is not enough to
    // make it ready.
    HouseAdNetwork house("AppLovin", "Ads/Panel", false);
    house.Initialize({{"sdkKey", "k"}});
    EXPECT_FALSE(house.IsReady("")) << "ready only once loaded";
    house.Load("");
    ASSERT_TRUE(house.IsReady(""));
    house.Show("");
    ASSERT_NE(house.panel(), nullptr);
    EXPECT_EQ(house.panel()->name, "HousePanel");
    EXPECT_FALSE(house.IsReady("")) << "the advert is used up";
    // The second round runs while the first panel is still open: Show keeps that panel and makes
    // no other, which is also why the log line below is counted once.
    house.Load("");
    house.Show("");
    EXPECT_EQ(GameObject::Find("HousePanel"), house.panel()) << "no second panel while one is open";

    house.panel()->GetComponent<HouseInterstitial>()->Close();
    // The panel is checked only after a frame has run since Close. The step is 0, so no game time
    // passes.
    World::Get().Frame(0.0f);
    EXPECT_FALSE(house.showing());
    EXPECT_EQ(log.Count("ADS AppLovin: house advert \"Ads/Panel\" shown"), 1);
}

TEST_F(Services, AHouseNetworkThatLoadsByItselfStaysReadyAndAMissingPanelNeverIs) {
    Write("Ads/Panel.json", R"({"name": "HousePanel"})");
    // With true as the last argument no Load is needed, and showing the advert does not use it up
    // as it does for the network in the test before.
    HouseAdNetwork self("AdService", "Ads/Panel", true);
    self.Initialize({});
    self.Show("");
    EXPECT_TRUE(self.IsReady(""));
    HouseAdNetwork missing("Chartboost", "Ads/Nothing", false);
    // Loading a panel that does not exist logs the path and leaves the network unready instead of
    // failing.
    missing.Load("Default");
    EXPECT_FALSE(missing.IsReady("Default"));
    EXPECT_TRUE(log.Contains("ADS Chartboost: no house advert panel \"Ads/Nothing\""));
}

TEST_F(Services, TheScriptedNetworkRecordsWhatItWasAsked) {
    ScriptedAdNetwork n("Chartboost");
    n.Initialize({{"appId", "x"}});
    n.Load("Default");
    // Load does not set the ready flag here, so this Show is not recorded; the one after the flag
    // is set by hand is.
    n.Show("Default");
    n.ready = true;
    n.Show("Default");
    n.SetConsent(false);
    // An ASSERT, since the next line reads through it and must not run when Initialize left
    // nothing.
    ASSERT_TRUE(n.initialized);
    EXPECT_EQ(n.initialized->at("appId"), "x");
    EXPECT_EQ(n.loads, std::vector<std::string>{"Default"});
    EXPECT_EQ(n.shows, std::vector<std::string>{"Default"}) << "only a ready advert shows";
    EXPECT_EQ(n.consent, false);
}

}  // namespace
}  // namespace engine::services
