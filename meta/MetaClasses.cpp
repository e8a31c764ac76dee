#include "meta/MetaClasses.h"

#include "engine/core/Reflection.h"
#include "meta/CreateMusic.h"
#include "meta/DontDestroyOnLoad.h"
#include "meta/FPSCounter.h"
#include "meta/GameMusic.h"
#include "meta/GameQuitDialog.h"
#include "meta/HUDFPS.h"
#include "meta/InterstitialIntegration.h"
#include "meta/LocationButton.h"
#include "meta/LocationButtonNew.h"
#include "meta/LocationObjectivesUIOnMap.h"
#include "meta/LocationObjectivesUIOnMapNew.h"
#include "meta/MapScreenController.h"
#include "meta/MapZoneButtons.h"
#include "meta/MapZoneUI.h"
#include "meta/MoreAppsButton.h"
#include "meta/NotificationWindow.h"
#include "meta/OutroScene.h"
#include "meta/PlaySoundsAtInterval.h"
#include "meta/PrivacyPolicy.h"
#include "meta/Review.h"
#include "meta/Settings.h"
#include "meta/TutorialArrowFirstMission.h"

namespace kestrune {

void RegisterMetaClasses() {
    using engine::Registry;
    // Music and the frame-rate overlays.
    Registry::Register<GameMusic>("GameMusic");
    Registry::Register<CreateMusic>("CreateMusic");
    Registry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
    Registry::Register<PlaySoundsAtInterval>("PlaySoundsAtInterval");
    Registry::Register<HUDFPS>("HUDFPS");
    Registry::Register<FPSCounter>("FPSCounter");

    // Settings.
    Registry::Register<Settings>("Settings");

    // The campaign map and the menus around it.
    Registry::Register<MapScreenController>("MapScreenController");
    Registry::Register<MapZoneUI>("MapZoneUI");
    Registry::Register<MapZoneButtons>("MapZoneButtons");
    Registry::Register<NotificationWindow>("NotificationWindow");
    Registry::Register<LocationButton>("LocationButton");
    Registry::Register<LocationButtonNew>("LocationButtonNew");
    Registry::Register<LocationObjectivesUIOnMap>("LocationObjectivesUIOnMap");
    Registry::Register<LocationObjectivesUIOnMapNew>("LocationObjectivesUIOnMapNew");
    Registry::Register<TutorialArrowFirstMission>("TutorialArrowFirstMission");
    Registry::Register<OutroScene>("OutroScene");
    Registry::Register<InterstitialIntegration>("InterstitialIntegration");
    Registry::Register<PrivacyPolicy>("PrivacyPolicy");
    Registry::Register<GameQuitDialog>("GameQuitDialog");
    Registry::Register<MoreAppsButton>("MoreAppsButton");
    Registry::Register<Review>("Review");
}

}  // namespace kestrune
