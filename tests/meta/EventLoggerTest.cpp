/*
 * Checks that EventLogger logs the start of the app once however often it is initialised, and that
 * event names, even an empty one, reach the log unaltered.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "model/EventLogger.h"

namespace kestrune {
namespace {

TEST(EventLoggerTest, StartIsLoggedOncePerProcess) {
    // The flag behind Init outlives a test, so it is cleared before the lines are counted.
    EventLogger::ResetForTests();
    engine::LogCapture log;
    EventLogger::Init();  // the map screen's set-up
    EventLogger::Init();  // a battle's set-up
    EventLogger::Init();  // back on the map
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"LOG EVENT: Started App"}));
    EXPECT_TRUE(EventLogger::initialized());
}

TEST(EventLoggerTest, EventLinesKeepTheNameAsGiven) {
    engine::LogCapture log;
    EventLogger::LogEvent("Completed 0_0");
    EventLogger::LogEvent("");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"LOG EVENT: Completed 0_0", "LOG EVENT: "}));
}

}  // namespace
}  // namespace kestrune
