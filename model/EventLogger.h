#pragma once
// The game's event log: named events (app start, screens opened, locations completed, consent choices)
// written as debug-log lines "LOG EVENT: <name>". Nothing is sent anywhere else.
#include <string_view>

namespace kestrune {

class EventLogger {
public:
    EventLogger() = delete;

    // Writes "LOG EVENT: " followed by `name` (an empty name still writes the prefix).
    static void LogEvent(std::string_view name);
    // The first call of the process logs "Started App"; later calls do nothing.
    static void Init();
    static bool initialized() { return _initialized; }
    // For tests: forgets that the start was logged, as in a new process.
    static void ResetForTests() { _initialized = false; }

private:
    inline static bool _initialized = false;
};

}  // namespace kestrune
