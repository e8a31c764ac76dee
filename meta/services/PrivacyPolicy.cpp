/*
 * Runs the consent dialog, the policy view with its banner, and the tracking opt-out, keeping each
 * answer in PlayerPrefs. Start sets which objects show, schedules the dialog if it has not been
 * accepted, and pushes the stored opt-out to the services. A change of the opt-out box takes the
 * same path: it is stored first, then ApplyOptOut reads it back and hands it to SetConsent. The
 * link buttons share OpenLink, which looks the address up in the configuration.
 */
#include "meta/services/PrivacyPolicy.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "engine/services/Browser.h"
#include "engine/services/ServicesConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "meta/services/InterstitialIntegration.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {

// Skips a null object, which lets the methods below switch optional scene objects without a test
// of their own.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

bool PrivacyPolicy::IsStartPolicyAgreed() { return engine::PlayerPrefs::GetInt(kAgreedStartPolicyKey, 0) != 0; }
void PrivacyPolicy::SetStartPolicyAgreed(int value) { engine::PlayerPrefs::SetInt(kAgreedStartPolicyKey, value); }
void PrivacyPolicy::SetPolicyAgreed(int value) { engine::PlayerPrefs::SetInt(kAgreedPolicyKey, value); }
bool PrivacyPolicy::IsOptedOut() { return engine::PlayerPrefs::GetInt(kOptOutKey, 0) != 0; }
void PrivacyPolicy::SetOptedOut(int value) { engine::PlayerPrefs::SetInt(kOptOutKey, value); }

void PrivacyPolicy::Start() {
    Instance = this;
    SetActive(_startPolicy, false);
    SetActive(_UI, false);
    SetActive(_mainText, true);
    SetActive(_policyLinks, false);
    // Start only ever hides the banner; at level 3 or lower the line does nothing, at level 4 it
    // hides it.
    if (GameModel::StoredLevel() > kBannerMaxLevel) SetActive(_UIBanner, false);
    // Invoke finds the method by its name, so this string has to match the "ShowStartPolicy" entry
    // in Reflect.
    if (!IsStartPolicyAgreed()) Invoke("ShowStartPolicy", kShowStartPolicyDelay);
    ApplyOptOut();
}

void PrivacyPolicy::OnDestroy() {
    // Clears the pointer only while it still names this component; if another one has run Start in
    // the meantime, its registration stays.
    if (Instance.get() == this) Instance = nullptr;
}

void PrivacyPolicy::ShowStartPolicy() {
    SetActive(_startPolicy, true);
    // Brings arrows and button in line with the box as the dialog appears, before the player has
    // touched it.
    UpdateStartPolicyUI();
}

void PrivacyPolicy::UpdateStartPolicyUI() {
    // A missing box counts as off, which leaves the accept button greyed and not pressable.
    const bool on = _startPolicyToggle && _startPolicyToggle->isOn();
    SetActive(_startPolicyArrowA, !on);
    SetActive(_startPolicyArrowB, on);
    if (_acceptStartPolicyButton) _acceptStartPolicyButton->interactable = on;
    if (_acceptStartPolicyButtonCanvasGroup) _acceptStartPolicyButtonCanvasGroup->alpha = on ? 1.0f : kGreyedAlpha;
}

void PrivacyPolicy::OnClickAcceptStartPolicy() {
    // The answer is stored before the dialog closes, and the next Start then no longer schedules
    // it.
    SetStartPolicyAgreed(1);
    EventLogger::LogEvent("OnClickAcceptStartPolicy");
    SetActive(_startPolicy, false);
}

void PrivacyPolicy::ActivatePolicyGUI() {
    // The component's own object comes first: a view below an inactive parent would stay invisible
    // even when switched on itself.
    gameObject()->SetActive(true);
    SetActive(_UI, true);
    // Returns to the main text, because ShowPolicyLinks may have left the links group open last
    // time.
    SetActive(_mainText, true);
    SetActive(_policyLinks, false);
    SetActive(_UIBanner, false);
    EventLogger::LogEvent("ActivatePolicyGUI");
}

void PrivacyPolicy::ClosePolicyGUI() {
    SetActive(_UI, false);
    SetActive(_UIBanner, true);
}

void PrivacyPolicy::ClosePolicyBannerGUI() { SetActive(_UIBanner, false); }

void PrivacyPolicy::ShowPolicyLinks() {
    SetActive(_mainText, false);
    SetActive(_policyLinks, true);
}

void PrivacyPolicy::OnToggleTrackingOptOut() {
    // A missing box stores 0, the same as not opted out.
    SetOptedOut(_optOutToggle && _optOutToggle->isOn() ? 1 : 0);
    ApplyOptOut();
}

void PrivacyPolicy::OnButtonOptOutQuit() {
    EventLogger::LogEvent("OnButtonOptOutQuit");
    engine::Application::Quit();
}

void PrivacyPolicy::AgreePolicy() {
    SetPolicyAgreed(1);
    // Agreement is stored before the scene is replaced, as this component may be destroyed by the
    // load.
    engine::SceneManager::LoadScene("Game");
}

void PrivacyPolicy::AgreePolicyReset() { SetPolicyAgreed(0); }

// Makes services and box agree with the stored value, at set-up and after each change. The box is
// set without notifying, so that it does not call OnToggleTrackingOptOut again and store the value
// a second time.
void PrivacyPolicy::ApplyOptOut() {
    if (IsOptedOut()) {
        SetConsent(false);
        if (_optOutToggle) _optOutToggle->SetIsOnWithoutNotify(true);
    } else {
        if (_optOutToggle) _optOutToggle->SetIsOnWithoutNotify(false);
        SetConsent(true);
    }
}

void PrivacyPolicy::SetConsent(bool given) {
    // In the editor nothing is sent on, so neither analytics nor the networks see a change there.
    if constexpr (engine::Application::isEditor) return;
    engine::Debug::Logf("PrivacyPolicy: consent {}", given ? "given" : "refused");
    // The flag has the opposite sense to consent: given = true passes false here, and true to the
    // two networks.
    engine::services::Analytics::SetLimitUserTracking(!given);
    engine::services::AdNetworks::Get(InterstitialIntegration::kChartboost).SetConsent(given);
    engine::services::AdNetworks::Get(InterstitialIntegration::kAppLovin).SetConsent(given);
}

// Builds the configuration key from the short name, so "privacyPolicy" is looked up as
// "links/privacyPolicy". An empty result is logged and no page is opened.
void PrivacyPolicy::OpenLink(const char* name) {
    const std::string url = engine::services::ServicesConfig::String(std::string("links/") + name);
    if (url.empty()) {
        engine::Debug::LogErrorf("PrivacyPolicy: no address for the link \"{}\" in the configuration", name);
        return;
    }
    engine::services::OpenURL(url);
}

void PrivacyPolicy::OnButtonLinks() { OpenLink("privacyPolicy"); }
void PrivacyPolicy::ButtonAdServicePrivacyPolicy() { OpenLink("adServicePrivacyPolicy"); }
void PrivacyPolicy::ButtonApplovinPrivacyPolicy() { OpenLink("appLovinPrivacyPolicy"); }
void PrivacyPolicy::ButtonChartboostPrivacyPolicy() { OpenLink("chartboostPrivacyPolicy"); }
void PrivacyPolicy::ButtonGooglePrivacyPolicy() { OpenLink("googlePrivacyPolicy"); }
void PrivacyPolicy::ButtonVunglePrivacyPolicy() { OpenLink("vunglePrivacyPolicy"); }
// This one uses the entry "flurryOptOut", unlike its neighbours, whose entries end in
// "PrivacyPolicy".
void PrivacyPolicy::ButtonFlurryPrivacyPolicy() { OpenLink("flurryOptOut"); }

// Reads the view's own switch, not that of its parents; a missing view counts as closed.
bool PrivacyPolicy::IsUIActive() const { return _UI && _UI->activeSelf(); }

// Stays false during the delay before the dialog appears, as the dialog's object is still inactive
// then.
bool PrivacyPolicy::IsPolicyActive() const { return IsUIActive() || (_startPolicy && _startPolicy->activeSelf()); }

void PrivacyPolicy::Reflect(engine::ClassBuilder<PrivacyPolicy>& c) {
    c.Field("_UI", &PrivacyPolicy::_UI)
        .Field("_mainText", &PrivacyPolicy::_mainText)
        .Field("_policyLinks", &PrivacyPolicy::_policyLinks)
        .Field("_UIBanner", &PrivacyPolicy::_UIBanner)
        .Field("_startPolicy", &PrivacyPolicy::_startPolicy)
        .Field("_startPolicyToggle", &PrivacyPolicy::_startPolicyToggle)
        .Field("_startPolicyArrowA", &PrivacyPolicy::_startPolicyArrowA)
        .Field("_startPolicyArrowB", &PrivacyPolicy::_startPolicyArrowB)
        .Field("_acceptStartPolicyButton", &PrivacyPolicy::_acceptStartPolicyButton)
        .Field("_acceptStartPolicyButtonCanvasGroup", &PrivacyPolicy::_acceptStartPolicyButtonCanvasGroup)
        .Field("_optOutToggle", &PrivacyPolicy::_optOutToggle);
    // Registers the private ShowStartPolicy as well, since Start reaches it by name.
    c.Method("UpdateStartPolicyUI", &PrivacyPolicy::UpdateStartPolicyUI)
        .Method("OnClickAcceptStartPolicy", &PrivacyPolicy::OnClickAcceptStartPolicy)
        .Method("ActivatePolicyGUI", &PrivacyPolicy::ActivatePolicyGUI)
        .Method("ClosePolicyGUI", &PrivacyPolicy::ClosePolicyGUI)
        .Method("ClosePolicyBannerGUI", &PrivacyPolicy::ClosePolicyBannerGUI)
        .Method("ShowPolicyLinks", &PrivacyPolicy::ShowPolicyLinks)
        .Method("OnToggleTrackingOptOut", &PrivacyPolicy::OnToggleTrackingOptOut)
        .Method("OnButtonOptOutQuit", &PrivacyPolicy::OnButtonOptOutQuit)
        .Method("AgreePolicy", &PrivacyPolicy::AgreePolicy)
        .Method("OnButtonLinks", &PrivacyPolicy::OnButtonLinks)
        .Method("ButtonAdServicePrivacyPolicy", &PrivacyPolicy::ButtonAdServicePrivacyPolicy)
        .Method("ButtonApplovinPrivacyPolicy", &PrivacyPolicy::ButtonApplovinPrivacyPolicy)
        .Method("ButtonChartboostPrivacyPolicy", &PrivacyPolicy::ButtonChartboostPrivacyPolicy)
        .Method("ButtonGooglePrivacyPolicy", &PrivacyPolicy::ButtonGooglePrivacyPolicy)
        .Method("ButtonVunglePrivacyPolicy", &PrivacyPolicy::ButtonVunglePrivacyPolicy)
        .Method("ButtonFlurryPrivacyPolicy", &PrivacyPolicy::ButtonFlurryPrivacyPolicy)
        .Method("ShowStartPolicy", &PrivacyPolicy::ShowStartPolicy);
}

}  // namespace kestrune
