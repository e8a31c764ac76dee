/*
 * Puts the map and menu components into the engine's registry under the names content uses for
 * them. One function makes one Register call per class, and each string equals the class name
 * without its namespace. It only fills the registry and creates no component.
 */
#include "meta/MenuClasses.h"

#include "engine/core/Reflection.h"
#include "meta/GameQuitDialog.h"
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
#include "meta/PrivacyPolicy.h"
#include "meta/Review.h"
#include "meta/TutorialArrowFirstMission.h"

namespace kestrune {

// A class added to this group needs both its include above and a line here; the include alone
// registers nothing.
void RegisterMenuClasses() {
    using engine::Registry;
    Registry::Register<MapScreenController>("MapScreenController");
    Registry::Register<MapZoneUI>("MapZoneUI");
    Registry::Register<MapZoneButtons>("MapZoneButtons");
    Registry::Register<NotificationWindow>("NotificationWindow");
    Registry::Register<LocationButton>("LocationButton");
    Registry::Register<LocationButtonNew>("LocationButtonNew");
    Registry::Register<LocationObjectivesUIOnMap>("LocationObjectivesUIOnMap");
    // A class of its own, not a replacement for the panel above: content picks one or the other by
    // name.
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
