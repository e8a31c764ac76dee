/*
 * Builds the report from the map controller's static last-shown values, so it needs no live
 * controller or scene.
 */
#include "meta/campaign/MapReport.h"

#include <cstddef>

#include "engine/core/ReportSections.h"
#include "meta/campaign/MapScreenController.h"
#include "model/MapModel.h"

namespace kestrune {

nlohmann::json MapReport() {
    const int zone = MapScreenController::lastShownZone;
    // A negative zone would become a huge index in the cast below.
    if (zone < 0) return {{"zone", nullptr}};
    return {{"zone", zone},
            {"name", MapModel::zoneNames()[static_cast<std::size_t>(zone)]},
            {"locked", MapScreenController::lastShownZoneLocked}};
}

void AddMapReportSection() { engine::AddReportSection("map", &MapReport); }

}  // namespace kestrune
