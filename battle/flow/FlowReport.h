#pragma once
// The game's section of the headless report (--report): adds "game" with the game model's gold, the
// stored level, the side-list counts, the battle phase of the level flow ("deploy", "battle", "ended",
// or "none" outside a battle scene), whether reinforcements were sent and how many waves. Call once at
// start-up of a driver that writes reports (the section is evaluated at exit, before the world is reset);
// it goes through the engine core's report sections, which the driver reads.
#include <nlohmann/json.hpp>

namespace kestrune {

void AddGameReportSection();
// The section's value now.
nlohmann::json GameReport();

}  // namespace kestrune
