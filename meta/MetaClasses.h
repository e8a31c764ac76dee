#pragma once
// Registers every class of meta/ that content names, once per name: the map screen and its zones,
// location buttons and objectives panels, the map's notification and first-mission arrow, the outro,
// adverts, privacy consent, the quit dialog, the more-games button, the review prompt, the settings
// menu, the music and the frame-rate overlays. Needs the folders below registered first; may be called
// again.
namespace kestrune {

void RegisterMetaClasses();

}  // namespace kestrune
