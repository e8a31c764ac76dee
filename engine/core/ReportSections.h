#pragma once
// The sections a program adds to the run report that the driver writes at exit (engine/app, --report).
// The game registers its own here before the run starts; the driver evaluates each one, in the order
// added, after the run and before the world is reset, and puts its value under its key at the report's
// top level. A section that throws is reported as null with an error logged (the driver's part).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using ReportSection = std::function<nlohmann::json()>;

// Adds a top-level section, or replaces the one already under `key` (keeping its place).
void AddReportSection(std::string key, ReportSection section);
void ClearReportSections();

// Every section added, in order; what the driver reads at exit.
const std::vector<std::pair<std::string, ReportSection>>& ReportSections();

}  // namespace engine
