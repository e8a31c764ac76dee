#include "battle/CampaignClasses.h"

#include "battle/Manager.h"
#include "engine/core/Component.h"

namespace kestrune {

void RegisterCampaignClasses() { engine::Registry::Register<Manager>("Manager"); }

}  // namespace kestrune
