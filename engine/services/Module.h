#pragma once
// The services module: registers HouseInterstitial (the house advert panel's component). Safe to call
// more than once. The services themselves are described in Services.h.
namespace engine {

void RegisterServicesModule();

}  // namespace engine
