/*
 * Drives the campaign map from one number, currentZone: set-up derives it from the stored level,
 * the arrows change it, and ShowZone rebuilds the screen from it. A rebuild replaces the spawned
 * zone object, then refreshes the texts and the locked panel from the map model. A location press
 * records a selection and shows a panel; the start button later copies that selection and the zone
 * into the game model before the battle scene loads. Delayed steps run through Invoke by method
 * name, so those strings must match the names registered in Reflect.
 */
#include "meta/campaign/MapScreenController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/ui/Text.h"
#include "meta/campaign/LocationObjectivesUIOnMap.h"
#include "meta/campaign/LocationObjectivesUIOnMapNew.h"
#include "meta/campaign/MapZoneUI.h"
#include "meta/campaign/NotificationWindow.h"
#include "meta/services/PrivacyPolicy.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "model/MapModel.h"
#include "model/ResourceSpawner.h"

namespace kestrune {

namespace {

std::string T(const std::string& key) { return engine::services::Localization::Current().Text(key); }

constexpr int kLastZone = MapModel::kZoneCount - 1;

}  // namespace

// With four zones, level 7 gives zone 3 and level -2 gives zone 0.
int MapScreenController::ZoneOfLevel(int level) { return std::clamp(level, 0, kLastZone); }

// Walks down from the clamped zone until one is open: with zones 2 and 3 locked, level 5 tries 3,
// then 2, and returns 1. Zone 0 is accepted without asking for its lock, so the loop always ends
// on a valid index.
int MapScreenController::OpeningZone(int level) {
    int zone = ZoneOfLevel(level);
    while (zone > 0 && MapModel::IsZoneLocked(zone)) --zone;
    return zone;
}

// When the previous zone is itself locked, the star count is ignored and the text only names that
// zone. Otherwise only a count of exactly 1 takes the singular key; 0 and 2 both take the plural.
std::string MapScreenController::LockedText(const std::string& previousZone, bool previousLocked, int starsToUnlock) {
    if (previousLocked) return T("GET_MORE_STARS_IN") + " " + previousZone + " " + T("FIRST");
    return T("GET") + " " + std::to_string(starsToUnlock) + " " +
           T(starsToUnlock == 1 ? "MORE_STAR_IN" : "MORE_STARS_IN") + " " + previousZone + " " + T("FIRST");
}

void MapScreenController::Start() {
    engine::services::Localization& texts = engine::services::Localization::Current();
    // Copied before the switch to English; read after it, the code could no longer tell whether a
    // reload is needed.
    const std::string language = texts.CurrentLanguage();
    texts.SetLanguage(kEnglish);
    const bool reloading = language != kEnglish;
    if (reloading) engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);

    EventLogger::Init();
    Instance = this;
    engine::AudioListener::volume = kListenerVolume;
    if (GameModel::IsFirstLaunch()) {
        EventLogger::LogEvent("First Launch!");
        GameModel::SetFirstLaunch(false);
    }
    EventLogger::LogEvent("Loaded Map Screen");
    engine::Application::targetFrameRate = 60;
    engine::QualitySettings::SetQualityLevel(0);
    engine::Time::timeScale = 1.0f;
    // The model is initialised before OpeningZone and ShowZone ask it about locks and stars.
    MapModel::Init();

    const int level = GameModel::StoredZone();
    currentZone = ZoneOfLevel(level);
    if (currentZone != level)
        engine::Debug::Logf("MapScreenController: the stored LEVEL {} is not a zone; showing zone {}", level,
                            currentZone);
    // OpeningZone clamps the level in the same way, so the two values differ only when a lock
    // moved the zone down.
    if (const int open = OpeningZone(level); open != currentZone) {
        engine::Debug::Logf("MapScreenController: zone {} is locked; opening on zone {}", currentZone, open);
        currentZone = open;
    }
    ShowZone(currentZone);
    if (!reloading) AnnounceUnlockedZone();
    if (_fadeToBlack) _fadeToBlack->gameObject()->SetActive(false);
}

// Looks exactly one zone past currentZone, so from zone 1 it can announce zone 2 but not zone 3.
// The first test keeps that next index inside the zone names. The stored shown flag makes later
// calls for the same zone return early, and it is stored even when no notification window is
// assigned.
void MapScreenController::AnnounceUnlockedZone() {
    if (currentZone >= kLastZone) return;
    const int next = currentZone + 1;
    if (MapModel::IsZoneLocked(next) || MapModel::IsZoneUnlockNotificationShown(next)) return;
    const std::string& name = MapModel::zoneNames()[static_cast<std::size_t>(next)];
    if (_notificationWindow) _notificationWindow->ShowNotification(T("UNLOCKED_A") + " " + name + " !");
    MapModel::SetZoneUnlockNotificationShown(next);
    // The stored zone moves along with the display, so a later Start that reads this value opens
    // on the new zone.
    GameModel::SetStoredZone(next);
    ShowZone(next);
    if (_zoneUnlockedAudio) _zoneUnlockedAudio->Play();
}

void MapScreenController::OnDestroy() {
    // Clears only its own registration: if another controller has already taken Instance, that
    // entry must survive this one's destruction.
    if (Instance.get() == this) Instance = nullptr;
}

void MapScreenController::Update() {
    if (engine::Input::GetKeyDown("escape")) engine::Application::Quit();
}

// The argument is clamped first, which keeps the template number and the name lookup in range for
// any caller. currentZone is then set to the clamped value, so the arrows continue from the zone
// that is really on screen.
void MapScreenController::ShowZone(int zone) {
    zone = ZoneOfLevel(zone);
    if (zoneObject) engine::Destroy(zoneObject.get());
    zoneObject = nullptr;
    // Read once and used for the report value, the zone's buttons and the locked panel, so the
    // three agree.
    const bool locked = MapModel::IsZoneLocked(zone);
    currentZone = zone;
    lastShownZone = zone;
    lastShownZoneLocked = locked;
    if (SelectCircle) SelectCircle->SetPosition(engine::Vector3(1000.0f, 1000.0f, 1000.0f));

    zoneObject = ResourceSpawner::Spawn(kZoneTemplate + std::to_string(zone), engine::Vector3(0.0f, 0.0f, 0.0f));
    // A null spawn result skips both branches; this error is for an object that exists but lacks
    // the component.
    if (MapZoneUI* ui = zoneObject ? zoneObject->GetComponent<MapZoneUI>() : nullptr)
        ui->Init(_mapCamera.get(), locked);
    else if (zoneObject)
        engine::Debug::LogErrorf("MapScreenController: zone {} has no MapZoneUI", zone);

    const int stars = MapModel::GetZoneStars(zone);
    engine::Debug::Log("starsCollected = " + std::to_string(stars));
    if (_textCollectedStars)
        _textCollectedStars->text = std::to_string(stars) + "/" + std::to_string(MapModel::GetZoneMaxStars(zone));
    if (_textZoneName) _textZoneName->text = MapModel::zoneNames()[static_cast<std::size_t>(zone)];
    // Open objectives belong to a location of the zone that was just replaced.
    CloseObjectivesUI();

    // Hidden first, so that a panel left from a locked zone does not stay up over an open one.
    if (_zoneLockedUI) _zoneLockedUI->SetActive(false);
    if (locked) {
        if (_zoneLockedUI) _zoneLockedUI->SetActive(true);
        // The lower bound keeps the index valid for zone 0, which would then count as its own
        // previous zone.
        const int previous = std::max(zone - 1, 0);
        if (_textZoneLocked)
            _textZoneLocked->text = LockedText(MapModel::zoneNames()[static_cast<std::size_t>(previous)],
                                               MapModel::IsZoneLocked(previous), MapModel::StarsToUnlockZone(zone));
    }
}

void MapScreenController::ShowCurrentZone() { ShowZone(currentZone); }

void MapScreenController::HideFade() {
    if (_fadeToBlack) _fadeToBlack->gameObject()->SetActive(false);
}

void MapScreenController::LoadGameScene() { engine::SceneManager::LoadScene(kGameScene); }

void MapScreenController::LoadOutro() { engine::SceneManager::LoadScene(kOutroScene); }

void MapScreenController::ShowFade(const char* state) {
    if (!_fadeToBlack) return;
    // Start and HideFade leave the object inactive, so it is activated before the state is played.
    _fadeToBlack->gameObject()->SetActive(true);
    _fadeToBlack->Play(state, 0, 0.0f);
}

void MapScreenController::PlaySelectSound() {
    if (_selectZoneAudio) _selectZoneAudio->Play();
}

void MapScreenController::OnButtonNextZone() { GoToZone(currentZone >= kLastZone ? 0 : currentZone + 1); }

void MapScreenController::OnButtonPreviousZone() { GoToZone(currentZone <= 0 ? kLastZone : currentZone - 1); }

// currentZone changes at once, while the screen follows through the delayed ShowCurrentZone, which
// takes no argument and reads the field when it runs. Two quick presses of the next arrow from
// zone 1 therefore set 2 and then 3, and when both fall within the delay, both calls show zone 3.
void MapScreenController::GoToZone(int zone) {
    currentZone = zone;
    ShowFade("FadeInBlack");
    Invoke("ShowCurrentZone", 0.1f);
    Invoke("HideFade", 0.4f);
    PlaySelectSound();
}

// The record and its index are set together before the lock is acted on, so they name the same
// location in either case. The lock only decides which panel reacts and whether the policy banner
// is closed.
void MapScreenController::OnPressLocationButtonNewUI(int zone, int location, engine::Sprite* missionImage) {
    const bool locked = MapModel::IsLocationLocked(zone, location);
    selectedLocation = MapModel::GetLocation(zone, location);
    selectedLocationIndex = location;
    if (locked) {
        if (_locationObjectivesUIOnMap) _locationObjectivesUIOnMap->SetNeedMoreStars();
    } else {
        // SetObjectives receives the dereferenced record, so a null record has to be skipped here.
        if (_locationObjectivesUIOnMapNew && selectedLocation)
            _locationObjectivesUIOnMapNew->SetObjectives(*selectedLocation, missionImage);
        if (_privacyPolicy) _privacyPolicy->ClosePolicyBannerGUI();
    }
    PlaySelectSound();
}

// Differs from OnPressLocationButtonNewUI in the open case only: the objectives go to the same
// panel that handles locked locations, and neither record nor picture is passed.
void MapScreenController::OnPressLocationButton(int zone, int location) {
    const bool locked = MapModel::IsLocationLocked(zone, location);
    selectedLocation = MapModel::GetLocation(zone, location);
    selectedLocationIndex = location;
    if (locked) {
        if (_locationObjectivesUIOnMap) _locationObjectivesUIOnMap->SetNeedMoreStars();
    } else {
        if (_locationObjectivesUIOnMap) _locationObjectivesUIOnMap->SetObjectives();
        if (_privacyPolicy) _privacyPolicy->ClosePolicyBannerGUI();
    }
    PlaySelectSound();
}

// The hand-over is written at the press, before the delayed scene load, because this controller's
// own fields belong to the map scene. The location is a plain pointer that this class does not
// free.
void MapScreenController::OnButtonStartMission() {
    GameModel::LocationInfo = selectedLocation;
    GameModel::SetStoredZone(currentZone);
    GameModel::MissionIndex = selectedLocationIndex;
    engine::Debug::Log("MapScreenController OnButtonStartMission");
    ShowFade("FadeBlack");
    PlaySelectSound();
    // The wait leaves the fade time on screen before the scene is replaced.
    Invoke("LoadGameScene", 1.0f);
}

void MapScreenController::CloseObjectivesUI() {
    if (_locationObjectivesUIOnMap) _locationObjectivesUIOnMap->CloseObjectives();
}

void MapScreenController::Reflect(engine::ClassBuilder<MapScreenController>& c) {
    c.Field("_locationObjectivesUIOnMap", &MapScreenController::_locationObjectivesUIOnMap)
        .Field("_locationObjectivesUIOnMapNew", &MapScreenController::_locationObjectivesUIOnMapNew)
        .Field("_textCollectedStars", &MapScreenController::_textCollectedStars)
        .Field("_textZoneName", &MapScreenController::_textZoneName)
        .Field("_textZoneLocked", &MapScreenController::_textZoneLocked)
        .Field("_fadeToBlack", &MapScreenController::_fadeToBlack)
        .Field("_mapCamera", &MapScreenController::_mapCamera)
        .Field("_zoneLockedUI", &MapScreenController::_zoneLockedUI)
        .Field("_notificationWindow", &MapScreenController::_notificationWindow)
        .Field("_selectZoneAudio", &MapScreenController::_selectZoneAudio)
        .Field("_zoneUnlockedAudio", &MapScreenController::_zoneUnlockedAudio)
        .Field("_privacyPolicy", &MapScreenController::_privacyPolicy)
        .Field("SelectCircle", &MapScreenController::SelectCircle);
    // ShowCurrentZone, HideFade and LoadGameScene are the names passed to Invoke above; renaming
    // one means changing both its entry here and its Invoke call.
    c.Method("ShowCurrentZone", &MapScreenController::ShowCurrentZone)
        .Method("HideFade", &MapScreenController::HideFade)
        .Method("LoadGameScene", &MapScreenController::LoadGameScene)
        .Method("OnButtonNextZone", &MapScreenController::OnButtonNextZone)
        .Method("OnButtonPreviousZone", &MapScreenController::OnButtonPreviousZone)
        .Method("OnButtonStartMission", &MapScreenController::OnButtonStartMission)
        .Method("CloseObjectivesUI", &MapScreenController::CloseObjectivesUI)
        .Method("LoadOutro", &MapScreenController::LoadOutro)
        .Method("ShowZone", &MapScreenController::ShowZone);
}

}  // namespace kestrune
