#pragma once
// The campaign map's section of the headless report (--report): adds "map" with the zone the map showed
// last in this run ("zone", its "name" and whether it was "locked"), or {"zone": null} when no map was
// shown. Call once at start-up of a driver that writes reports (through the engine core's report sections).
#include <nlohmann/json.hpp>

namespace kestrune {

void AddMapReportSection();
nlohmann::json MapReport();

}  // namespace kestrune
