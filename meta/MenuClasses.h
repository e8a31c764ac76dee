#pragma once
// Registers the campaign's menu classes for content: the map screen and its zones, location buttons
// and objectives panels, the map's notification and first-mission arrow, the outro, adverts, privacy
// consent, the quit dialog, the more-games button and the review prompt. Idempotent.
namespace kestrune {

void RegisterMenuClasses();

}  // namespace kestrune
