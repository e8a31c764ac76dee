/*
 * Turns a constant table of campaign rows into LocationInfo records grouped by zone, and answers
 * star and lock questions about them. Queries that need the records go through Zone, which builds
 * them on demand and checks the zone number. Locks are computed from completion flags at the
 * moment of asking, so a win shows in the next query with nothing to refresh.
 */
#include "model/MapModel.h"

#include <string>

#include "engine/core/Debug.h"
#include "model/TypedPrefs.h"

namespace kestrune {

namespace {

// The rows are filled by position, so the field order here must match them; two swapped ints would
// still compile and give wrong locations.
struct LocationRow {
    const char* key;
    int backgroundIndex;
    int playerCastleIndex;
    int enemyCastleIndex;
    int starsRequired;
    const char* title;
    int troopsCount;
    bool showUnitActions;
};

// Key, background, player castle, enemy castle, stars required, title, troops, unit actions.
const LocationRow kLocations[] = {
    {"0_0", 0, 0, 0, 0, "Destroy the Obrisal Dynasty", 2, false},
    {"0_1", 1, 0, 1, 1, "The Ukhousian Dynasty must fall", 3, false},
    {"0_2", 2, 1, 2, 1, "Obliterate the Hosha Kingdom", 3, false},
    {"0_3", 3, 1, 3, 2, "Burn down the Oqaris Kingdom", 4, false},
    {"0_4", 4, 2, 4, 3, "Vanquish the Midour Dynasty", 4, false},
    {"0_5", 5, 2, 5, 4, "Destroy the Yiddearian Kingdom", 5, false},
    {"0_6", 6, 1, 6, 4, "Capture the Chaiyurus Dynasty", 5, false},
    {"1_0", 20, 3, 9, 0, "Defeat the Gaiyura Kingdom", 6, false},
    {"1_1", 21, 4, 10, 0, "Obliterate the Daequca Dynasty", 6, false},
    {"1_2", 22, 4, 11, 0, "The Elakrumor Kingdom must fall", 6, false},
    {"1_3", 15, 0, 15, 2, "Vanquish the Pheadora Dynasty", 6, true},
    {"1_4", 18, 0, 13, 2, "Defeat the Godel Kingdom", 7, true},
    {"1_5", 29, 0, 12, 3, "The Situs Kingdom must be destroyed", 7, true},
    {"1_6", 28, 0, 14, 4, "Destroy the Chaeris Empire", 7, true},
    {"2_0", 24, 0, 24, 0, "Destroy the Ledel Dynasty", 10, false},
    {"2_1", 25, 0, 25, 1, "Invade the Naemore Kingdom", 10, false},
    {"2_2", 30, 0, 26, 2, "Capture the Auprodour Empire", 10, false},
    {"2_3", 31, 0, 27, 3, "Destroy the Phira Empire", 10, false},
    {"2_4", 32, 0, 28, 3, "The Crousinao Empire must fall", 10, false},
    {"2_5", 33, 0, 29, 4, "Obliterate the Aslopotish Empire", 10, false},
    {"3_0", 35, 0, 17, 0, "Destroy the Ivagary Kingdom", 8, false},
    {"3_1", 36, 0, 18, 0, "The Doubbicuria Kingdom must fall", 8, false},
    {"3_2", 37, 0, 19, 1, "The Qaesrisal Dynasty must end", 8, false},
    {"3_3", 38, 0, 20, 2, "Destroy the Uvrusidel Kingdom", 8, false},
    {"3_4", 39, 0, 30, 3, "The Xeyeagary Kingdom must fall!", 9, false},
    {"3_5", 40, 0, 22, 4, "Obliterate the Ekraiccoburg Empire", 9, false},
    {"3_6", 41, 0, 23, 4, "Vanquish the Okathen Kingdom", 9, false},
};

}  // namespace

void MapModel::Init() {
    if (_initialized) return;
    _zoneNames = {"Northumbria", "The Levant", "Alpha Centauri", "Hell"};
    std::vector<std::vector<LocationInfo>> zones(kZoneCount);
    for (const LocationRow& row : kLocations) {
        // The zone is the key's first digit.
        const int zone = row.key[0] - '0';
        // The location index is the record's place in its zone, not the key's second digit, so a
        // zone's rows must stay in key order for GetLocation(1, 3) to return "1_3".
        zones[static_cast<std::size_t>(zone)].emplace_back(row.key, row.backgroundIndex, row.playerCastleIndex,
                                                           row.enemyCastleIndex, row.starsRequired, row.title,
                                                           row.troopsCount, row.showUnitActions);
    }
    // The lists grow in a local and are moved in only when complete, so no pointer is handed out
    // while an append could still relocate records.
    _locations = std::move(zones);
    _initialized = true;
}

const std::vector<LocationInfo>* MapModel::Zone(int zone, const char* query) {
    // Must come before the range check: until the table is built ZoneCount() is 0 and every zone
    // would be refused.
    Init();
    if (zone < 0 || zone >= ZoneCount()) {
        engine::Debug::LogErrorf("MapModel.{}: zone {} does not exist (zones 0 … {})", query, zone, ZoneCount() - 1);
        return nullptr;
    }
    return &_locations[static_cast<std::size_t>(zone)];
}

const LocationInfo* MapModel::GetLocation(int zone, int location) {
    const std::vector<LocationInfo>* list = Zone(zone, "GetLocation");
    if (!list) return nullptr;
    if (location < 0 || location >= static_cast<int>(list->size())) {
        // Zone 2 holds six records, so GetLocation(2, 6) ends here and reports locations 0 … 5.
        engine::Debug::LogErrorf("MapModel.GetLocation: zone {} has no location {} (locations 0 … {})", zone, location,
                                 list->size() - 1);
        return nullptr;
    }
    return &(*list)[static_cast<std::size_t>(location)];
}

int MapModel::GetZoneStars(int zone) {
    const std::vector<LocationInfo>* list = Zone(zone, "GetZoneStars");
    if (!list) return 0;
    int stars = 0;
    for (const LocationInfo& location : *list) stars += location.IsCompleted() ? 1 : 0;
    return stars;
}

int MapModel::GetZoneMaxStars(int zone) {
    const std::vector<LocationInfo>* list = Zone(zone, "GetZoneMaxStars");
    return list ? static_cast<int>(list->size()) : 0;
}

int MapModel::StarsToUnlockZone(int zone) {
    // Unlike the other range checks this one is silent, and it needs no built table.
    if (zone < 0 || zone >= static_cast<int>(kStarsToUnlockZone.size())) return 0;
    return kStarsToUnlockZone[static_cast<std::size_t>(zone)];
}

bool MapModel::IsZoneLocked(int zone) {
    if (zone <= 0) return false;
    // The bound is the unlock table's five entries, not the four zones, so zone 4 passes and is
    // judged by the stars of zone 3.
    if (zone >= static_cast<int>(kStarsToUnlockZone.size())) {
        engine::Debug::LogErrorf("MapModel.IsZoneLocked: zone {} does not exist; reported locked", zone);
        return true;
    }
    // Only the zone just before counts: zone 2 with 4 stars in zone 1 gives 4 < 5, locked, and a
    // fifth star opens it. An entry above the previous zone's location count would keep the zone
    // shut for good.
    return GetZoneStars(zone - 1) < StarsToUnlockZone(zone);
}

bool MapModel::IsLocationLocked(int zone, int location) {
    const bool zoneLocked = IsZoneLocked(zone);
    engine::Debug::Logf("IsZoneLocked {} = {}", zone, zoneLocked ? "True" : "False");
    if (zoneLocked) return true;
    const LocationInfo* info = GetLocation(zone, location);
    // Reached for zones that IsZoneLocked lets through but that have no records, such as -1, or 4
    // once zone 3 has five stars.
    if (!info) return true;
    // Location "0_3" needs 2 stars, so any two wins in zone 0 open it, not necessarily the two
    // before it.
    return GetZoneStars(zone) < info->StarsRequired();
}

bool MapModel::IsZoneUnlockNotificationShown(int zone) {
    // The zone number is appended unchecked, so zone 1 reads "ZONE_UNLOCKED_NOTIFICATION_SHOWED1";
    // the setter must build the same key.
    return TypedPrefs::GetBool(kZoneUnlockedNotificationShowed + std::to_string(zone), false);
}

void MapModel::SetZoneUnlockNotificationShown(int zone) {
    TypedPrefs::SetBool(kZoneUnlockedNotificationShowed + std::to_string(zone), true);
}

}  // namespace kestrune
