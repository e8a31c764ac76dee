/*
 * Turns a fixed table of unit prices, build times and flags into a lookup map, and fixed lists of
 * kinds into tiers for random draws. Init has to run before lookups and before the zombie and army
 * draws; until then these log an error and give null, false or UnitType::Random. The map and the
 * tiers are shared state, which Init replaces and ResetForTests empties. The flag queries go
 * through Find, and the draws go through PickFrom.
 */
#include "model/UnitsRegistry.h"

#include <initializer_list>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace kestrune {

namespace {

// Kinds share a group only when all four values agree, which is why 120 gold and 7 seconds appear
// in three groups: one is not human, one is human, and one is strong and not human. An
// initializer_list does not own its elements; here they live as long as the namespace-scope table,
// but a group built from a temporary list would be left dangling.
struct CatalogGroup {
    int price;
    int buildTime;
    bool isStrong;
    bool isHuman;
    std::initializer_list<UnitType> kinds;
};

// The catalog, grouped by equal records: {price, build time, strong, human, kinds}.
const CatalogGroup kCatalog[] = {
    {20, 8, false, true, {UnitType::Goblin, UnitType::GoblinAlien}},
    {30, 6, false, true, {UnitType::UnarmedKnight,  UnitType::EnemyViking,    UnitType::Knight,
                          UnitType::MuscleGiant,    UnitType::GiantNinjaV2,   UnitType::CircleEnemy,
                          UnitType::CircleEnemyB,   UnitType::CircleEnemyC,   UnitType::CircleEnemyD,
                          UnitType::CircleEnemyE,   UnitType::CircleEnemyF,   UnitType::BadKnight,
                          UnitType::GiantB,         UnitType::GiantC,         UnitType::KnightGrey,
                          UnitType::GiantY,         UnitType::AlienGiant,     UnitType::AlienRifleman,
                          UnitType::AlienKnight,    UnitType::GiantIce,       UnitType::SpiderIce,
                          UnitType::IceCircleEnemy, UnitType::GiantPrendle,   UnitType::GiantDemon,
                          UnitType::GiantPyramid,   UnitType::VexlorPistolA,  UnitType::VexlorSVD,
                          UnitType::VexlorAK47,     UnitType::VexlorMP5K,     UnitType::VexlorMAC10,
                          UnitType::VexlorAKSU,     UnitType::VexlorShotgunA, UnitType::VexlorShotgunB,
                          UnitType::VexlorM249,     UnitType::ArmyShotgunB,   UnitType::ArmyM4}},
    {45, 6, false, true, {UnitType::GoldMiner, UnitType::GoldMinerAlien}},
    {70, 7, false, true, {UnitType::Archer}},
    {80, 12, false, true, {UnitType::ShieldKnight}},
    {100, 11, false, true, {UnitType::Wizard}},
    {120, 7, false, false, {UnitType::DarkMelee, UnitType::DarkPyro, UnitType::DarkSoldier}},
    {120,
     7,
     false,
     true,
     {UnitType::Giant,
      UnitType::GiantAlien,
      UnitType::ZombieA1,
      UnitType::ZombieA2,
      UnitType::ZombieA3,
      UnitType::ZombieB1,
      UnitType::ZombieB2,
      UnitType::ZombieB3,
      UnitType::ZombieC1,
      UnitType::ZombieC2,
      UnitType::ZombieC3,
      UnitType::Zombie9,
      UnitType::Zombie10,
      UnitType::ZombieShield,
      UnitType::ZombieShieldFast,
      UnitType::Spider,
      UnitType::GiantZombie,
      UnitType::GiantZombieWeapon,
      UnitType::Zombie0Weapon,
      UnitType::Zombie1Weapon,
      UnitType::SpikyZombie,
      UnitType::GiantSpikyZombie,
      UnitType::MuscleZombie,
      UnitType::MuscleZombieArmored,
      UnitType::MuscleZombieArmoredWeapon,
      UnitType::Pyro,
      UnitType::Rifleman,
      UnitType::ScifiRifleman,
      UnitType::LandShark,
      UnitType::GiantArmorZombie,
      UnitType::LandSharkArmored,
      UnitType::Golem,
      UnitType::FastRed,
      UnitType::GiantRed,
      UnitType::IkkoIkki,
      UnitType::GiantNinja,
      UnitType::ShieldKnightRed,
      UnitType::Zombie0,
      UnitType::Zombie1,
      UnitType::Zombie2,
      UnitType::Zombie3,
      UnitType::Zombie4,
      UnitType::ZombieDog,
      UnitType::ZombieVehi,
      UnitType::ZombieBarbarian,
      UnitType::ZombieMutant,
      UnitType::ZombieTauren,
      UnitType::ZombieWasp,
      UnitType::ZombieGargoyle,
      UnitType::ZombieBarbarianB,
      UnitType::CSSVD,
      UnitType::CSM4,
      UnitType::CSMac10,
      UnitType::CSMp5,
      UnitType::CSRPG,
      UnitType::PistolA,
      UnitType::PistolB,
      UnitType::CSM249,
      UnitType::CSShotgunA,
      UnitType::CSShotgunB,
      UnitType::CSG36,
      UnitType::CSSniper}},
    {120, 7, true, false, {UnitType::CyberA, UnitType::CyberB, UnitType::CyberC}},
    {150, 9, false, true, {UnitType::Cavalry}},
    {180, 11, false, true, {UnitType::GoblinCavalry}},
    {300, 9, false, true, {UnitType::Bot, UnitType::BotAlien}},
};

using enum UnitType;

// Init copies these lists into vectors, so clearing or editing a tier leaves them intact for the
// next Init.
const std::initializer_list<UnitType> kMinorZombies = {Zombie0,  Zombie1,  Zombie2,  Zombie3,  Zombie4,
                                                       ZombieA1, ZombieA2, ZombieA3, ZombieB1, ZombieB2,
                                                       ZombieB3, ZombieC1, ZombieC2, ZombieC3};
const std::initializer_list<UnitType> kHardZombies = {ZombieDog, ZombieVehi, ZombieBarbarian, ZombieMutant,
                                                      ZombieTauren};

// Keeps log lines readable for a value without a name: if 200 has none, it prints as "value 200".
std::string DescribeType(UnitType type) {
    std::string_view name = UnitTypeName(type);
    return name.empty() ? "value " + std::to_string(static_cast<int>(type)) : std::string(name);
}

// An empty tier has no valid index, so it is answered before the draw. The UnitType::Random
// returned then has no record in the catalog, so passing it on to Find logs a second error and
// gives null.
UnitType PickFrom(const std::vector<UnitType>& tier, const char* picker, const char* whyEmpty) {
    if (tier.empty()) {
        engine::Debug::LogErrorf("UnitsRegistry.{}: {}; returning Random", picker, whyEmpty);
        return UnitType::Random;
    }
    // Needs Range to exclude its upper bound: a tier of 14 kinds has the indices 0 to 13.
    return tier[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tier.size())))];
}

}  // namespace

void UnitsRegistry::Init() {
    // The map is built aside and moved in whole, so calling Init again replaces the catalog
    // instead of adding to it. Knight, for example, gets the path "Units/Knight", price 30 and
    // build time 6. If a kind were listed in two groups, emplace would keep the first record and
    // ignore the later one without a message.
    std::map<UnitType, UnitInfo> info;
    for (const CatalogGroup& group : kCatalog)
        for (UnitType kind : group.kinds)
            info.emplace(kind, UnitInfo("Units/" + std::string(UnitTypeName(kind)), group.price, group.buildTime,
                                        group.isStrong, group.isHuman));
    UnitsInfo = std::move(info);

    // The tiers overlap: normal has 14 minor, 5 hard and 2 further kinds, 21 in all, while medium
    // has the first 19 of them. The wasp and the second barbarian can therefore be drawn from
    // normal only.
    std::vector<UnitType> normal(kMinorZombies);
    normal.insert(normal.end(), kHardZombies);
    normal.insert(normal.end(), {ZombieWasp, ZombieBarbarianB});
    NormalZombies = std::move(normal);
    MinorZombies = kMinorZombies;
    // Assigning before inserting discards the old contents, so a repeated Init does not double the
    // tier.
    MediumZombies = kMinorZombies;
    MediumZombies.insert(MediumZombies.end(), kHardZombies);
    HardZombies = kHardZombies;
    ArmyUnits = {ArmyShotgunB, ArmyM4};
}

// Returns the map and the tiers set by Init to their state before it ran; pointers obtained from
// Find dangle afterwards.
void UnitsRegistry::ResetForTests() {
    UnitsInfo.clear();
    for (auto* tier : {&MinorZombies, &MediumZombies, &NormalZombies, &HardZombies, &ArmyUnits}) tier->clear();
}

// The result points into the map, so it stays valid only until the next Init or ResetForTests. The
// error tells an empty catalog apart from a single missing kind.
const UnitInfo* UnitsRegistry::Find(UnitType type) {
    auto it = UnitsInfo.find(type);
    if (it == UnitsInfo.end()) {
        engine::Debug::LogErrorf("UnitsRegistry: no catalog entry for unit type {}{}", DescribeType(type),
                                 UnitsInfo.empty() ? " (the catalog is empty: UnitsRegistry::Init has not run)" : "");
        return nullptr;
    }
    return &it->second;
}

// A kind without a record counts as not strong, and Find has already logged it, so false alone
// does not prove the kind is known.
bool UnitsRegistry::IsStrong(UnitType type) {
    const UnitInfo* info = Find(type);
    return info && info->IsStrong();
}

bool UnitsRegistry::IsHuman(UnitType type) {
    const UnitInfo* info = Find(type);
    return info && info->IsHuman();
}

namespace {
constexpr const char* kNoTier = "the tier is empty (UnitsRegistry::Init has not run)";
}  // namespace

UnitType UnitsRegistry::GetRandomUnit() { return PickFrom(DefaultUnits, "GetRandomUnit", kNoTier); }
UnitType UnitsRegistry::GetRandomMinorZombie() { return PickFrom(MinorZombies, "GetRandomMinorZombie", kNoTier); }
UnitType UnitsRegistry::GetRandomNormalZombie() { return PickFrom(NormalZombies, "GetRandomNormalZombie", kNoTier); }
UnitType UnitsRegistry::GetRandomMediumZombie() { return PickFrom(MediumZombies, "GetRandomMediumZombie", kNoTier); }
UnitType UnitsRegistry::GetRandomHardZombie() { return PickFrom(HardZombies, "GetRandomHardZombie", kNoTier); }
UnitType UnitsRegistry::GetRandomArmy() { return PickFrom(ArmyUnits, "GetRandomArmy", kNoTier); }
// Draws by position, so a repeated kind weighs more: in {Knight, Knight, Archer} Knight holds two
// of the three indices.
UnitType UnitsRegistry::PickRandom(const std::vector<UnitType>& units) {
    return PickFrom(units, "PickRandom", "the list of unit types is empty");
}

}  // namespace kestrune
