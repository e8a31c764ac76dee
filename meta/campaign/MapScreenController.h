#pragma once
// MapScreenController: the controller of the campaign map ("Map"). It shows one zone at a time (the
// template "MenuMap/ZonesNewUI/MapZone<z>" with its location buttons), the zone's name and stars, a
// locked panel for zones that are not open yet and the objectives of the location last pressed, and it
// starts the chosen mission: the battle scene "Game" loads 1 s after the start button, with the location,
// its index and the zone handed over through the game model ("LEVEL" := the zone).
//
// Set-up (Start, so that every object of the scene is awake), in this order:
//   1. the text language: the current language code is read and the language switched to "EN"; when it
//      was not "EN" the scene is loaded again (the rest still runs; the reloaded map is in English);
//   2. (nothing to release: the content store keeps what it loaded on purpose);
//   3. EventLogger::Init; 4. Instance := this; 5. the listener's master volume 0.5;
//   6. the first launch: "LOG EVENT: First Launch!" and "FIRST_LAUNCH" := false; 7. "LOG EVENT: Loaded
//      Map Screen"; 8. target frame rate 60, quality level 0, time scale 1; 9. MapModel::Init;
//   10. currentZone := "LEVEL" as a zone: the level flow of the battle raises "LEVEL" past 3, so above 3
//      shows zone 3 and below 0 zone 0 (logged); when that zone is locked, the highest open zone below it
//      (logged; a fresh installation opens on zone 0): the map never opens on a zone the player cannot
//      play, a locked one is seen only by browsing with the arrows. ShowZone(currentZone);
//   11. the unlock announcement: when the next zone is open and has not been announced, the notification
//      "<UNLOCKED_A> <zone name> !", the announcement stored, "LEVEL" := that zone, ShowZone of it and the
//      unlock sound. It waits for the reloaded map when step 1 reloads the scene, so that it is not shown
//      on a map that is thrown away at once (and then never again);
//   12. the fade object made inactive.
//
// ShowZone(z): the previous zone instance destroyed, SelectCircle moved out of view (1000, 1000, 1000),
// the zone template spawned at the origin and its MapZoneUI initialised with the map camera and the
// lock, the debug line "starsCollected = <n>", the stars text "<n>/<max>", the zone name, the objectives
// closed and the locked panel shown with its text when the zone is locked:
//   previous zone locked: "<GET_MORE_STARS_IN> <previous zone> <FIRST>"
//   otherwise:            "<GET> <stars to unlock> <MORE_STAR_IN or MORE_STARS_IN> <previous zone> <FIRST>"
// (<KEY>: the localised text; the number is the zone's whole requirement, not the stars still missing).
//
// Buttons and timed steps (methods by name): OnButtonNextZone / OnButtonPreviousZone (3 → 0, 0 → 3; the
// fade's "FadeInBlack", ShowCurrentZone after 0.1 s, HideFade after 0.4 s, the select sound),
// OnButtonStartMission, CloseObjectivesUI, LoadOutro, ShowCurrentZone, HideFade, LoadGameScene. The
// Escape key quits. Location presses come from LocationButton (OnPressLocationButtonNewUI) and
// LocationButtonNew (OnPressLocationButton); both select the location's record, so the start button
// always hands the battle the location whose index it hands over.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace kestrune {

class LocationInfo;
class LocationObjectivesUIOnMap;
class LocationObjectivesUIOnMapNew;
class NotificationWindow;
class PrivacyPolicy;

class MapScreenController : public engine::Component {
public:
    static constexpr const char* kZoneTemplate = "MenuMap/ZonesNewUI/MapZone";
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kOutroScene = "Outro0";
    static constexpr const char* kEnglish = "EN";
    static constexpr float kListenerVolume = 0.5f;

    inline static engine::Ref<MapScreenController> Instance;
    // The zone ShowZone showed last in this process (-1 before the first) and whether it was locked, for
    // the run report; written by ShowZone only.
    inline static int lastShownZone = -1;
    inline static bool lastShownZoneLocked = false;

    // Content.
    engine::Ref<LocationObjectivesUIOnMap> _locationObjectivesUIOnMap;
    engine::Ref<LocationObjectivesUIOnMapNew> _locationObjectivesUIOnMapNew;
    engine::Ref<engine::Text> _textCollectedStars;
    engine::Ref<engine::Text> _textZoneName;
    engine::Ref<engine::Text> _textZoneLocked;
    engine::Ref<engine::Animator> _fadeToBlack;
    engine::Ref<engine::Camera> _mapCamera;
    engine::Ref<engine::GameObject> _zoneLockedUI;
    engine::Ref<NotificationWindow> _notificationWindow;
    engine::Ref<engine::AudioSource> _selectZoneAudio;
    engine::Ref<engine::AudioSource> _zoneUnlockedAudio;
    engine::Ref<PrivacyPolicy> _privacyPolicy;
    engine::Ref<engine::Transform> SelectCircle;

    // Run-time state.
    int currentZone = 0;
    engine::Ref<engine::GameObject> zoneObject;
    const LocationInfo* selectedLocation = nullptr;
    int selectedLocationIndex = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowZone(int zone);
    void ShowCurrentZone();
    void HideFade();
    void LoadGameScene();
    void OnButtonNextZone();
    void OnButtonPreviousZone();
    void OnPressLocationButtonNewUI(int zone, int location, engine::Sprite* missionImage);
    void OnPressLocationButton(int zone, int location);
    void OnButtonStartMission();
    void CloseObjectivesUI();
    void LoadOutro();

    // A stored "LEVEL" as a zone index: 0 … 3, clamped.
    static int ZoneOfLevel(int level);
    // The zone the map opens on for a stored "LEVEL": ZoneOfLevel, or the highest open zone below it.
    static int OpeningZone(int level);
    // The locked panel's text for a zone whose previous zone is `previousZone`, from the localised keys.
    static std::string LockedText(const std::string& previousZone, bool previousLocked, int starsToUnlock);

    static void Reflect(engine::ClassBuilder<MapScreenController>& c);

private:
    void ShowFade(const char* state);
    // The zone arrows: the black flash, the zone shown 0.1 s later, the select sound.
    void GoToZone(int zone);
    void PlaySelectSound();
    void AnnounceUnlockedZone();
};

}  // namespace kestrune
