#pragma once
// Settings: the settings menu of the battle scenes. It keeps the player's graphics, sound and camera
// preferences under fifteen fixed keys of the key-value store, applies them when its object is set up
// (Awake), and pauses a single-player battle while open.
//
// Set-up, once: _greyLoading hidden; settingsMenuStatic := _settingsMenu; _allUIToActovate shown in list
// order; ResetToDefaults when forceSettingsReset is set or "camMoveSpeed" reads exactly 0 (also when it
// was never stored); then the stored values are applied in this order, each engine value first and then
// its control: "camMoveSpeed", "camZoomSpeed", "camMouseSensitivity", "camClampAngle" (CamController's
// shared speeds), "ambientLight" (ambient colour (v, v, v, 1)), "volume" (AudioListener::volume),
// "shadowDistance", "shadowCascades" (engine count := v × 2), "shadowProjection" (0 close fit, 1 stable
// fit, anything else leaves it); then the music, lighting and camera panels and the menu are hidden.
// Absent keys read as 0. "QualityLevel", "AntiAliasing", "Vsync", "textureQuality", "blendWeights" and
// "anisotropicFiltering" are written by the reset but not applied at set-up; their drop-downs show the
// engine's values then in force.
//
// ResetToDefaults deletes the fifteen keys only (progress, consent and first-run keys stay) and writes
// the engine's current quality values and the sliders' values: "blendWeights" (0/1/2 for 1/2/4 bones),
// "anisotropicFiltering" (0/1/2) and "shadowProjection" (0/1) only when the engine value has a code.
// It is one prefs batch: after a crash or a kill the store holds the whole reset or none of it.
//
// Changing a control applies its value at once and stores it under its key, in the same codes as the
// reset (sliders: their key; drop-downs: the index, applied as the engine value it stands for; the
// quality drop-down sets the quality level and stores its index). Values set by the menu itself at
// set-up do not count as changes.
//
// openSettingsMenu / closeSettingsMenu: in single play time scale 0 / 1 and Inertia::Instance off / on
// (closing always resumes time, whoever paused it); the button click; the menu shown / hidden. With
// `multiplayer` set time and swiping are left alone. The menu counts as open while settingsMenuStatic is
// active. Missing controls and panels are skipped (content decides which exist).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/PublishedState.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
}  // namespace engine

namespace kestrune {

class Settings : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kMapScene = "Map";

    // The fifteen settings keys.
    static constexpr const char* kQualityLevel = "QualityLevel";
    static constexpr const char* kAntiAliasing = "AntiAliasing";
    static constexpr const char* kVsync = "Vsync";
    static constexpr const char* kTextureQuality = "textureQuality";
    static constexpr const char* kBlendWeights = "blendWeights";
    static constexpr const char* kAnisotropicFiltering = "anisotropicFiltering";
    static constexpr const char* kAmbientLight = "ambientLight";
    static constexpr const char* kVolume = "volume";
    static constexpr const char* kShadowDistance = "shadowDistance";
    static constexpr const char* kShadowCascades = "shadowCascades";
    static constexpr const char* kShadowProjection = "shadowProjection";
    static constexpr const char* kCamMoveSpeed = "camMoveSpeed";
    static constexpr const char* kCamZoomSpeed = "camZoomSpeed";
    static constexpr const char* kCamMouseSensitivity = "camMouseSensitivity";
    static constexpr const char* kCamClampAngle = "camClampAngle";
    static const std::vector<std::string>& Keys();

    // The menu's root object of the scene set up last; the menu is open while it is active. Both live in
    // model/, where the battle and the on-screen controls read them.
    inline static engine::Ref<engine::GameObject>& settingsMenuStatic = SettingsState::settingsMenuStatic;
    // Whether a menu exists and is open.
    static bool IsMenuOpen() { return SettingsState::IsMenuOpen(); }

    // Content.
    bool multiplayer = false;
    bool forceSettingsReset = false;
    engine::Ref<engine::Dropdown> qualityDropdown;
    engine::Ref<engine::Dropdown> antiAliasingDropdown;
    engine::Ref<engine::Dropdown> VsyncDropdown;
    engine::Ref<engine::Dropdown> textureQualityDropdown;
    engine::Ref<engine::Dropdown> blendWeightsDropdown;
    engine::Ref<engine::Dropdown> anisotropicFilteringDropdown;
    engine::Ref<engine::Dropdown> shadowCascadesDropdown;
    engine::Ref<engine::Dropdown> shadowProjectionDropdown;
    engine::Ref<engine::Slider> brightnessSlider;
    engine::Ref<engine::Slider> volumeSlider;
    engine::Ref<engine::Slider> shadowDistanceSlider;
    engine::Ref<engine::Slider> camMoveSpeedSlider;
    engine::Ref<engine::Slider> camZoomSpeedSlider;
    engine::Ref<engine::Slider> camMouseSensitivitySlider;
    engine::Ref<engine::Slider> camClampAngleSlider;
    engine::Ref<engine::GameObject> _settingsMenu;
    engine::Ref<engine::GameObject> generalPanel;
    engine::Ref<engine::GameObject> musicPanel;
    engine::Ref<engine::GameObject> lightingPanel;
    engine::Ref<engine::GameObject> cameraPanel;
    std::vector<engine::Ref<engine::GameObject>> _allUIToActovate;
    engine::Ref<engine::GameObject> _greyLoading;

    // Buttons.
    void openSettingsMenu();
    void closeSettingsMenu();
    void GeneralPanelActive();
    void MusicPanelActive();
    void LightningPanelActive();
    void CameraPanelActive();
    void ButtonRestart();
    void ButtonBackToMap();
    void SetQuality(int level);  // does nothing: the quality drop-down applies itself (see above)

    void ResetToDefaults();
    void LoadGameScene();
    void LoadMapScene();

    void Awake() override;

    static void Reflect(engine::ClassBuilder<Settings>& c);

private:
    void WriteDefaults();
    void ApplyStoredValues();
    void ShowEngineQuality();
    void ListenToControls();
    void ShowOnly(const engine::Ref<engine::GameObject>& panel);
    static void PlayButtonSound();
};

}  // namespace kestrune
