#pragma once
// HouseInterstitial: on the root of a house advert panel (Adverts.h). Close (the panel's close button)
// removes the panel.
#include "engine/core/Component.h"

namespace engine::services {

class HouseInterstitial : public Component {
public:
    void Close();
    static void Reflect(ClassBuilder<HouseInterstitial>& c);
};

}  // namespace engine::services
