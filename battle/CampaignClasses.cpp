/*
 * Binds two component classes to their content names and makes no subscription to the units' news.
 */
#include "battle/CampaignClasses.h"

#include "battle/Manager.h"
#include "battle/SetEnemyHouseGameImage.h"
#include "engine/core/Component.h"

namespace kestrune {

void RegisterCampaignClasses() {
    engine::Registry::Register<Manager>("Manager");
    engine::Registry::Register<SetEnemyHouseGameImage>("SetEnemyHouseGameImage");
}

}  // namespace kestrune
