/*
 * Fills the engine's registry with the music, settings, map and menu components, and hooks the
 * advert code up to battle news. RegisterGameClasses calls it after the model, units, battle and
 * view folders and before net. Apart from the one ListenForNews call, the body is a flat list that
 * pairs a class with the name content uses for it.
 */
#include "meta/MetaClasses.h"

#include "engine/core/Reflection.h"
#include "meta/campaign/LocationButton.h"
#include "meta/campaign/LocationButtonNew.h"
#include "meta/campaign/LocationObjectivesUIOnMap.h"
#include "meta/campaign/LocationObjectivesUIOnMapNew.h"
#include "meta/campaign/MapScreenController.h"
#include "meta/campaign/MapZoneButtons.h"
#include "meta/campaign/MapZoneUI.h"
#include "meta/campaign/NotificationWindow.h"
#include "meta/campaign/OutroScene.h"
#include "meta/campaign/TutorialArrowFirstMission.h"
#include "meta/services/GameQuitDialog.h"
#include "meta/services/InterstitialIntegration.h"
#include "meta/services/MoreAppsButton.h"
#include "meta/services/PrivacyPolicy.h"
#include "meta/services/Review.h"
#include "meta/settings/DontDestroyOnLoad.h"
#include "meta/settings/FPSCounter.h"
#include "meta/settings/HUDFPS.h"
#include "meta/settings/Settings.h"
#include "meta/sounds/CreateMusic.h"
#include "meta/sounds/GameMusic.h"
#include "meta/sounds/PlaySoundsAtInterval.h"

namespace kestrune {

// Each string is a key shared with content: a C++ class can be renamed freely as long as its
// string stays the same.
void RegisterMetaClasses() {
    using engine::Registry;
    // Music and the frame-rate overlays.
    Registry::Register<GameMusic>("GameMusic");
    Registry::Register<CreateMusic>("CreateMusic");
    Registry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
    Registry::Register<PlaySoundsAtInterval>("PlaySoundsAtInterval");
    Registry::Register<HUDFPS>("HUDFPS");
    // HUDFPS and FPSCounter are separate classes with separate names, so content chooses between
    // them.
    Registry::Register<FPSCounter>("FPSCounter");

    // Settings.
    Registry::Register<Settings>("Settings");

    // The campaign map and the menus around it.
    Registry::Register<MapScreenController>("MapScreenController");
    Registry::Register<MapZoneUI>("MapZoneUI");
    Registry::Register<MapZoneButtons>("MapZoneButtons");
    Registry::Register<NotificationWindow>("NotificationWindow");
    Registry::Register<LocationButton>("LocationButton");
    // LocationButton and LocationButtonNew both offer "OnPress", but each calls a different method
    // of the map screen.
    Registry::Register<LocationButtonNew>("LocationButtonNew");
    Registry::Register<LocationObjectivesUIOnMap>("LocationObjectivesUIOnMap");
    Registry::Register<LocationObjectivesUIOnMapNew>("LocationObjectivesUIOnMapNew");
    Registry::Register<TutorialArrowFirstMission>("TutorialArrowFirstMission");
    Registry::Register<OutroScene>("OutroScene");
    Registry::Register<InterstitialIntegration>("InterstitialIntegration");
    // A static call, so it needs no InterstitialIntegration component in a scene. It runs each
    // time this function does.
    InterstitialIntegration::ListenForNews();  // the level flow's battle endings
    Registry::Register<PrivacyPolicy>("PrivacyPolicy");
    Registry::Register<GameQuitDialog>("GameQuitDialog");
    Registry::Register<MoreAppsButton>("MoreAppsButton");
    Registry::Register<Review>("Review");
}

}  // namespace kestrune
