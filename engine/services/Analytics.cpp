/*
 * Keeps one process-wide flag; setting it logs even when the value stays the same, while Reset
 * clears it silently.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Debug.h"

namespace engine::services {
namespace {
bool limited = false;
}

void Analytics::SetLimitUserTracking(bool limit) {
    limited = limit;
    Debug::Logf("Analytics: limit user tracking = {}", limit ? "True" : "False");
}

bool Analytics::limitUserTracking() { return limited; }

void Analytics::Reset() { limited = false; }

}  // namespace engine::services
