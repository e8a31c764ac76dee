#pragma once
// The campaign's fixed table: four zones of six or seven locations, the stars that unlock each zone, and
// the lock rules. Static, built once per process by Init; the LocationInfo records then live until the
// process ends, so pointers to them (GameModel::LocationInfo, map buttons) stay valid.
//
// A star is a completed location; a zone's stars are counted live from the key-value store on every
// query. Zone z > 0 is locked while zone z − 1 has fewer stars than StarsToUnlockZone(z); a location is
// locked while its zone is, or while its own zone has fewer stars than its StarsRequired.
//
// A query before Init builds the table first (it is fixed, so there is nothing to wait for). Indexes must be
// in range (zones 0 … 3, locations 0 … count − 1); otherwise the query logs one error naming the indexes
// and answers as for nothing: GetLocation nullptr, counts 0, IsLocationLocked true (a location that does
// not exist cannot be entered). IsZoneLocked is false for every zone ≤ 0, follows the rule for 1 … 4
// (entry 4 of the unlock table is the zone after the last) and is true, with an error, above 4.
#include <array>
#include <string>
#include <vector>

#include "model/LocationInfo.h"

namespace kestrune {

class MapModel {
public:
    MapModel() = delete;

    static constexpr const char* kZoneUnlockedNotificationShowed = "ZONE_UNLOCKED_NOTIFICATION_SHOWED";
    static constexpr int kZoneCount = 4;

    // Builds the table the first time; later calls return at once.
    static void Init();
    static bool initialized() { return _initialized; }

    static const std::array<std::string, kZoneCount>& zoneNames() { return _zoneNames; }
    static int ZoneCount() { return static_cast<int>(_locations.size()); }
    static const LocationInfo* GetLocation(int zone, int location);
    // The number of the zone's completed locations.
    static int GetZoneStars(int zone);
    // The number of the zone's locations (7, 7, 6, 7).
    static int GetZoneMaxStars(int zone);
    // Entry `zone` of {0, 5, 5, 5, 5}; 0 outside 0 … 4.
    static int StarsToUnlockZone(int zone);
    static bool IsZoneLocked(int zone);
    // Also writes the debug line "IsZoneLocked <zone> = True|False".
    static bool IsLocationLocked(int zone, int location);
    static bool IsZoneUnlockNotificationShown(int zone);
    static void SetZoneUnlockNotificationShown(int zone);

private:
    static const std::vector<LocationInfo>* Zone(int zone, const char* query);

    inline static bool _initialized = false;
    inline static std::array<std::string, kZoneCount> _zoneNames;
    // Filled once and never resized afterwards, so element addresses are stable.
    inline static std::vector<std::vector<LocationInfo>> _locations;
    static constexpr std::array<int, 5> kStarsToUnlockZone = {0, 5, 5, 5, 5};
};

}  // namespace kestrune
