/*
 * Decides when the end of a battle leads to a full-screen advert and which network shows it. The
 * battle event sets the static AllowShowInterstitial, which carries the news over to the next
 * Start. Start sets up the networks if needed, requests adverts and, when the flag is set, calls
 * ShowInterstial. That method counts requests and, once enough have come, shows an advert from the
 * first network in its order that is ready.
 */
#include "meta/services/InterstitialIntegration.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/services/Adverts.h"
#include "engine/services/ServicesConfig.h"
#include "model/BattleNews.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {

using engine::services::AdNetworks;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The length is compared first, so a value that is too short or too long fails without a look at
// its characters. The cast matters because the standard character tests are undefined for negative
// char values.
bool AllOf(const std::string& s, std::size_t length, bool (*ok)(unsigned char)) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}

bool Digit(unsigned char c) { return std::isdigit(c) != 0; }
// Capital A to F are refused.
bool LowerHex(unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
bool KeyChar(unsigned char c) { return std::isalnum(c) || c == '-'; }

// A value of the wrong form is logged but still returned, so it does not stop Initialize.
std::string Id(const char* name) {
    const std::string value = engine::services::ServicesConfig::String(std::string("adverts/ids/") + name);
    if (!InterstitialIntegration::IdHasItsForm(name, value))
        engine::Debug::LogErrorf("ADS the configured {} \"{}\" does not have the form its network gives it", name,
                                 value);
    return value;
}

}  // namespace

// Each known name has one exact length and character set: as adServiceGameId, "1234567" passes and
// "123456" fails. An unknown name gives false, so a new id needs its own line here before Id
// accepts it without an error.
bool InterstitialIntegration::IdHasItsForm(const std::string& name, const std::string& value) {
    if (name == "adServiceGameId") return AllOf(value, 7, Digit);
    if (name == "chartboostAppId") return AllOf(value, 24, LowerHex);
    if (name == "chartboostAppSignature") return AllOf(value, 40, LowerHex);
    if (name == "appLovinSdkKey") return AllOf(value, 86, KeyChar);
    return false;
}

// Leaves the configured ids and the battle subscription as they are.
void InterstitialIntegration::ResetForTests() {
    _initialized = false;
    _showRequestCount = 0;
    _storeLabel.clear();
    AllowShowInterstitial = ShowingInterstitial = false;
}

// The subscription belongs to a static flag and not to a component, so a battle's end is noted
// even while no instance exists.
void InterstitialIntegration::ListenForNews() {
    // The flag's own address is the owner key, so the subscription is made once.
    if (!BattleNews::OnLevelFlowBattleEnded.IsSubscribed(&AllowShowInterstitial))
        BattleNews::OnLevelFlowBattleEnded.Subscribe(&AllowShowInterstitial, [] { AllowShowInterstitial = true; });
}

void InterstitialIntegration::Initialize() {
    adServiceGameId = Id("adServiceGameId");
    chartboostAppId = Id("chartboostAppId");
    chartboostAppSignature = Id("chartboostAppSignature");
    appLovinSdkKey = Id("appLovinSdkKey");
    _storeLabel = kStoreLabel;
    AdNetworks::Get(kAdService).Initialize({{"gameId", adServiceGameId}, {"testMode", "false"}});
    AdNetworks::Get(kChartboost).Initialize({{"appId", chartboostAppId}, {"appSignature", chartboostAppSignature}});
    _initialized = true;
    AdNetworks::Get(kAppLovin).Initialize({{"sdkKey", appLovinSdkKey}});
    engine::Debug::Log("ADS inited " + _storeLabel);
}

void InterstitialIntegration::Start() {
    if constexpr (engine::Application::isEditor) return;
    if (!_initialized) {
        // The level limit guards the set-up only; once _initialized is true it is not consulted
        // again.
        if (GameModel::StoredLevel() > kMaxLevel) return;
        Initialize();
    }
    AdNetworks::Get(kChartboost).Load(kDefaultLocation);
    AdNetworks::Get(kAppLovin).Load("");
    engine::Debug::Logf("ADS ReturnedFromGame = {}", TrueFalse(AllowShowInterstitial));
    if (AllowShowInterstitial) {
        ShowInterstial();
        // ShowInterstial clears the flag itself only when its count is reached; this line also
        // uses it up for a request that was merely counted, so one battle makes one request.
        AllowShowInterstitial = false;
    }
}

void InterstitialIntegration::ShowInterstial() {
    if constexpr (engine::Application::isEditor) return;
    // The count rises before the comparison: if kRequestsPerShow were 3, two requests would only
    // be counted and the third would go on to show an advert.
    if (++_showRequestCount < kRequestsPerShow) {
        engine::Debug::Log("ADS Don't display Interstitial");
        ShowingInterstitial = false;
        return;
    }
    _showRequestCount = 0;
    ShowingInterstitial = true;
    AllowShowInterstitial = false;
    engine::Debug::Log("ADS ShowInterstialGameOverSurvival");
    const bool chartboost = AdNetworks::Get(kChartboost).IsReady(kDefaultLocation);
    engine::Debug::Logf("ADS hasCachedChartboost = {}", TrueFalse(chartboost));
    const bool appLovin = AdNetworks::Get(kAppLovin).IsReady("");
    engine::Debug::Logf("ADS hasCachedApplovin = {}", TrueFalse(appLovin));
    engine::Debug::Logf("ADS hasCachedAdService = {}",
                        TrueFalse(AdNetworks::Get(kAdService).IsReady(kDefaultLocation)));
    // The order of preference is the ad service, then AppLovin, then Chartboost; when none is
    // ready, nothing is shown.
    if (AdNetworks::Get(kAdService).IsReady(kDefaultLocation))
        AdNetworks::Get(kAdService).Show(kDefaultLocation);
    else if (appLovin)
        ShowAppLovin();
    else if (chartboost)
        ShowChartboost();
}

void InterstitialIntegration::ShowAppLovin() {
    engine::Debug::Log("ADS Show " + _storeLabel + " Applovin ad!");
    AdNetworks::Get(kAppLovin).Show("");
    // The next advert is requested straight after the show, without waiting for another Start.
    AdNetworks::Get(kAppLovin).Load("");
}

// Does not request a replacement itself; that is left to Start or CacheInterstitialChartboost.
void InterstitialIntegration::ShowChartboost() {
    engine::Debug::Log("ADS Show " + _storeLabel + " ChartboostAndroid!");
    AdNetworks::Get(kChartboost).Show(kDefaultLocation);
}

void InterstitialIntegration::CacheInterstitialChartboost() { AdNetworks::Get(kChartboost).Load(kDefaultLocation); }

void InterstitialIntegration::ShowInterstitialChartboost1() { ShowChartboost(); }

void InterstitialIntegration::Reflect(engine::ClassBuilder<InterstitialIntegration>& c) {
    // Both methods are registered so that they can be called by name.
    c.Method("CacheInterstitialChartboost", &InterstitialIntegration::CacheInterstitialChartboost)
        .Method("ShowInterstitialChartboost1", &InterstitialIntegration::ShowInterstitialChartboost1);
}

}  // namespace kestrune
