/*
 * Checks that report sections keep the order in which their keys were first added.
 */
#include <gtest/gtest.h>

#include "engine/core/ReportSections.h"

namespace engine {
namespace {

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (auto& [key, section] : ReportSections()) keys.push_back(key);
    return keys;
}

TEST(ReportSectionsTest, ASecondSectionUnderAKeyReplacesTheFirstInItsPlace) {
    // The list is global, so entries left by earlier code must go first.
    ClearReportSections();
    AddReportSection("game", [] { return nlohmann::json(1); });
    AddReportSection("map", [] { return nlohmann::json(2); });
    AddReportSection("game", [] { return nlohmann::json(3); });
    EXPECT_EQ(Keys(), (std::vector<std::string>{"game", "map"}));
    // The section is a function: calling the replacement yields 3.
    EXPECT_EQ(ReportSections()[0].second(), 3);

    ClearReportSections();
    EXPECT_TRUE(ReportSections().empty());
}

}  // namespace
}  // namespace engine
