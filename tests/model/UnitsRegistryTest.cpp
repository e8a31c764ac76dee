/*
 * Checks the static unit catalog: which unit types have a record, what those records hold, and how
 * the random pickers draw from the tier lists. The fixture fills the catalog before each test, and
 * the tests then read its shared static containers directly or through the lookups. Lookups and
 * pickers that find nothing return a harmless value and write a log line, so several tests count
 * the lines in the fixture's log. A test that empties the catalog fills it again before it ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModelTestFixture.h"
#include "engine/core/Random.h"
#include "model/UnitsRegistry.h"

namespace kestrune::testing {
namespace {

class UnitsRegistryTest : public ModelTest {
protected:
    // The base set-up comes first, then Init, so a test starts from a filled catalog whatever an
    // earlier test did to the static state.
    void SetUp() override {
        ModelTest::SetUp();
        UnitsRegistry::Init();
    }
};

// A second Init must replace the content, not append to it: the record count stays 115 and the
// tier keeps its kinds and their order. The tier is copied beforehand because a reference would
// show the refilled list and compare it with itself.
TEST_F(UnitsRegistryTest, HoldsTheSameCatalogAfterEveryInit) {
    ASSERT_EQ(UnitsRegistry::UnitsInfo.size(), 115u);
    const std::vector<UnitType> tier = UnitsRegistry::NormalZombies;
    UnitsRegistry::Init();
    ASSERT_EQ(UnitsRegistry::UnitsInfo.size(), 115u);
    EXPECT_EQ(UnitsRegistry::NormalZombies, tier);
    // Addresses are compared, not contents: the two names must stand for one and the same list, so
    // a change to one is a change to the other.
    EXPECT_EQ(&UnitsRegistry::DefaultUnits, &UnitsRegistry::NormalZombies);

    // The enum values that must have no record. A new unit type needs either a catalog record or a
    // place in this set, otherwise the loop below fails for it.
    const std::set<UnitType> uncatalogued = {UnitType::Random,
                                             UnitType::Skeleton,
                                             UnitType::Zombie5,
                                             UnitType::Zombie6,
                                             UnitType::Zombie7,
                                             UnitType::Zombie8,
                                             UnitType::ShieldKnightLight,
                                             UnitType::RandomMinorZombie,
                                             UnitType::RandomNormalZombie,
                                             UnitType::RandomMediumZombie,
                                             UnitType::RandomHardZombie,
                                             UnitType::RandomArmy};
    for (int i = 0; i < kUnitTypeCount; ++i) {
        const auto type = static_cast<UnitType>(i);
        const bool listed = UnitsRegistry::UnitsInfo.count(type) == 1;
        // For two bools, not equal means exactly one is true, so this fails both for a type found
        // in neither place and for one found in both.
        EXPECT_NE(listed, uncatalogued.count(type) == 1) << UnitTypeName(type);
        if (listed) {
            EXPECT_EQ(UnitsRegistry::UnitsInfo.at(type).TemplatePath(), "Units/" + std::string(UnitTypeName(type)));
        }
    }
}

struct RecordCase {
    UnitType type;
    const char* path;
    int price, buildTime;
    bool strong, human;
};

TEST_F(UnitsRegistryTest, RecordsOfEachPriceGroup) {
    // The flags are stated for each row because they do not follow from the names: ZombieGargoyle
    // counts as human here, DarkSoldier does not.
    const RecordCase cases[] = {
        {UnitType::Goblin, "Units/Goblin", 20, 8, false, true},
        {UnitType::VexlorAK47, "Units/VexlorAK47", 30, 6, false, true},
        {UnitType::GiantPrendle, "Units/GiantPrendle", 30, 6, false, true},
        {UnitType::GoldMiner, "Units/GoldMiner", 45, 6, false, true},
        {UnitType::Archer, "Units/Archer", 70, 7, false, true},
        {UnitType::ShieldKnight, "Units/ShieldKnight", 80, 12, false, true},
        {UnitType::Wizard, "Units/Wizard", 100, 11, false, true},
        {UnitType::DarkSoldier, "Units/DarkSoldier", 120, 7, false, false},
        {UnitType::ZombieGargoyle, "Units/ZombieGargoyle", 120, 7, false, true},
        {UnitType::CyberB, "Units/CyberB", 120, 7, true, false},
        {UnitType::Cavalry, "Units/Cavalry", 150, 9, false, true},
        {UnitType::GoblinCavalry, "Units/GoblinCavalry", 180, 11, false, true},
        {UnitType::BotAlien, "Units/BotAlien", 300, 9, false, true},
    };
    for (const RecordCase& c : cases) {
        const UnitInfo* info = UnitsRegistry::Find(c.type);
        // Stops the test on a missing record, since the lines below dereference the pointer.
        ASSERT_NE(info, nullptr) << c.path;
        EXPECT_EQ(info->TemplatePath(), c.path);
        EXPECT_EQ(info->Price(), c.price) << c.path;
        EXPECT_EQ(info->BuildTime(), c.buildTime) << c.path;
        EXPECT_EQ(UnitsRegistry::IsStrong(c.type), c.strong) << c.path;
        EXPECT_EQ(UnitsRegistry::IsHuman(c.type), c.human) << c.path;
    }
    // The bools add up as 0 or 1, so the two sums count the records in the whole catalog that have
    // the flag or lack it.
    int strong = 0, nonHuman = 0;
    for (auto& [type, info] : UnitsRegistry::UnitsInfo) {
        strong += info.IsStrong();
        nonHuman += !info.IsHuman();
    }
    EXPECT_EQ(strong, 3);
    EXPECT_EQ(nonHuman, 6);
    // Every lookup above finds its record, and a successful lookup must log nothing.
    EXPECT_TRUE(log->lines().empty());
}

// A missing record gives a null pointer from Find and false from both flag queries. Each failed
// lookup logs exactly one line, and a value outside the enum, such as 500, is logged as a number
// because it has no name.
TEST_F(UnitsRegistryTest, LookupWithoutEntryIsLoggedAndYieldsNoRecord) {
    EXPECT_EQ(UnitsRegistry::Find(UnitType::Skeleton), nullptr);
    EXPECT_FALSE(UnitsRegistry::IsHuman(UnitType::RandomArmy));
    EXPECT_FALSE(UnitsRegistry::IsStrong(static_cast<UnitType>(500)));
    EXPECT_EQ(log->Count("UnitsRegistry: no catalog entry for unit type Skeleton"), 1);
    EXPECT_EQ(log->Count("UnitsRegistry: no catalog entry for unit type RandomArmy"), 1);
    EXPECT_EQ(log->Count("UnitsRegistry: no catalog entry for unit type value 500"), 1);
}

TEST_F(UnitsRegistryTest, PickersAndLookupsBeforeInitAreLoggedNotFatal) {
    UnitsRegistry::ResetForTests();
    EXPECT_EQ(UnitsRegistry::GetRandomHardZombie(), UnitType::Random);
    EXPECT_EQ(UnitsRegistry::Find(UnitType::Goblin), nullptr);
    // One line comes from the picker and one from Find, so neither call may log twice.
    EXPECT_EQ(log->lines().size(), 2u);
    EXPECT_EQ(log->Count("UnitsRegistry.GetRandomHardZombie: the tier is empty (UnitsRegistry::Init has not run); "
                         "returning Random"),
              1);
    // The catalog is static and outlives this test, so it is left filled.
    UnitsRegistry::Init();
}

// The tier is held by pointer, so its size and content are read when the test runs, after SetUp
// has filled it.
struct PickerCase {
    const char* label;
    UnitType (*pick)();
    const std::vector<UnitType>* tier;
    std::size_t tierSize;
};

TEST_F(UnitsRegistryTest, PickersStayInTheirTierWithEvenShares) {
    const PickerCase cases[] = {
        {"GetRandomUnit", &UnitsRegistry::GetRandomUnit, &UnitsRegistry::NormalZombies, 21},
        {"GetRandomMinorZombie", &UnitsRegistry::GetRandomMinorZombie, &UnitsRegistry::MinorZombies, 14},
        {"GetRandomNormalZombie", &UnitsRegistry::GetRandomNormalZombie, &UnitsRegistry::NormalZombies, 21},
        {"GetRandomMediumZombie", &UnitsRegistry::GetRandomMediumZombie, &UnitsRegistry::MediumZombies, 19},
        {"GetRandomHardZombie", &UnitsRegistry::GetRandomHardZombie, &UnitsRegistry::HardZombies, 5},
        {"GetRandomArmy", &UnitsRegistry::GetRandomArmy, &UnitsRegistry::ArmyUnits, 2},
    };
    engine::Random::InitState(42);
    constexpr int kDraws = 10000;
    for (const PickerCase& c : cases) {
        // Checked before drawing, because the even share below is a division by this size.
        ASSERT_EQ(c.tier->size(), c.tierSize) << c.label;
        std::map<UnitType, int> counts;
        for (int i = 0; i < kDraws; ++i) ++counts[c.pick()];
        // Every kind of the tier comes up, nothing else does, each near its even share.
        EXPECT_EQ(counts.size(), c.tierSize) << c.label;
        // For a tier of 21 the share is 10000 / 21, about 476, and a count may lie roughly between
        // 381 and 571. For the tier of 2 it is 5000, give or take 1000.
        const double even = double(kDraws) / double(c.tierSize);
        for (auto& [type, n] : counts) {
            EXPECT_NE(std::find(c.tier->begin(), c.tier->end(), type), c.tier->end())
                << c.label << " gave " << UnitTypeName(type);
            EXPECT_NEAR(n, even, even * 0.2) << c.label << ": " << UnitTypeName(type);
        }
        // ZombieGargoyle has a catalog record but belongs to no tier, so no picker may return it.
        EXPECT_EQ(counts.count(UnitType::ZombieGargoyle), 0u) << c.label;
    }
}

TEST_F(UnitsRegistryTest, TiersHoldTheirKindsInOrder) {
    using enum UnitType;
    EXPECT_EQ(UnitsRegistry::HardZombies,
              (std::vector<UnitType>{ZombieDog, ZombieVehi, ZombieBarbarian, ZombieMutant, ZombieTauren}));
    EXPECT_EQ(UnitsRegistry::ArmyUnits, (std::vector<UnitType>{ArmyShotgunB, ArmyM4}));
    // Each larger tier starts with the smaller one.
    const auto& minor = UnitsRegistry::MinorZombies;
    const auto& medium = UnitsRegistry::MediumZombies;
    const auto& normal = UnitsRegistry::NormalZombies;
    EXPECT_EQ(minor.front(), Zombie0);
    EXPECT_EQ(minor.back(), ZombieC3);
    // This form of std::equal reads as many elements of the second list as the first one has, so
    // the second must not be the shorter.
    EXPECT_TRUE(std::equal(minor.begin(), minor.end(), medium.begin()));
    EXPECT_TRUE(std::equal(medium.begin(), medium.end(), normal.begin()));
    // The 14 minor kinds come first, so the five hard ones fill places 14 to 18 of the medium
    // tier. The normal tier then adds places 19 and 20.
    EXPECT_TRUE(std::equal(UnitsRegistry::HardZombies.begin(), UnitsRegistry::HardZombies.end(), medium.begin() + 14));
    EXPECT_EQ(normal[19], ZombieWasp);
    EXPECT_EQ(normal[20], ZombieBarbarianB);
    EXPECT_EQ(UnitsRegistry::PickRandom({Golem}), Golem);
}

}  // namespace
}  // namespace kestrune::testing
