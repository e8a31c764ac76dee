#pragma once
// PrivacyPolicy: the map's privacy consent. It asks for agreement in a consent dialog until the player
// accepts once, shows a small policy banner in the first levels, opens the policy view with its links,
// and keeps the tracking opt-out, handed on as consent (given or refused) to the analytics flag and to
// the two advert networks that take it, AppLovin and Chartboost. Until the player opts out, consent is
// given.
//
// Keys (integers, absent reads 0): "AGREED_START_POLICY" (1 once the dialog was accepted),
// "AGREED_POLICY" (AgreePolicy / AgreePolicyReset; nothing reads it), "OPT_OUT_TOGGLE" (1: opted out).
//
// Set-up (Start): Instance; the dialog and the view hidden, the view's main text shown and its links
// group hidden; at a saved level above 3 the banner hidden (otherwise it keeps its content state); the
// dialog shown 0.2 s later (ShowStartPolicy) until it has been accepted; ApplyOptOut.
// UpdateStartPolicyUI (the dialog's tick box): hint A shown while the box is off, hint B while it is on;
// the accept button pressable, and its group at alpha 1, only while it is on (0.3 otherwise).
// ApplyOptOut: opted out → consent refused, then the opt-out box on; otherwise the box off, then consent
// given. The link buttons open the pages named in the configuration ("links/<name>", services.json);
// ShowPolicyLinks (the view's "partners" button) shows the links group in place of the main text.
// `_startPolicy`, `_startPolicyArrowA`, `_startPolicyArrowB`, `_acceptStartPolicyButton` and
// `_optOutToggle` may be absent: their steps are skipped.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Toggle;
}  // namespace engine

namespace kestrune {

class PrivacyPolicy : public engine::Component {
public:
    static constexpr const char* kAgreedStartPolicyKey = "AGREED_START_POLICY";
    static constexpr const char* kAgreedPolicyKey = "AGREED_POLICY";
    static constexpr const char* kOptOutKey = "OPT_OUT_TOGGLE";
    static constexpr float kShowStartPolicyDelay = 0.2f;
    static constexpr int kBannerMaxLevel = 3;
    static constexpr float kGreyedAlpha = 0.3f;

    inline static engine::Ref<PrivacyPolicy> Instance;

    engine::Ref<engine::GameObject> _UI;
    engine::Ref<engine::GameObject> _mainText;
    engine::Ref<engine::GameObject> _policyLinks;
    engine::Ref<engine::GameObject> _UIBanner;
    engine::Ref<engine::GameObject> _startPolicy;
    engine::Ref<engine::Toggle> _startPolicyToggle;
    engine::Ref<engine::GameObject> _startPolicyArrowA;
    engine::Ref<engine::GameObject> _startPolicyArrowB;
    engine::Ref<engine::Button> _acceptStartPolicyButton;
    engine::Ref<engine::CanvasGroup> _acceptStartPolicyButtonCanvasGroup;
    engine::Ref<engine::Toggle> _optOutToggle;

    static bool IsStartPolicyAgreed();
    static void SetStartPolicyAgreed(int value);
    static void SetPolicyAgreed(int value);
    static bool IsOptedOut();
    static void SetOptedOut(int value);

    void Start() override;
    void OnDestroy() override;

    void UpdateStartPolicyUI();
    void OnClickAcceptStartPolicy();
    void ActivatePolicyGUI();
    void ClosePolicyGUI();
    void ClosePolicyBannerGUI();
    void ShowPolicyLinks();
    void OnToggleTrackingOptOut();
    void OnButtonOptOutQuit();
    void AgreePolicy();
    static void AgreePolicyReset();

    void OnButtonLinks();
    void ButtonAdServicePrivacyPolicy();
    void ButtonApplovinPrivacyPolicy();
    void ButtonChartboostPrivacyPolicy();
    void ButtonGooglePrivacyPolicy();
    void ButtonVunglePrivacyPolicy();
    void ButtonFlurryPrivacyPolicy();

    bool IsUIActive() const;
    bool IsPolicyActive() const;

    static void Reflect(engine::ClassBuilder<PrivacyPolicy>& c);

private:
    void ShowStartPolicy();
    void ApplyOptOut();
    static void SetConsent(bool given);
    static void OpenLink(const char* name);
};

}  // namespace kestrune
