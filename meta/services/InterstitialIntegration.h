#pragma once
// InterstitialIntegration: between battles, full-screen adverts from three networks ("AdService", the
// engine maker's; "AppLovin"; "Chartboost"), reached through engine/services' AdNetworks (which backend
// serves each is configuration; see content/data/services.json). Content places the component on the
// scenes that may show one. All state is static and lives for the process.
//
// Set-up (each Start of a component):
//   1. not yet initialised: at a saved level above 70 nothing more happens; otherwise the four ids are read
//      from the configuration ("adverts/ids": adServiceGameId, 7 digits; chartboostAppId, 24 lowercase hex
//      digits; chartboostAppSignature, 40; appLovinSdkKey, 86 letters, digits or hyphens — a value of
//      another form is logged), storeLabel := "Ostrevin GooglePlay", the ad service initialised (game id,
//      test mode off), Chartboost (id and signature), AppLovin (SDK key), and "ADS inited <label>";
//   2. Chartboost caches an advert for "Default" and AppLovin preloads one;
//   3. "ADS ReturnedFromGame = True|False" (AllowShowInterstitial), and with it set: ShowInterstial, then
//      AllowShowInterstitial := false.
// ShowInterstial: requests 1 to 3 of each cycle log "ADS Don't display Interstitial"; the fourth logs
// "ADS ShowInterstialGameOverSurvival" and the three readiness lines ("ADS hasCachedChartboost = ",
// "ADS hasCachedApplovin = ", "ADS hasCachedAdService = ") and shows one advert from the first ready
// network in the order ad service, AppLovin, Chartboost; the count starts again after it whatever showed.
// AllowShowInterstitial is set after every won or lost battle of the level flow (BattleNews, see
// ListenForNews); ShowingInterstitial: the last show request was a fourth one (a show was attempted).
#include <string>

#include "engine/core/Component.h"

namespace kestrune {

class InterstitialIntegration : public engine::Component {
public:
    static constexpr const char* kAdService = "AdService";
    static constexpr const char* kAppLovin = "AppLovin";
    static constexpr const char* kChartboost = "Chartboost";
    static constexpr const char* kDefaultLocation = "Default";
    static constexpr const char* kStoreLabel = "Ostrevin GooglePlay";
    static constexpr int kMaxLevel = 70;
    static constexpr int kRequestsPerShow = 4;

    inline static bool AllowShowInterstitial = false;
    inline static bool ShowingInterstitial = false;

    // Subscribes AllowShowInterstitial to the end of every level-flow battle for the rest of the process;
    // the meta folder's registration calls it, and a second call does nothing.
    static void ListenForNews();

    void Start() override;

    static void ShowInterstial();
    static void ShowAppLovin();
    static void ShowChartboost();
    void CacheInterstitialChartboost();
    void ShowInterstitialChartboost1();

    static bool initialized() { return _initialized; }
    static int showRequestCount() { return _showRequestCount; }
    static const std::string& storeLabel() { return _storeLabel; }
    // Whether each id has the form its network gives it.
    static bool IdHasItsForm(const std::string& name, const std::string& value);
    // For tests: the state of a new process.
    static void ResetForTests();

    static void Reflect(engine::ClassBuilder<InterstitialIntegration>& c);

private:
    static void Initialize();

    inline static bool _initialized = false;
    inline static int _showRequestCount = 0;
    inline static std::string _storeLabel;
    inline static std::string adServiceGameId;
    inline static std::string chartboostAppId;
    inline static std::string chartboostAppSignature;
    inline static std::string appLovinSdkKey;
};

}  // namespace kestrune
