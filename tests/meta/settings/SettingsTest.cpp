/*
 * Drives a settings menu and compares it with the global state it works on: stored prefs, quality
 * and render settings, audio volume, time scale and the camera's static speeds. A test puts its
 * starting values into those globals, calls Build(), whose last step triggers set-up, then reads
 * the globals back or works the controls and buttons. That state outlives a test, so Clean()
 * restores it before and after each one, and between two builds inside one test. Clean() leaves
 * the prefs alone, so a second Build() sees what the first stored unless the test calls
 * DeleteAll().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/Game.h"
#include "meta/settings/Settings.h"
#include "view/camera/CamController.h"
#include "view/camera/Inertia.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::QualitySettings;

// A settings menu as content builds it: a root "Settings" with the menu object, the four panels, the
// controls (with content's initial values) and an object to show at set-up. Set-up runs on Build().
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Clean();
        PlayerPrefs::Close();
    }
    // Resetting the world ends the objects of the last Build(), so the fixture's pointers must not
    // be used again until the next Build() assigns them.
    static void Clean() {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        RegisterGameClasses();
        QualitySettings::Reset();
        engine::RenderSettings::Reset();
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
        // Zero differs from the content value of all four camera sliders, so a test that reads 30
        // or 70 here knows that set-up wrote it.
        CamController::movespeed = CamController::zoomSpeed = 0.0f;
        CamController::mouseSensitivity = CamController::clampAngle = 0.0f;
        Settings::settingsMenuStatic = nullptr;
    }

    // The value goes in without a notification, so building a control cannot pass for a change
    // made by the player.
    engine::Slider* MakeSlider(const char* name, float min, float max, float value) {
        auto* s = Child(name)->AddComponent<engine::Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->SetValueWithoutNotify(value);
        return s;
    }
    // Leaves the selected index to set-up. With three options the valid indexes are 0 to 2.
    engine::Dropdown* MakeDropdown(const char* name, int options) {
        auto* d = Child(name)->AddComponent<engine::Dropdown>();
        for (int i = 0; i < options; ++i) d->options.push_back("option " + std::to_string(i));
        return d;
    }
    // Needs `menu` to exist already, so Build() creates it before the first panel or control.
    GameObject* Child(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(menu->transform());
        return go;
    }

    // Builds the menu inactive, fills the fields, then activates it: set-up runs then.
    Settings* Build(bool forceReset = false, bool multiplayer = false) {
        root = GameObject::Create("Settings");
        // With an active root, AddComponent below would run set-up while the panels and controls
        // are still null.
        root->SetActive(false);
        menu = GameObject::Create("Settings menu");
        menu->transform()->SetParent(root->transform());
        settings = root->AddComponent<Settings>();
        settings->forceSettingsReset = forceReset;
        settings->multiplayer = multiplayer;
        settings->_settingsMenu = menu;
        settings->generalPanel = Child("General");
        settings->musicPanel = Child("Music");
        settings->lightingPanel = Child("Lighting");
        settings->cameraPanel = Child("Camera");
        settings->_greyLoading = Child("Grey loading");
        shownAtSetUp = GameObject::Create("Settings button");
        // Starts hidden, so finding it active after Build() proves that set-up went through
        // _allUIToActovate.
        shownAtSetUp->SetActive(false);
        settings->_allUIToActovate = {shownAtSetUp};
        settings->brightnessSlider = MakeSlider("brightness", 0, 1, 0.4f);
        settings->volumeSlider = MakeSlider("volume", 0, 1, 0.8f);
        // The fraction is there to be lost: shadow distance is stored as an int, so 120.7 becomes
        // 120 in the store, the engine and the slider.
        settings->shadowDistanceSlider = MakeSlider("shadow distance", 0, 300, 120.7f);
        settings->camMoveSpeedSlider = MakeSlider("move", 0, 100, 30.0f);
        settings->camZoomSpeedSlider = MakeSlider("zoom", 0, 100, 60.0f);
        settings->camMouseSensitivitySlider = MakeSlider("sensitivity", 0, 500, 150.0f);
        settings->camClampAngleSlider = MakeSlider("clamp", 0, 90, 70.0f);
        settings->shadowCascadesDropdown = MakeDropdown("cascades", 3);
        settings->shadowProjectionDropdown = MakeDropdown("projection", 3);
        settings->qualityDropdown = MakeDropdown("quality", 3);
        root->SetActive(true);
        return settings;
    }

    GameObject* root = nullptr;
    GameObject* menu = nullptr;
    GameObject* shownAtSetUp = nullptr;
    Settings* settings = nullptr;
};

TEST_F(SettingsTest, FirstSetUpStoresAndAppliesContentAndEngineDefaults) {
    QualitySettings::SetQualityLevel(1);  // Medium: no anti-aliasing, 2 cascades, two bones
    // Not a settings key. It must still be 2 after the reset that a first set-up performs.
    PlayerPrefs::SetInt("LEVEL", 2);
    Build();

    // The fallback of -1 tells an absent key from a stored 0, which is a real value for
    // anti-aliasing and texture quality.
    EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AntiAliasing", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Vsync", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("textureQuality", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("blendWeights", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("anisotropicFiltering", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("shadowDistance", -1), 120);  // truncated
    EXPECT_EQ(PlayerPrefs::GetInt("shadowCascades", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("shadowProjection", -1), 1);  // stable fit
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("camMoveSpeed"), 30.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 2);

    EXPECT_FLOAT_EQ(CamController::movespeed, 30.0f);
    EXPECT_FLOAT_EQ(CamController::zoomSpeed, 60.0f);
    EXPECT_FLOAT_EQ(CamController::mouseSensitivity, 150.0f);
    EXPECT_FLOAT_EQ(CamController::clampAngle, 70.0f);
    // Brightness has no field of its own in the engine: the slider's 0.4 becomes red, green and
    // blue of the ambient light, with alpha kept at 1.
    EXPECT_EQ(engine::RenderSettings::ambientLight, engine::Color(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.8f);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, 120.0f);
    EXPECT_FLOAT_EQ(settings->shadowDistanceSlider->value(), 120.0f);
    // The store and the dropdown hold a code, the engine holds a count: code 1 stands for 2
    // cascades.
    EXPECT_EQ(QualitySettings::shadowCascades, 2);
    EXPECT_EQ(settings->shadowCascadesDropdown->value(), 1);
}

TEST_F(SettingsTest, SetUpLeavesTheMenuClosedOnTheGeneralPanel) {
    Build();
    EXPECT_EQ(Settings::settingsMenuStatic.get(), menu);
    EXPECT_FALSE(Settings::IsMenuOpen());
    EXPECT_TRUE(shownAtSetUp->activeSelf());
    EXPECT_FALSE(settings->_greyLoading->activeSelf());
    EXPECT_TRUE(settings->generalPanel->activeSelf());
    for (auto* panel : {&settings->musicPanel, &settings->lightingPanel, &settings->cameraPanel})
        EXPECT_FALSE((*panel)->activeSelf());
    // The panels exclude one another, so showing the camera panel has to hide the general one.
    settings->CameraPanelActive();
    EXPECT_TRUE(settings->cameraPanel->activeSelf());
    EXPECT_FALSE(settings->generalPanel->activeSelf());
}

TEST_F(SettingsTest, StoredValuesWinOverContentOnLaterSetUps) {
    // Any move speed other than 0 marks the store as filled, so set-up reads it instead of
    // resetting. The content sliders say 30 and 0.8, which makes 12 and 0.25 traceable to the
    // store.
    PlayerPrefs::SetFloat("camMoveSpeed", 12.0f);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetInt("shadowCascades", 2);
    Build();
    EXPECT_FLOAT_EQ(CamController::movespeed, 12.0f);
    EXPECT_FLOAT_EQ(settings->camMoveSpeedSlider->value(), 12.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.25f);
    EXPECT_EQ(QualitySettings::shadowCascades, 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("QualityLevel"));  // no reset ran
}

TEST_F(SettingsTest, ResetTouchesOnlyTheSettingsKeys) {
    // A move speed of 0 is the never-stored mark: every set-up resets.
    PlayerPrefs::SetFloat("camMoveSpeed", 0.0f);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetInt("LEVEL", 3);
    PlayerPrefs::SetInt("0_1COMPLETE", 1);
    PlayerPrefs::SetString("CONSENT", "yes");
    Build();
    // The stored 0.1 is gone and the volume slider's content value has taken its place.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("0_1COMPLETE"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CONSENT"), "yes");

    // With forceSettingsReset the player's stored values give way to content again.
    Clean();
    // A stored 5 would by itself prevent the reset, so the 30 checked below can come only from
    // forceSettingsReset.
    PlayerPrefs::SetFloat("camMoveSpeed", 5.0f);
    Build(/*forceReset=*/true);
    EXPECT_FLOAT_EQ(CamController::movespeed, 30.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 3);
}

// An engine value that has no stored code is skipped rather than written as some other code. The
// anisotropic key shows that the reset itself did run.
TEST_F(SettingsTest, EngineValuesWithoutACodeStayAbsent) {
    QualitySettings::skinWeights = engine::SkinWeights::Unlimited;
    Build();
    EXPECT_FALSE(PlayerPrefs::HasKey("blendWeights"));
    EXPECT_TRUE(PlayerPrefs::HasKey("anisotropicFiltering"));
}

// Follows a count into the store and back: 2 is stored as 1 and applied as 2, 4 is stored as 2 and
// applied as 4, while 1 is stored as 0 and applied as 0.
TEST_F(SettingsTest, ShadowCascadesRoundTripThroughTheStore) {
    struct Case {
        int engineCount, stored, applied;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0}, {2, 1, 2}, {4, 2, 4}}) {
        Clean();
        // Without this the move speed stored by the previous case would suppress the reset, and
        // the new engine count would never reach the store.
        PlayerPrefs::DeleteAll();
        QualitySettings::shadowCascades = c.engineCount;
        Build();
        EXPECT_EQ(PlayerPrefs::GetInt("shadowCascades", -1), c.stored) << c.engineCount;
        EXPECT_EQ(QualitySettings::shadowCascades, c.applied) << c.engineCount;
    }
}

TEST_F(SettingsTest, UnknownShadowProjectionLeavesTheEngineAlone) {
    PlayerPrefs::SetFloat("camMoveSpeed", 1.0f);
    // Codes 0 and 1 stand for close fit and stable fit; 2 is neither. Set-up then keeps the
    // engine's projection, though the dropdown still shows the stored 2.
    PlayerPrefs::SetInt("shadowProjection", 2);
    QualitySettings::shadowProjection = engine::ShadowProjection::CloseFit;
    Build();
    EXPECT_EQ(QualitySettings::shadowProjection, engine::ShadowProjection::CloseFit);
    EXPECT_EQ(settings->shadowProjectionDropdown->value(), 2);
}

TEST_F(SettingsTest, ChangedControlsApplyAtOnceAndAreStored) {
    Build();
    // SetValue notifies, unlike the call in MakeSlider, so the engine and the store are both up to
    // date when it returns.
    settings->camClampAngleSlider->SetValue(45.0f);
    EXPECT_FLOAT_EQ(CamController::clampAngle, 45.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("camClampAngle"), 45.0f);
    settings->shadowDistanceSlider->SetValue(80.9f);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, 80.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("shadowDistance"), 80);
    settings->shadowCascadesDropdown->SetValue(2);
    EXPECT_EQ(QualitySettings::shadowCascades, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("shadowCascades"), 2);
    settings->shadowProjectionDropdown->SetValue(0);
    EXPECT_EQ(QualitySettings::shadowProjection, engine::ShadowProjection::CloseFit);
    EXPECT_EQ(settings->qualityDropdown->value(), 2);  // shows the engine's level (High)
    settings->qualityDropdown->SetValue(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel", -1), 0);

    // The next set-up reads what the player chose.
    Clean();
    Build();
    EXPECT_FLOAT_EQ(CamController::clampAngle, 45.0f);
    EXPECT_EQ(QualitySettings::shadowCascades, 4);
}

TEST_F(SettingsTest, OpeningPausesASinglePlayerBattleAndClosingAlwaysResumes) {
    GameObject* rig = GameObject::Create("rig");
    // Nothing hands this component to Settings. Opening the menu has to find it in the world and
    // switch it off, and closing has to switch it on again.
    Inertia* inertia = rig->AddComponent<Inertia>();
    Build();
    settings->openSettingsMenu();
    EXPECT_TRUE(Settings::IsMenuOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(inertia->enabled());
    settings->closeSettingsMenu();
    EXPECT_FALSE(Settings::IsMenuOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(inertia->enabled());

    engine::Time::timeScale = 0.0f;  // a notification paused the battle
    // Closing sets the scale to 1 instead of bringing back an earlier one, so it ends a pause that
    // the menu did not start.
    settings->closeSettingsMenu();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(SettingsTest, MultiplayerMenuLeavesTimeAndSwipingAlone) {
    GameObject* rig = GameObject::Create("rig");
    Inertia* inertia = rig->AddComponent<Inertia>();
    Build(false, /*multiplayer=*/true);
    // A scale of 0.5 is neither the paused 0 nor the resumed 1, so a write by opening or closing
    // would show.
    engine::Time::timeScale = 0.5f;
    settings->openSettingsMenu();
    EXPECT_TRUE(Settings::IsMenuOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(inertia->enabled());
    settings->closeSettingsMenu();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(inertia->enabled());
}

TEST_F(SettingsTest, RestartAndBackToMapShowTheLoadingOverlayAndLoad) {
    struct Case {
        void (Settings::*button)();
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{{&Settings::ButtonRestart, "Game"}, {&Settings::ButtonBackToMap, "Map"}}) {
        Clean();
        // Has to follow Clean(), which resets the scene manager's state.
        engine::SceneManager::SetBuildList({"Game", "Map"});
        Build();
        Settings* target = settings;  // GCC's sanitizer misreads the fixture in `(settings->*c.button)()`
        (target->*c.button)();
        EXPECT_TRUE(settings->_greyLoading->activeSelf());
        // The buttons only request a load, so no scene is built here. The assertion stops the test
        // before it takes a request that does not exist.
        ASSERT_TRUE(engine::SceneManager::hasPendingLoad());
        EXPECT_EQ(engine::SceneManager::TakePendingLoad(), c.scene);
    }
}

}  // namespace
}  // namespace kestrune::test
