/*
 * Writes named events to the debug log and lets the app-start event through once per process.
 */
#include "model/EventLogger.h"

#include <string>

#include "engine/core/Debug.h"

namespace kestrune {

void EventLogger::LogEvent(std::string_view name) { engine::Debug::Log(std::string("LOG EVENT: ").append(name)); }

void EventLogger::Init() {
    if (_initialized) return;
    _initialized = true;
    LogEvent("Started App");
}

}  // namespace kestrune
