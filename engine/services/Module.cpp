/*
 * Registers the services' component type with the reflection registry once per process, and puts
 * the services back to their defaults in ResetServices, which leaves that registration alone.
 */
#include "engine/services/Module.h"

#include "engine/core/Reflection.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "engine/services/Browser.h"
#include "engine/services/Dialogs.h"
#include "engine/services/HouseInterstitial.h"
#include "engine/services/Localization.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesConfig.h"

namespace engine {

void RegisterServicesModule() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Register<services::HouseInterstitial>("HouseInterstitial");
}

namespace services {

void ResetServices() {
    Localization::Install(nullptr);
    Browser::Install(nullptr);
    Dialogs::Install(nullptr);
    ReviewPrompt::Install(nullptr);
    Analytics::Reset();
    // Networks hold settings read from the configuration, so they are dropped along with it and
    // not left with old values.
    AdNetworks::Reset();
    ServicesConfig::Reset();
}

}  // namespace services
}  // namespace engine
