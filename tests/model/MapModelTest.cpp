/*
 * Pins the campaign map's table of zones and locations, and the star and lock rules worked out
 * from it. Progress lives in PlayerPrefs as one flag per location, and stars and locks follow
 * those flags whenever they are asked for. The tests therefore write or delete flags and query
 * again, without building the table anew. Several also check the log, since some queries write to
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/EventLogger.h"
#include "model/MapModel.h"

namespace kestrune::testing {
namespace {

class MapModelTest : public ModelTest {
protected:
    // The base set-up comes first because it resets the model's process state and opens the
    // preferences; the table is initialised on top of that.
    void SetUp() override {
        ModelTest::SetUp();
        MapModel::Init();
    }
    // Stores the completion flags of the first `count` locations of `zone` as the battle manager would.
    static void Complete(int zone, int count) {
        // GetLocation gives null past the end of a zone, so count must not exceed the zone's size,
        // which is 6 for zone 2 and 7 for the others.
        for (int i = 0; i < count; ++i) MapModel::GetLocation(zone, i)->SetCompleted(true);
    }
};

TEST_F(MapModelTest, TableHasItsZonesAndRecords) {
    EXPECT_EQ(MapModel::zoneNames(),
              (std::array<std::string, 4>{"Northumbria", "The Levant", "Alpha Centauri", "Hell"}));
    const int sizes[] = {7, 7, 6, 7};
    for (int z = 0; z < 4; ++z) {
        // A zone's maximum is one star per location. The assertion guards the loop below, which
        // dereferences that many records.
        ASSERT_EQ(MapModel::GetZoneMaxStars(z), sizes[z]);
        for (int i = 0; i < sizes[z]; ++i)
            EXPECT_EQ(MapModel::GetLocation(z, i)->Key(), std::to_string(z) + "_" + std::to_string(i));
    }
    const LocationInfo* l = MapModel::GetLocation(1, 5);
    EXPECT_EQ(l->Title(), "The Situs Kingdom must be destroyed");
    EXPECT_EQ(l->BackgroundIndex(), 29);
    EXPECT_EQ(l->PlayerCastleIndex(), 0);
    EXPECT_EQ(l->EnemyCastleIndex(), 12);
    EXPECT_EQ(l->StarsRequired(), 3);
    EXPECT_EQ(l->TroopsCount(), 7);
    EXPECT_TRUE(l->ShowUnitActions());
    const LocationInfo* last = MapModel::GetLocation(3, 6);
    EXPECT_EQ(last->Title(), "Vanquish the Okathen Kingdom");
    EXPECT_EQ(last->EnemyCastleIndex(), 23);
    EXPECT_FALSE(last->ShowUnitActions());
    EXPECT_EQ(MapModel::StarsToUnlockZone(0), 0);
    // The threshold is counted in stars of the zone before: zone 3 opens with five stars in zone
    // 2.
    EXPECT_EQ(MapModel::StarsToUnlockZone(3), 5);
}

// Callers may hold plain pointers to records, so a repeated Init must neither move nor replace
// them.
TEST_F(MapModelTest, SecondInitKeepsTheSameRecords) {
    const LocationInfo* before = MapModel::GetLocation(2, 3);
    MapModel::Init();
    EXPECT_EQ(MapModel::GetLocation(2, 3), before);
    EXPECT_EQ(before->Key(), "2_3");
}

// zoneLocked is indexed by zone. The open and locked lists name only the locations that matter for
// the case, mostly those on either side of a threshold.
struct LockCase {
    const char* label;
    std::vector<int> completed;  // completed locations per zone, the first n of each
    std::vector<bool> zoneLocked;
    std::vector<std::pair<int, int>> open, locked;  // (zone, location)
};

// A location is open when its zone is open and the zone's own stars reach the location's
// requirement. One star in zone 0 opens 0_1 and 0_2 but not 0_3. Four stars there leave zone 1
// locked, five open it. With stars {0, 5, 5, 0}, zone 1 is locked despite its own five, while
// zones 2 and 3 are open.
TEST_F(MapModelTest, LocksFollowTheStoredFlags) {
    const LockCase cases[] = {
        {"fresh", {0, 0, 0, 0}, {false, true, true, true}, {{0, 0}}, {{0, 1}, {1, 0}, {1, 3}}},
        {"one won", {1, 0, 0, 0}, {false, true, true, true}, {{0, 1}, {0, 2}}, {{0, 3}, {1, 0}}},
        {"four in zone 0", {4, 0, 0, 0}, {false, true, true, true}, {{0, 4}, {0, 6}}, {{1, 0}}},
        {"five in zone 0", {5, 0, 0, 0}, {false, false, true, true}, {{1, 0}, {1, 1}, {1, 2}}, {{1, 3}, {2, 0}}},
        {"zone 1 has two", {5, 2, 0, 0}, {false, false, true, true}, {{1, 3}, {1, 4}}, {{1, 5}}},
        {"all of zone 0 only", {7, 0, 0, 0}, {false, false, true, true}, {}, {{2, 0}, {3, 0}}},
        {"zone 3 needs zone 2, not zone 0",
         {0, 5, 5, 0},
         {false, true, false, false},
         {{3, 0}, {3, 1}},
         {{0, 1}, {1, 0}, {3, 2}}},
        {"four in zone 2", {7, 7, 4, 0}, {false, false, false, true}, {}, {{3, 0}}},
    };
    for (const LockCase& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        // All zones are filled before the first check, because a zone's lock depends on the stars
        // of another zone.
        for (int z = 0; z < 4; ++z) Complete(z, c.completed[static_cast<std::size_t>(z)]);
        for (int z = 0; z < 4; ++z) {
            EXPECT_EQ(MapModel::GetZoneStars(z), c.completed[static_cast<std::size_t>(z)]) << c.label;
            EXPECT_EQ(MapModel::IsZoneLocked(z), c.zoneLocked[static_cast<std::size_t>(z)]) << c.label << " zone " << z;
        }
        for (auto [z, i] : c.open) EXPECT_FALSE(MapModel::IsLocationLocked(z, i)) << c.label << " " << z << "_" << i;
        for (auto [z, i] : c.locked) EXPECT_TRUE(MapModel::IsLocationLocked(z, i)) << c.label << " " << z << "_" << i;
    }
}

TEST_F(MapModelTest, StarsCountFlagsNotWins) {
    const LocationInfo* first = MapModel::GetLocation(0, 0);
    first->SetCompleted(true);
    first->SetCompleted(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("0_0COMPLETE", -1), 1);
    EXPECT_EQ(MapModel::GetZoneStars(0), 1);
    // A stored 2 is not a completion.
    engine::PlayerPrefs::SetInt("0_1COMPLETE", 2);
    // Only an exact 1 counts, so the total stays at one star.
    EXPECT_EQ(MapModel::GetZoneStars(0), 1);
    // Overwrites the stored 2 with 1 as well, which is why the zone now reaches its full count.
    Complete(0, 7);
    EXPECT_EQ(MapModel::GetZoneStars(0), MapModel::GetZoneMaxStars(0));
}

// The line comes from the zone check made inside the location check, so it names the zone and its
// state, not the location. Each call writes it once.
TEST_F(MapModelTest, IsLocationLockedWritesTheZoneLine) {
    EXPECT_TRUE(MapModel::IsLocationLocked(1, 3));
    EXPECT_FALSE(MapModel::IsLocationLocked(0, 0));
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"IsZoneLocked 1 = True", "IsZoneLocked 0 = False"}));
}

// Logging has a stored flag of its own, apart from completion. Three wins set both flags again and
// again but leave one line.
TEST_F(MapModelTest, CompletionIsLoggedOncePerInstallation) {
    const LocationInfo* location = MapModel::GetLocation(0, 3);
    for (int win = 0; win < 3; ++win) {
        location->SetCompleted(true);
        location->LogCompletedOnce();
    }
    EXPECT_EQ(log->Count("LOG EVENT: Completed 0_3"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LOG_COMPLETE0_3", -1), 1);
    // The total of one also shows that SetCompleted writes nothing to the log.
    EXPECT_EQ(log->lines().size(), 1u);
    // The flag belongs to one location, and this one is logged although it was never marked
    // completed.
    MapModel::GetLocation(0, 4)->LogCompletedOnce();
    EXPECT_EQ(log->Count("LOG EVENT: Completed 0_4"), 1);
}

TEST_F(MapModelTest, ZoneUnlockNotificationFlag) {
    EXPECT_FALSE(MapModel::IsZoneUnlockNotificationShown(1));
    MapModel::SetZoneUnlockNotificationShown(1);
    // The zone number is appended to the key, so showing the notice for zone 1 leaves zone 2
    // untouched.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZONE_UNLOCKED_NOTIFICATION_SHOWED1", -1), 1);
    EXPECT_TRUE(MapModel::IsZoneUnlockNotificationShown(1));
    EXPECT_FALSE(MapModel::IsZoneUnlockNotificationShown(2));
}

// Zone 2 has locations 0 to 5, so index 6 is the first one past the end. For zones that do not
// exist, -1 answers as unlocked and 5 as locked.
TEST_F(MapModelTest, IndexesOutOfRangeAreLoggedAndAnswerAsForNothing) {
    EXPECT_EQ(MapModel::GetLocation(2, 6), nullptr);
    EXPECT_EQ(MapModel::GetLocation(4, 0), nullptr);
    EXPECT_EQ(MapModel::GetZoneStars(-1), 0);
    EXPECT_FALSE(MapModel::IsZoneLocked(-1));
    EXPECT_TRUE(MapModel::IsZoneLocked(5));
    // With both zones complete, zone 1 is open and has all its stars, so the locked answer for 1_9
    // can only come from the location not existing.
    Complete(0, 7);
    Complete(1, 7);
    EXPECT_TRUE(MapModel::IsLocationLocked(1, 9));
    EXPECT_TRUE(log->Contains("MapModel.GetLocation: zone 2 has no location 6 (locations 0 … 5)"));
    EXPECT_TRUE(log->Contains("MapModel.GetLocation: zone 4 does not exist (zones 0 … 3)"));
    EXPECT_TRUE(log->Contains("MapModel.GetLocation: zone 1 has no location 9"));
    EXPECT_TRUE(log->Contains("MapModel.IsZoneLocked: zone 5 does not exist"));
}

}  // namespace
}  // namespace kestrune::testing
