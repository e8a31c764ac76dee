/*
 * Close destroys the component's own game object, and Reflect exposes Close by name to the
 * reflection system.
 */
#include "engine/services/HouseInterstitial.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine::services {

void HouseInterstitial::Close() {
    Debug::Log("ADS house advert closed");
    Destroy(gameObject());
}

void HouseInterstitial::Reflect(ClassBuilder<HouseInterstitial>& c) { c.Method("Close", &HouseInterstitial::Close); }

}  // namespace engine::services
