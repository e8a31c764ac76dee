#pragma once
// The campaign battle's classes for content: Manager (the campaign battle manager) and
// SetEnemyHouseGameImage (the mission image on the enemy house). Idempotent.
namespace kestrune {

void RegisterCampaignClasses();

}  // namespace kestrune
