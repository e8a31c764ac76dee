#pragma once
// The campaign battle's classes for content: Manager (the campaign battle manager). Idempotent.
namespace kestrune {

void RegisterCampaignClasses();

}  // namespace kestrune
