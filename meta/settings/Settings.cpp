/*
 * Connects the settings menu to the engine's quality, sound, light and camera values and to
 * PlayerPrefs. Awake fills the store if needed, applies part of it, shows the values in force on
 * the controls and only then attaches the listeners. From there each change of a control goes
 * straight to the engine and the store, without a save step. The rest opens and closes the menu,
 * which pauses a single-player game, switches its panels and loads the game or map scene.
 */
#include "meta/settings/Settings.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "units/sound/GameSounds.h"
#include "view/camera/CamController.h"
#include "view/camera/Inertia.h"

namespace kestrune {

using engine::PlayerPrefs;
using engine::QualitySettings;

namespace {

// Codes of the engine's quality values as the store keeps them; -1 for a value that has none.
int SkinWeightsCode(engine::SkinWeights w) {
    switch (w) {
        case engine::SkinWeights::OneBone:
            return 0;
        case engine::SkinWeights::TwoBones:
            return 1;
        case engine::SkinWeights::FourBones:
            return 2;
        default:
            return -1;
    }
}

int AnisotropicCode(engine::AnisotropicFiltering a) {
    switch (a) {
        case engine::AnisotropicFiltering::Disable:
            return 0;
        case engine::AnisotropicFiltering::Enable:
            return 1;
        case engine::AnisotropicFiltering::ForceEnable:
            return 2;
    }
    // Reached only by a value outside the enumerators above, and callers that store the code skip
    // a negative one.
    return -1;
}

int ShadowProjectionCode(engine::ShadowProjection p) {
    switch (p) {
        case engine::ShadowProjection::CloseFit:
            return 0;
        case engine::ShadowProjection::StableFit:
            return 1;
    }
    return -1;
}

// Any other code leaves the projection as it is.
void ApplyShadowProjection(int code) {
    if (code == 0)
        QualitySettings::shadowProjection = engine::ShadowProjection::CloseFit;
    else if (code == 1)
        QualitySettings::shadowProjection = engine::ShadowProjection::StableFit;
}

// A missing slider counts as 0, and WriteDefaults stores that 0 for its key.
float SliderValue(const engine::Ref<engine::Slider>& slider) { return slider ? slider->value() : 0.0f; }

// Sets the slider without raising onValueChanged, so showing a value does not apply and store it
// once more.
void ShowSlider(const engine::Ref<engine::Slider>& slider, float v) {
    if (slider) slider->SetValueWithoutNotify(v);
}

void ShowDropdown(const engine::Ref<engine::Dropdown>& dropdown, int v) {
    if (dropdown) dropdown->SetValueWithoutNotify(v);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// What a changed control does: apply the value to the engine and store it under its key.
void OnSliderChanged(const engine::Ref<engine::Slider>& slider, std::function<void(float)> apply) {
    // A scene may leave a control out; it then simply gets no listener.
    if (slider) slider->onValueChanged.AddListener(std::move(apply));
}

void OnDropdownChanged(const engine::Ref<engine::Dropdown>& dropdown, std::function<void(int)> apply) {
    if (dropdown) dropdown->onValueChanged.AddListener(std::move(apply));
}

// The target is a reference to the live value, which takes effect before the same number is
// stored.
void StoreFloat(const char* key, float& target, float v) {
    target = v;
    PlayerPrefs::SetFloat(key, v);
}

}  // namespace

// WriteDefaults deletes what is listed here, so a new setting needs its key in this list, or its
// old value outlives a reset.
const std::vector<std::string>& Settings::Keys() {
    static const std::vector<std::string> keys{
        kQualityLevel,         kAntiAliasing, kVsync,        kTextureQuality,      kBlendWeights,
        kAnisotropicFiltering, kAmbientLight, kVolume,       kShadowDistance,      kShadowCascades,
        kShadowProjection,     kCamMoveSpeed, kCamZoomSpeed, kCamMouseSensitivity, kCamClampAngle};
    return keys;
}

// Each string repeats its member's spelling exactly, including "_allUIToActovate".
void Settings::Reflect(engine::ClassBuilder<Settings>& c) {
    c.Field("multiplayer", &Settings::multiplayer)
        .Field("forceSettingsReset", &Settings::forceSettingsReset)
        .Field("qualityDropdown", &Settings::qualityDropdown)
        .Field("antiAliasingDropdown", &Settings::antiAliasingDropdown)
        .Field("VsyncDropdown", &Settings::VsyncDropdown)
        .Field("textureQualityDropdown", &Settings::textureQualityDropdown)
        .Field("blendWeightsDropdown", &Settings::blendWeightsDropdown)
        .Field("anisotropicFilteringDropdown", &Settings::anisotropicFilteringDropdown)
        .Field("shadowCascadesDropdown", &Settings::shadowCascadesDropdown)
        .Field("shadowProjectionDropdown", &Settings::shadowProjectionDropdown)
        .Field("brightnessSlider", &Settings::brightnessSlider)
        .Field("volumeSlider", &Settings::volumeSlider)
        .Field("shadowDistanceSlider", &Settings::shadowDistanceSlider)
        .Field("camMoveSpeedSlider", &Settings::camMoveSpeedSlider)
        .Field("camZoomSpeedSlider", &Settings::camZoomSpeedSlider)
        .Field("camMouseSensitivitySlider", &Settings::camMouseSensitivitySlider)
        .Field("camClampAngleSlider", &Settings::camClampAngleSlider)
        .Field("_settingsMenu", &Settings::_settingsMenu)
        .Field("generalPanel", &Settings::generalPanel)
        .Field("musicPanel", &Settings::musicPanel)
        .Field("lightingPanel", &Settings::lightingPanel)
        .Field("cameraPanel", &Settings::cameraPanel)
        .Field("_allUIToActovate", &Settings::_allUIToActovate)
        .Field("_greyLoading", &Settings::_greyLoading);
    c.Method("openSettingsMenu", &Settings::openSettingsMenu)
        .Method("closeSettingsMenu", &Settings::closeSettingsMenu)
        .Method("GeneralPanelActive", &Settings::GeneralPanelActive)
        .Method("MusicPanelActive", &Settings::MusicPanelActive)
        .Method("LightningPanelActive", &Settings::LightningPanelActive)
        .Method("CameraPanelActive", &Settings::CameraPanelActive)
        .Method("ButtonRestart", &Settings::ButtonRestart)
        .Method("ButtonBackToMap", &Settings::ButtonBackToMap)
        .Method("SetQuality", &Settings::SetQuality)
        .Method("ResetToDefaults", &Settings::ResetToDefaults)
        .Method("LoadGameScene", &Settings::LoadGameScene)
        .Method("LoadMapScene", &Settings::LoadMapScene);
}

// The order matters: defaults are written before the store is read, and the controls show their
// values before they get listeners. The panels are hidden at the end, with the menu itself last.
void Settings::Awake() {
    SetActive(_greyLoading, false);
    settingsMenuStatic = _settingsMenu;
    for (const auto& ui : _allUIToActovate) SetActive(ui, true);
    // A missing key reads as 0, so a camera speed of 0 marks a store that was never filled. The
    // reset must precede ApplyStoredValues, because it takes its numbers from the sliders, which
    // still stand where content put them.
    if (forceSettingsReset || PlayerPrefs::GetFloat(kCamMoveSpeed) == 0.0f) ResetToDefaults();
    ApplyStoredValues();
    ShowEngineQuality();
    ListenToControls();
    // generalPanel is not hidden here, so it can be the one in view when the menu first opens.
    SetActive(musicPanel, false);
    SetActive(lightingPanel, false);
    SetActive(cameraPanel, false);
    SetActive(settingsMenuStatic, false);
}

// Reads back the camera, light, volume and shadow settings. Quality level, anti-aliasing, vertical
// sync, texture, blend weight and anisotropic settings stay as the engine has them;
// ShowEngineQuality covers those.
void Settings::ApplyStoredValues() {
    auto applyCamera = [](const char* key, float& target, const engine::Ref<engine::Slider>& slider) {
        // Assigns through the reference, so the camera controller's shared value changes before
        // the slider shows it.
        target = PlayerPrefs::GetFloat(key);
        ShowSlider(slider, target);
    };
    applyCamera(kCamMoveSpeed, CamController::movespeed, camMoveSpeedSlider);
    applyCamera(kCamZoomSpeed, CamController::zoomSpeed, camZoomSpeedSlider);
    applyCamera(kCamMouseSensitivity, CamController::mouseSensitivity, camMouseSensitivitySlider);
    applyCamera(kCamClampAngle, CamController::clampAngle, camClampAngleSlider);

    const float ambient = PlayerPrefs::GetFloat(kAmbientLight);
    // One number serves all three channels: 0.4 gives the grey (0.4, 0.4, 0.4) at full alpha.
    engine::RenderSettings::ambientLight = engine::Color(ambient, ambient, ambient, 1.0f);
    ShowSlider(brightnessSlider, ambient);

    engine::AudioListener::volume = PlayerPrefs::GetFloat(kVolume);
    ShowSlider(volumeSlider, engine::AudioListener::volume);

    // Kept as an integer under its key, while the engine and the slider take a float.
    const int shadowDistance = PlayerPrefs::GetInt(kShadowDistance);
    QualitySettings::shadowDistance = static_cast<float>(shadowDistance);
    ShowSlider(shadowDistanceSlider, static_cast<float>(shadowDistance));

    // The drop-down's indices 0 … 2 (1, 2 or 4 cascades); a stored value beyond them reads as the nearest.
    const int cascades = std::clamp(PlayerPrefs::GetInt(kShadowCascades), 0, 2);
    // Index 0 sets 0, index 1 sets 2 and index 2 sets 4; the slot shows the index, not the
    // product.
    QualitySettings::shadowCascades = cascades * 2;
    ShowDropdown(shadowCascadesDropdown, cascades);

    const int projection = PlayerPrefs::GetInt(kShadowProjection);
    ApplyShadowProjection(projection);
    ShowDropdown(shadowProjectionDropdown, projection);
}

void Settings::ShowEngineQuality() {
    // The stored values of these are not applied at set-up; the drop-downs show what is in force, so a
    // choice is always a change (a drop-down left on content's index could not select that index).
    ShowDropdown(qualityDropdown, QualitySettings::GetQualityLevel());
    // Turns a sample count into its position in the list 0, 2, 4, 8 by counting halvings: 8 goes
    // to 4, 2, 1, which makes index 3. Both 0 and 1 skip the loop and give index 0.
    int aaIndex = 0;
    for (int samples = QualitySettings::antiAliasing; samples > 1; samples /= 2) ++aaIndex;
    ShowDropdown(antiAliasingDropdown, aaIndex);
    ShowDropdown(VsyncDropdown, QualitySettings::vSyncCount);
    ShowDropdown(textureQualityDropdown, QualitySettings::masterTextureLimit);
    // A skin weight setting without a code leaves the drop-down as it was, as no entry stands for
    // it.
    if (int code = SkinWeightsCode(QualitySettings::skinWeights); code >= 0) ShowDropdown(blendWeightsDropdown, code);
    ShowDropdown(anisotropicFilteringDropdown, AnisotropicCode(QualitySettings::anisotropicFiltering));
}

void Settings::ListenToControls() {
    // The handlers touch only shared engine values and the store, never this component, so a control
    // that outlives the menu's component stays safe to use.
    OnSliderChanged(camMoveSpeedSlider, [](float v) { StoreFloat(kCamMoveSpeed, CamController::movespeed, v); });
    OnSliderChanged(camZoomSpeedSlider, [](float v) { StoreFloat(kCamZoomSpeed, CamController::zoomSpeed, v); });
    OnSliderChanged(camMouseSensitivitySlider,
                    [](float v) { StoreFloat(kCamMouseSensitivity, CamController::mouseSensitivity, v); });
    OnSliderChanged(camClampAngleSlider, [](float v) { StoreFloat(kCamClampAngle, CamController::clampAngle, v); });
    OnSliderChanged(brightnessSlider, [](float v) {
        engine::RenderSettings::ambientLight = engine::Color(v, v, v, 1.0f);
        PlayerPrefs::SetFloat(kAmbientLight, v);
    });
    OnSliderChanged(volumeSlider, [](float v) { StoreFloat(kVolume, engine::AudioListener::volume, v); });
    OnSliderChanged(shadowDistanceSlider, [](float v) {
        // Drops the fraction for the engine as well as for the store: 49.9 becomes 49 in both, so
        // the next Awake restores exactly the distance in use now.
        const int whole = static_cast<int>(v);
        QualitySettings::shadowDistance = static_cast<float>(whole);
        PlayerPrefs::SetInt(kShadowDistance, whole);
    });

    OnDropdownChanged(qualityDropdown, [](int v) {
        QualitySettings::SetQualityLevel(v);
        // Stores the level the engine reports after the call rather than the index asked for.
        PlayerPrefs::SetInt(kQualityLevel, QualitySettings::GetQualityLevel());
    });
    OnDropdownChanged(antiAliasingDropdown, [](int v) {
        static constexpr std::array<int, 4> kSamples{0, 2, 4, 8};
        // The clamp keeps the index inside the table. What gets stored is the sample count, not
        // the index: choosing entry 2 stores 4.
        QualitySettings::antiAliasing = kSamples[static_cast<std::size_t>(std::clamp(v, 0, 3))];
        PlayerPrefs::SetInt(kAntiAliasing, QualitySettings::antiAliasing);
    });
    OnDropdownChanged(VsyncDropdown, [](int v) {
        QualitySettings::vSyncCount = std::clamp(v, 0, 2);
        PlayerPrefs::SetInt(kVsync, QualitySettings::vSyncCount);
    });
    OnDropdownChanged(textureQualityDropdown, [](int v) {
        // Only negative values are held back; there is no upper bound here.
        QualitySettings::masterTextureLimit = std::max(v, 0);
        PlayerPrefs::SetInt(kTextureQuality, QualitySettings::masterTextureLimit);
    });
    OnDropdownChanged(blendWeightsDropdown, [](int v) {
        static constexpr std::array<engine::SkinWeights, 3> kWeights{
            engine::SkinWeights::OneBone, engine::SkinWeights::TwoBones, engine::SkinWeights::FourBones};
        QualitySettings::skinWeights = kWeights[static_cast<std::size_t>(std::clamp(v, 0, 2))];
        // Goes through SkinWeightsCode so that the stored number follows the same coding as the
        // one WriteDefaults writes.
        PlayerPrefs::SetInt(kBlendWeights, SkinWeightsCode(QualitySettings::skinWeights));
    });
    OnDropdownChanged(anisotropicFilteringDropdown, [](int v) {
        // The cast relies on the engine numbering Disable, Enable and ForceEnable as 0, 1 and 2,
        // the order in which AnisotropicCode lists them.
        QualitySettings::anisotropicFiltering = static_cast<engine::AnisotropicFiltering>(std::clamp(v, 0, 2));
        PlayerPrefs::SetInt(kAnisotropicFiltering, AnisotropicCode(QualitySettings::anisotropicFiltering));
    });
    OnDropdownChanged(shadowCascadesDropdown, [](int v) {
        QualitySettings::shadowCascades = v * 2;
        // Stores the index, not the doubled count, because ApplyStoredValues doubles it again on
        // reading.
        PlayerPrefs::SetInt(kShadowCascades, v);
    });
    OnDropdownChanged(shadowProjectionDropdown, [](int v) {
        ApplyShadowProjection(v);
        PlayerPrefs::SetInt(kShadowProjection, v);
    });
}

void Settings::ResetToDefaults() {
    // One transaction: a kill half-way would leave keys missing, and missing keys read as 0 for good
    // (no mouse look, no clamp angle) unless "camMoveSpeed" happens to be among them.
    PlayerPrefs::Batch([this] { WriteDefaults(); });
}

// Takes its numbers from two places at the moment of the call: the quality values in force in the
// engine, and the positions of the sliders. It is meant to run inside the batch that
// ResetToDefaults opens.
void Settings::WriteDefaults() {
    // Deleting first matters for the three coded settings at the end: where no code exists the key
    // stays absent instead of keeping an older number.
    for (const std::string& key : Keys()) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::SetInt(kQualityLevel, QualitySettings::GetQualityLevel());
    PlayerPrefs::SetInt(kAntiAliasing, QualitySettings::antiAliasing);
    PlayerPrefs::SetInt(kVsync, QualitySettings::vSyncCount);
    PlayerPrefs::SetInt(kTextureQuality, QualitySettings::masterTextureLimit);
    PlayerPrefs::SetFloat(kAmbientLight, SliderValue(brightnessSlider));
    PlayerPrefs::SetFloat(kVolume, SliderValue(volumeSlider));
    PlayerPrefs::SetInt(kShadowDistance, static_cast<int>(SliderValue(shadowDistanceSlider)));
    // The reverse of the doubling in ApplyStoredValues: 4 cascades are stored as index 2.
    PlayerPrefs::SetInt(kShadowCascades, QualitySettings::shadowCascades / 2);
    PlayerPrefs::SetFloat(kCamMoveSpeed, SliderValue(camMoveSpeedSlider));
    PlayerPrefs::SetFloat(kCamZoomSpeed, SliderValue(camZoomSpeedSlider));
    PlayerPrefs::SetFloat(kCamMouseSensitivity, SliderValue(camMouseSensitivitySlider));
    PlayerPrefs::SetFloat(kCamClampAngle, SliderValue(camClampAngleSlider));
    // A code of -1 is never written; the key is left out and reads as 0 later.
    if (int code = SkinWeightsCode(QualitySettings::skinWeights); code >= 0) PlayerPrefs::SetInt(kBlendWeights, code);
    if (int code = AnisotropicCode(QualitySettings::anisotropicFiltering); code >= 0)
        PlayerPrefs::SetInt(kAnisotropicFiltering, code);
    if (int code = ShadowProjectionCode(QualitySettings::shadowProjection); code >= 0)
        PlayerPrefs::SetInt(kShadowProjection, code);
}

void Settings::PlayButtonSound() {
    // Without a GameSounds instance the click is silent and the caller carries on.
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayButtonSound();
}

void Settings::openSettingsMenu() {
    // A multiplayer game keeps running behind the menu; otherwise time stops and the camera's
    // Inertia component is switched off until the menu closes.
    if (!multiplayer) {
        engine::Time::timeScale = 0.0f;
        if (Inertia* inertia = Inertia::Instance.get()) inertia->SetEnabled(false);
    }
    PlayButtonSound();
    SetActive(settingsMenuStatic, true);
}

void Settings::closeSettingsMenu() {
    PlayButtonSound();
    if (!multiplayer) {
        // Sets the scale to 1 rather than to a remembered value, and switches Inertia back on,
        // undoing what openSettingsMenu did under the same condition.
        engine::Time::timeScale = 1.0f;
        if (Inertia* inertia = Inertia::Instance.get()) inertia->SetEnabled(true);
    }
    SetActive(settingsMenuStatic, false);
}

// Hides the other panels before showing the wanted one, which is itself never switched off on the
// way, so choosing the panel already open does not restart it. The loop goes over pointers to the
// members to avoid copying the references.
void Settings::ShowOnly(const engine::Ref<engine::GameObject>& panel) {
    for (const auto* p : {&generalPanel, &musicPanel, &lightingPanel, &cameraPanel})
        if (!(*p == panel)) SetActive(*p, false);
    SetActive(panel, true);
}

void Settings::GeneralPanelActive() { ShowOnly(generalPanel); }
void Settings::MusicPanelActive() { ShowOnly(musicPanel); }
void Settings::LightningPanelActive() { ShowOnly(lightingPanel); }
void Settings::CameraPanelActive() { ShowOnly(cameraPanel); }

void Settings::ButtonRestart() {
    PlayButtonSound();
    // The overlay goes up before the load is requested, so it is already active while the scene
    // changes.
    SetActive(_greyLoading, true);
    LoadGameScene();
}

void Settings::ButtonBackToMap() {
    PlayButtonSound();
    SetActive(_greyLoading, true);
    LoadMapScene();
}

void Settings::SetQuality(int) {}

// Both loaders are also registered in Reflect, where a direct call skips the click sound and the
// overlay that the two buttons add.
void Settings::LoadGameScene() { engine::SceneManager::LoadScene(kGameScene); }
void Settings::LoadMapScene() { engine::SceneManager::LoadScene(kMapScene); }

}  // namespace kestrune
