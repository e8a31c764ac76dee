/*
 * Win state is read from and written to the key-value store on each call and not held in the
 * record, so a const LocationInfo can still report changing progress.
 */
#include "model/LocationInfo.h"

#include <utility>

#include "model/EventLogger.h"
#include "model/TypedPrefs.h"

namespace kestrune {

LocationInfo::LocationInfo(std::string key, int backgroundIndex, int playerCastleIndex, int enemyCastleIndex,
                           int starsRequired, std::string title, int troopsCount, bool showUnitActions)
    : _backgroundIndex(backgroundIndex),
      _playerCastleIndex(playerCastleIndex),
      _enemyCastleIndex(enemyCastleIndex),
      _starsRequired(starsRequired),
      _key(std::move(key)),
      _title(std::move(title)),
      _troopsCount(troopsCount),
      _showUnitActions(showUnitActions) {}

bool LocationInfo::IsCompleted() const { return TypedPrefs::GetBool(_key + kComplete, false); }

void LocationInfo::SetCompleted(bool completed) const { TypedPrefs::SetBool(_key + kComplete, completed); }

void LocationInfo::LogCompletedOnce() const {
    const std::string logKey = kLogComplete + _key;
    if (TypedPrefs::GetBool(logKey, false)) return;
    // Logged before the flag is set: in the other order, a stop between the two steps would leave
    // the flag set and the event never logged.
    EventLogger::LogEvent("Completed " + _key);
    TypedPrefs::SetBool(logKey, true);
}

}  // namespace kestrune
