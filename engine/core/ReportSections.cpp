/*
 * Keeps report sections in one list, created on first use, so that a key stays where it was first
 * added.
 */
#include "engine/core/ReportSections.h"

namespace engine {

namespace {
std::vector<std::pair<std::string, ReportSection>>& sections() {
    static std::vector<std::pair<std::string, ReportSection>> s;
    return s;
}
}  // namespace

void AddReportSection(std::string key, ReportSection section) {
    for (auto& [k, s] : sections())
        if (k == key) {
            s = std::move(section);
            return;
        }
    sections().emplace_back(std::move(key), std::move(section));
}

void ClearReportSections() { sections().clear(); }

// The live list, not a copy: adding or clearing invalidates iterators into it.
const std::vector<std::pair<std::string, ReportSection>>& ReportSections() { return sections(); }

}  // namespace engine
