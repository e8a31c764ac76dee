#pragma once
// The networked battle's section of the headless report (--report): adds "net" with this peer's role
// ("host", "client" or "none"), whether it is connected, the number of player objects, the time scale,
// whether the battle ended and with what ("result": the result panel's title, "duration", "killedEnemies",
// "killedAllies" as shown), both sides' strengths and unit counts, the host's kill counters, and the
// layer's message and byte counters. Registered through the engine core's report sections.
#include <nlohmann/json.hpp>

namespace kestrune {

void AddNetReportSection();
nlohmann::json NetReport();

}  // namespace kestrune
