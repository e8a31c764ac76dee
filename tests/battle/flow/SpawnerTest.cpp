// Enemy and third-side spawning with the real unit templates: the spawn points' filters, extras and cap,
// the third side's points, the enemy base's gold and attack timing, and which kinds the battles field.
#include <algorithm>
#include <map>
#include <set>

#include "FlowFixture.h"
#include "battle/deployment/CharacterManager.h"
#include "battle/spawning/ArmySpawnPoint.h"
#include "battle/spawning/EnemySpawnPoint.h"
#include "battle/spawning/EnemySpawner.h"
#include "engine/physics/BoxCollider.h"
#include "tests/content/TreeClasses.h"
#include "units/character/Character.h"
#include "units/looks/UnitColors.h"

namespace kestrune::testing {
namespace {

// The type is set after the component is added but before a frame runs, so the point's Start
// already sees it. Tests then either call SpawnUnit themselves or let frames do the spawning.
EnemySpawnPoint* EnemyPoint(UnitType type, Vector3 at) {
    GameObject* go = GameObject::Create("Point");
    go->transform()->SetPosition(at);
    auto* p = go->AddComponent<EnemySpawnPoint>();
    p->_unitType = type;
    return p;
}

// ---- enemy spawn points ----

struct FilterCase {
    const char* name;
    UnitType type;
    float x;
    // Empty when the point must give nothing; otherwise the type that comes out, which may differ
    // from the type the point was given.
    std::optional<UnitType> spawned;
};

class SpawnFilter : public ContentTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SpawnFilter, PointPositionDecidesWhatComesOut) {
    const FilterCase& fc = GetParam();
    EnemySpawnPoint* p = EnemyPoint(fc.type, {fc.x, 0, 10});
    p->SpawnUnit();
    GameObject* unit = p->lastSpawned();
    // A filtered point gives no unit and registers no target, yet it is not removed. That sets it
    // apart from a point over the enemy cap, which destroys itself.
    if (!fc.spawned) {
        EXPECT_EQ(unit, nullptr) << fc.name;
        EXPECT_TRUE(GameModel::PlayerTargets.empty()) << fc.name;
        EXPECT_FALSE(p->gameObject()->isPendingDestroy()) << fc.name << ": the point stays";
        return;
    }
    ASSERT_NE(unit, nullptr) << fc.name;
    // The point overwrites its own type with the replacement, so its later spawns use that type
    // too. A gold miner point therefore holds Goblin from here on, and its first unit is named
    // "EnemyGoblin0".
    EXPECT_EQ(p->_unitType, *fc.spawned) << fc.name << ": the replacement is kept";
    EXPECT_EQ(unit->name, "Enemy" + std::string(UnitTypeName(*fc.spawned)) + "0") << fc.name;
    EXPECT_EQ(unit->tag, "Enemy");
    EXPECT_EQ(unit->transform()->position(), Vector3(fc.x, 0, 10));
    ASSERT_NE(unit->GetComponent<Character>(), nullptr);
    EXPECT_TRUE(unit->GetComponent<Character>()->IsZombie());
    // Not each unit template has to carry UnitColors, so the enemy colour is checked only where
    // the component exists.
    if (auto* colors = unit->GetComponent<UnitColors>()) {
        EXPECT_TRUE(colors->IsEnemy);
    }
    // An enemy is a target for both other sides, so one spawn adds an entry to the player's list
    // and one to the third side's list.
    EXPECT_EQ(GameModel::PlayerTargets.size(), 1u);
    EXPECT_EQ(GameModel::ArmyTargets.size(), 1u);
    EXPECT_EQ(log->Count("Units/" + std::string(UnitTypeName(*fc.spawned))), 1);
}

// The limit itself still lets zombies out: -500 spawns and -499 does not. The swap from gold miner
// to goblin happens on both sides of the limit, and a Knight passes where the zombies are held
// back.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnFilter,
    ::testing::Values(FilterCase{"Zombie2 right of -500: nothing", UnitType::Zombie2, -400.0f, std::nullopt},
                      FilterCase{"Zombie2 left of -500", UnitType::Zombie2, -600.0f, UnitType::Zombie2},
                      FilterCase{"Zombie0 at exactly -500", UnitType::Zombie0, -500.0f, UnitType::Zombie0},
                      FilterCase{"ZombieC3 at -499: nothing", UnitType::ZombieC3, -499.0f, std::nullopt},
                      FilterCase{"gold miner becomes a goblin", UnitType::GoldMiner, -400.0f, UnitType::Goblin},
                      FilterCase{"alien gold miner on the left too", UnitType::GoldMinerAlien, -600.0f,
                                 UnitType::Goblin},
                      FilterCase{"Knight anywhere", UnitType::Knight, -400.0f, UnitType::Knight}));

TEST_F(ContentTest, LaterSpawnsOfAPointRepeatItsDrawnTypeThreeUnitsFurtherAlongX) {
    // The x of -600 lies on the side where the position filter lets zombies out, so whatever the
    // tier draws will appear.
    EnemySpawnPoint* p = EnemyPoint(UnitType::RandomHardZombie, {-600, 0, 5});
    p->SpawnUnit();
    const UnitType drawn = p->_unitType;
    EXPECT_NE(std::find(UnitsRegistry::HardZombies.begin(), UnitsRegistry::HardZombies.end(), drawn),
              UnitsRegistry::HardZombies.end());
    ASSERT_NE(p->lastSpawned(), nullptr);
    p->SpawnUnit();
    ASSERT_NE(p->lastSpawned(), nullptr);
    EXPECT_EQ(p->lastSpawned()->name, "Enemy" + std::string(UnitTypeName(drawn)) + "1");
    // The offset and the name both follow the number of earlier spawns: the first unit stands at
    // -600 with suffix 0, the second at -600 + 3 = -597 with suffix 1.
    EXPECT_EQ(p->lastSpawned()->transform()->position(), Vector3(-597, 0, 5));
    EXPECT_EQ(p->spawnedCount, 2);
}

TEST_F(ContentTest, AboutThirtyPercentOfRandomPointsVanish) {
    // At one unit per point, 120 points stay below the cap of 190 enemies, so a point that goes
    // away does so because of its draw and not because of the cap.
    const int points = 120;
    int vanished = 0;
    for (int i = 0; i < points; ++i) {
        EnemySpawnPoint* p = EnemyPoint(UnitType::Random, {-400.0f + static_cast<float>(i), 0, 10});
        p->SpawnUnit();
        if (p->gameObject()->isPendingDestroy())
            ++vanished;
        else {
            // A point that stays has replaced the placeholder with a concrete draw, which its
            // later spawns would repeat.
            EXPECT_NE(p->_unitType, UnitType::Random);
        }
    }
    // With 120 points the share varies by about 0.04 around 0.3, hence the wide tolerance.
    EXPECT_NEAR(vanished / double(points), 0.3, 0.1);
}

TEST_F(ContentTest, MoreThan190EnemiesMakeAPointRemoveItself) {
    AddEnemies(190);
    EnemySpawnPoint* atCap = EnemyPoint(UnitType::Knight, {-400, 0, 10});
    // The cap is compared before the spawn. With 190 enemies this point still spawns and makes it
    // 191; the next point finds 191, gives nothing and removes itself, so the count stays there.
    atCap->SpawnUnit();
    EXPECT_NE(atCap->lastSpawned(), nullptr) << "190 is not above the cap";
    EnemySpawnPoint* over = EnemyPoint(UnitType::Knight, {-400, 0, 14});
    over->SpawnUnit();
    EXPECT_EQ(over->lastSpawned(), nullptr);
    EXPECT_TRUE(over->gameObject()->isPendingDestroy());
    EXPECT_EQ(GameModel::PlayerTargets.size(), 191u);
}

struct ExtraCase {
    int level;
    double chance;  // of each extra spawn
    int maxExtras;  // per point
};

class EnemyExtras : public ContentTest, public ::testing::WithParamInterface<ExtraCase> {};

// Creates the points one at a time, runs their Start and counts the extra spawns each one
// announces in the log. No extra unit is actually spawned, so the enemy cap plays no part.
TEST_P(EnemyExtras, HighLevelsAddSpawns) {
    const ExtraCase& ec = GetParam();
    GameModel::SetLevel(ec.level);
    const int points = 200;
    int extras = 0, most = 0;
    for (int i = 0; i < points; ++i) {
        // Cleared for each point, so that n counts the extras of this point alone and the maximum
        // per point can be found.
        log->Clear();
        EnemyPoint(UnitType::Knight, {-400, 0, 10});
        engine::World::Get().Frame(0.0f);  // Start only: the spawns are due later
        const int n = log->Count("SpawnAdditionalUnit");
        extras += n;
        most = std::max(most, n);
    }
    // Must match exactly: more extras than allowed fail, and so does a maximum that 200 points
    // never reach.
    EXPECT_EQ(most, ec.maxExtras) << "level " << ec.level;
    // The share is taken over all possible extras, so 200 points with up to 2 each are divided by
    // 400. The lower bound of 1 avoids a division by zero at levels that allow no extras.
    EXPECT_NEAR(extras / double(points * std::max(ec.maxExtras, 1)), ec.chance, 0.07) << "level " << ec.level;
}

// The chances fit 1 - 0.003 × level: 0.841 at level 53 and 0.4 at level 200, with nothing left at
// 334, where the result drops below zero. Level 52 has no extras although the formula would give
// 0.844, so the extras begin at 53.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyExtras,
                         ::testing::Values(ExtraCase{52, 0.0, 0}, ExtraCase{53, 0.841, 1}, ExtraCase{200, 0.4, 2},
                                           ExtraCase{334, 0.0, 0}));

TEST_F(ContentTest, PointsSpawnTheirUnitWithinATenthOfASecond) {
    EnemySpawnPoint* p = EnemyPoint(UnitType::Knight, {-420, 0, 8});
    Counter defend;
    GameModel::OnEnemyArmyDefend.Subscribe(&defend, &Counter::Hit);
    // A frame of no length runs Start, which already raises the defend order, but leaves the timed
    // spawn pending.
    engine::World::Get().Frame(0.0f);
    EXPECT_EQ(defend.count, 1);
    // 0.15 s is longer than the greatest delay of 0.1 s, so the unit must be out whatever delay
    // was drawn.
    Run(0.15f);
    EXPECT_NE(p->lastSpawned(), nullptr);
}

// ---- third-side spawn points ----

TEST_F(ContentTest, ArmyPointsSpawnOnlyWhenTheThirdSideIsEnabled) {
    GameObject* go = GameObject::Create("Army point");
    go->transform()->SetPosition({-450, 0, 40});
    auto* p = go->AddComponent<ArmySpawnPoint>();
    GameModel::ArmyEnabled = false;
    p->SpawnUnit();
    EXPECT_EQ(p->lastSpawned(), nullptr);

    GameModel::ArmyEnabled = true;
    // These two put entries into PlayerTargets and ArmyTargets, which lets the checks below tell
    // the different counts apart.
    AddEnemies(2);  // ArmyTargets: 2
    p->SpawnUnit();
    p->SpawnUnit();
    ASSERT_NE(p->lastSpawned(), nullptr);
    const UnitType type = p->_unitType;
    EXPECT_TRUE(type == UnitType::ArmyShotgunB || type == UnitType::ArmyM4);
    // The number in the name comes from the size of ArmyTargets and not from the point's own
    // count: this is the point's second unit, which would otherwise end in 1.
    EXPECT_EQ(p->lastSpawned()->name, "Army" + std::string(UnitTypeName(type)) + "2");
    EXPECT_EQ(p->lastSpawned()->tag, "Army");
    // Only real spawns move the place along: the first unit stands at -450 and the second at -447.
    // Had the call with the third side disabled been counted, the second would stand at -444.
    EXPECT_EQ(p->lastSpawned()->transform()->position(), Vector3(-447, 0, 40));
    EXPECT_TRUE(p->lastSpawned()->GetComponent<Character>()->IsArmy());
    // The player may attack both other sides, so the list holds 2 enemies and 2 army units.
    // EnemyTargets holds just the 2 army units, as there are no player units here.
    EXPECT_EQ(GameModel::PlayerTargets.size(), 4u);
    EXPECT_EQ(GameModel::EnemyTargets.size(), 2u);
}

class ArmyExtras : public ContentTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ArmyExtras, AtMostSoManyUnitsPerPoint) {
    const auto [level, most] = GetParam();
    GameModel::SetLevel(level);
    int seen = 0;
    for (int i = 0; i < 300; ++i) {
        log->Clear();
        GameObject::Create("Army point")->AddComponent<ArmySpawnPoint>();
        engine::World::Get().Frame(0.0f);
        // Start logs just the additional spawns, so the point's ordinary unit is added as 1. A
        // point with three extras counts as 4.
        seen = std::max(seen, 1 + log->Count("SpawnAdditionalUnit"));
    }
    // The extras are random, so the maximum over 300 points is compared. It has to be reached and
    // must not be exceeded.
    EXPECT_EQ(seen, most) << "level " << level;
}

// The limit jumps between neighbouring levels: 2 units per point at level 60, but 4 at 61.
INSTANTIATE_TEST_SUITE_P(Levels, ArmyExtras, ::testing::Values(std::pair{40, 1}, std::pair{60, 2}, std::pair{61, 4}));

// ---- the enemy base ----

class Base : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Ground for a navigation mesh: units that cannot walk give themselves up.
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Battle ground";
        // The box is 1 high and centred at -0.5, so its top lies at y 0, where the units stand. It
        // spans x from -410 to -290 and z from -18 to 42, which covers the spawn places used
        // below.
        ground->transform()->SetPosition({-350, -0.5f, 12});
        ground->AddComponent<engine::BoxCollider>()->size = Vector3(120, 1, 60);
    }
    // The marker is created first, so that the base can find it by its tag when it starts.
    EnemySpawner* Spawner(float buildAdd) {
        GameObject* marker = GameObject::Create("Spawn position");
        marker->tag = EnemySpawner::kSpawnPositionTag;
        marker->transform()->SetPosition({-330, 0, 12});
        auto* s = GameObject::Create("Enemy base")->AddComponent<EnemySpawner>();
        // Equal bounds take the chance out of the added build time, so the build moments can be
        // worked out in advance.
        s->_timerBuildAddMin = s->_timerBuildAddMax = buildAdd;
        return s;
    }
};

TEST_F(Base, HundredGoldBuildThreeGoldMinersAndEndAtMinus35) {
    // No build time beyond the gold miner's own 6 s: builds at 6, 12 and 18 s, then the gold is gone.
    EnemySpawner* s = Spawner(0.0f);
    // Runs half a second past the build moment at 6 s, which leaves room for frames that overshoot
    // it, while the second build at 12 s is still far off.
    Run(6.5f, 0.1f);
    EXPECT_FLOAT_EQ(EnemySpawner::Gold, 55.0f);
    ASSERT_EQ(s->enemiesRoot()->transform()->childCount(), 1);
    engine::Transform* unit = s->enemiesRoot()->transform()->GetChild(0);
    EXPECT_EQ(unit->GetComponent<Character>()->UnitType, UnitType::GoldMiner);
    EXPECT_TRUE(unit->GetComponent<Character>()->IsZombie());
    ASSERT_NE(unit->GetComponent<UnitColors>(), nullptr);
    EXPECT_TRUE(unit->GetComponent<UnitColors>()->IsEnemy) << "the base's units wear the enemy's colour";
    EXPECT_EQ(unit->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(unit->position().x, -330.0f, 0.5f);
    EXPECT_EQ(GameModel::PlayerTargets.size(), 1u);
    EXPECT_EQ(EnemySpawner::Instance.get(), s);
    Run(6.0f, 0.1f);
    // Each gold miner costs 45, so the gold goes 100, 55, 10. A build needs some gold left but not
    // the full price, which is why the 10 still pay for a third miner and end at -35.
    EXPECT_FLOAT_EQ(EnemySpawner::Gold, 10.0f);
    Run(6.0f, 0.1f);
    EXPECT_FLOAT_EQ(EnemySpawner::Gold, -35.0f);
    // Another 20 s would hold three more build moments. The gold is below zero, so none of them
    // may build or charge anything.
    Run(20.0f, 0.1f);
    EXPECT_FLOAT_EQ(EnemySpawner::Gold, -35.0f);
}

TEST_F(Base, GoldMinersAreAlienAtLevelTwoAndBuildTimeDoublesInTheFirstMission) {
    GameModel::SetLevel(2);
    EnemySpawner* s = Spawner(1.0f);
    engine::World::Get().Frame(0.0f);
    EXPECT_EQ(s->nextUnitType(), UnitType::GoldMinerAlien);
    EXPECT_FLOAT_EQ(s->buildTimer, 7.0f);  // 1 + the build time 6

    engine::World::Get().Reset();
    // Level 0 with mission index 0 is the first mission, where the whole sum is doubled: (1 + 6) ×
    // 2 = 14.
    GameModel::SetLevel(0);
    GameModel::MissionIndex = 0;
    s = Spawner(1.0f);
    engine::World::Get().Frame(0.0f);
    EXPECT_EQ(s->nextUnitType(), UnitType::GoldMiner);
    EXPECT_FLOAT_EQ(s->buildTimer, 14.0f);
}

struct AttackCase {
    int enemies;
    std::vector<std::pair<float, int>> ordersBy;  // (scene seconds, orders so far)
};

class BaseAttack : public Base, public ::testing::WithParamInterface<AttackCase> {};

// Two conditions meet here: more than 25 s since the last order and a build moment. With moments
// every 7 s the first order comes at 28 s. The wait then ends at 53 s, but the next moment is 56
// s, so the second order comes there and not at 53 s.
TEST_P(BaseAttack, OrdersComeAtBuildMomentsAfter25SecondsWithMoreThanThreeEnemies) {
    // Build moments every 7 s (1 + the gold miner's 6; each overshoots by up to a frame); no gold, so the
    // enemy count stays as set.
    const AttackCase& ac = GetParam();
    EnemySpawner* s = Spawner(1.0f);
    Counter attack;
    GameModel::OnEnemyArmyAttack.Subscribe(&attack, &Counter::Hit);
    AddEnemies(ac.enemies);
    engine::World::Get().Frame(0.0f);
    // Emptied after the frame that runs Start, so that nothing set there can bring the gold back.
    // A built miner would raise the enemy count and change the condition under test.
    EnemySpawner::Gold = 0.0f;
    float now = 0.0f;
    for (auto [at, orders] : ac.ordersBy) {
        // The table holds times since the start, while Run takes a duration, so each step runs the
        // difference: from 27.5 to 29 s it is 1.5 s.
        Run(at - now, 0.1f);
        now = at;
        EXPECT_EQ(log->Count("A.I. Attack~!!"), orders) << ac.enemies << " enemies, by " << at << " s";
        EXPECT_EQ(attack.count, orders);
    }
    // The base with 3 enemies never gives an order, so it has no attack time to compare.
    if (ac.ordersBy.back().second > 0) {
        EXPECT_NEAR(s->lastAttackTime, 56.5f, 0.6f);  // the eighth moment, with the frames' overshoot
    }
}

// The times bracket both orders: none by 27.5 s and one by 29 s, still one by 55.5 s and two by 58
// s. Three enemies are not more than three, so a full minute passes without an order.
INSTANTIATE_TEST_SUITE_P(Counts, BaseAttack,
                         ::testing::Values(AttackCase{4, {{27.5f, 0}, {29.0f, 1}, {55.5f, 1}, {58.0f, 2}}},
                                           AttackCase{3, {{60.0f, 0}}}));

TEST_F(Base, MissingSpawnPositionIsLoggedAndTheBaseStandsIn) {
    auto* s = GameObject::Create("Enemy base")->AddComponent<EnemySpawner>();
    // The base is placed before the first frame and away from the marker position of the other
    // tests, so a unit near x -300 can only have come from the base's own place.
    s->transform()->SetPosition({-300, 0, 20});
    s->_timerBuildAddMin = s->_timerBuildAddMax = 0.0f;
    Run(6.5f, 0.1f);
    EXPECT_TRUE(log->Contains("no _spawnPos and no object tagged \"Enemy spawn position\""));
    ASSERT_EQ(s->enemiesRoot()->transform()->childCount(), 1);
    EXPECT_NEAR(s->enemiesRoot()->transform()->GetChild(0)->position().x, -300.0f, 0.5f);
    EXPECT_EQ(s->enemiesRoot()->transform()->GetChild(0)->localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace kestrune::testing

namespace kestrune::testing {
namespace {

// ---- the army layouts ----

std::vector<EnemySpawnPoint*> PointsOf(const GameObject* layout) {
    // A layout that failed to load gives an empty list, so callers that expect points fail on
    // their own check instead of reading a null pointer.
    return layout ? layout->GetComponentsInChildren<EnemySpawnPoint>(true) : std::vector<EnemySpawnPoint*>{};
}

TEST_F(ContentTest, EveryArmyAndWaveGroupLoadsAndArmiesGrowWithTheLevel) {
    std::size_t previous = 0;
    // 28 is the highest army number that the level flow draws, so this range covers all the armies
    // it can ask for.
    for (int level = 0; level <= 28; ++level) {
        const std::string path = "EnemyArmies/EnemyArmyLevel" + std::to_string(level);
        const GameObject* layout = engine::ResourceStore::LoadTemplate(path);
        ASSERT_NE(layout, nullptr) << path;
        const auto points = PointsOf(layout);
        // Equal sizes are allowed; an army just may not be smaller than the one of the level
        // before.
        EXPECT_GE(points.size(), previous) << path;
        previous = points.size();
        for (const EnemySpawnPoint* p : points) {
            // Minor zombies stand only where they may rise; everything else has a template.
            const Vector3 at = p->transform()->position();
            if (EnemySpawnPoint::IsFilteredZombie(p->_unitType)) {
                // A filtered zombie further right would never come out, so its point would be dead
                // weight in the layout.
                EXPECT_LE(at.x, EnemySpawnPoint::kZombieFilterX) << path;
            }
            // Types without a catalogue entry are skipped, since there is no template path to look
            // up for them.
            if (const UnitInfo* info = UnitsRegistry::Find(p->_unitType)) {
                EXPECT_TRUE(engine::ResourceStore::TemplateExists(info->TemplatePath())) << path;
            }
        }
        // Armies from 24 on need an enemy base in their layout besides their spawn points.
        if (level >= 24) {
            EXPECT_NE(layout->GetComponentInChildren<EnemySpawner>(true), nullptr) << path;
        }
    }
    // After the loop this holds the point count of army 28, the largest one.
    EXPECT_GE(previous, 60u);
    for (const std::string& name : WaveGroupNames())
        EXPECT_FALSE(PointsOf(engine::ResourceStore::LoadTemplate("EnemyArmies/" + name)).empty()) << name;
    EXPECT_NE(engine::ResourceStore::LoadTemplate("Game/HUD"), nullptr);
    EXPECT_NE(engine::ResourceStore::LoadTemplate("Game/LevelFlow"), nullptr);
}

// ---- the kinds the battles field ----

// A class on a unit template acts in the game only when a battle can field that kind: from an army, a
// wave, an enemy base, a random tier, the third side or the player's troops (or as a wizard's skeleton).
// A class that only unfielded kinds carry is code no player ever meets.
TEST_F(ContentTest, EveryClassOnAUnitTemplateIsOnAKindThatABattleFields) {
    // An enemy base picks its gold miner by level, the alien one at level 2 for example, so both
    // kinds count as fielded whatever the layouts list.
    std::set<UnitType> kinds{UnitType::GoldMiner, UnitType::GoldMinerAlien};
    auto field = [&](UnitType t) {
        // A placeholder stands for its whole tier, because a battle may draw any member of it. A
        // type that is no placeholder counts as itself.
        const std::vector<UnitType>* tier = t == UnitType::Random               ? &UnitsRegistry::DefaultUnits
                                            : t == UnitType::RandomMinorZombie  ? &UnitsRegistry::MinorZombies
                                            : t == UnitType::RandomNormalZombie ? &UnitsRegistry::NormalZombies
                                            : t == UnitType::RandomMediumZombie ? &UnitsRegistry::MediumZombies
                                            : t == UnitType::RandomHardZombie   ? &UnitsRegistry::HardZombies
                                            : t == UnitType::RandomArmy         ? &UnitsRegistry::ArmyUnits
                                                                                : nullptr;
        if (tier)
            kinds.insert(tier->begin(), tier->end());
        else
            kinds.insert(t);
    };
    std::vector<std::string> layouts = WaveGroupNames();
    for (int level = 0; level <= 28; ++level) layouts.push_back("EnemyArmyLevel" + std::to_string(level));
    for (const std::string& name : layouts) {
        const GameObject* layout = engine::ResourceStore::LoadTemplate("EnemyArmies/" + name);
        ASSERT_NE(layout, nullptr) << name;
        for (const EnemySpawnPoint* p : PointsOf(layout)) field(p->_unitType);
        for (const ArmySpawnPoint* p : layout->GetComponentsInChildren<ArmySpawnPoint>(true)) field(p->_unitType);
        for (const EnemySpawner* s : layout->GetComponentsInChildren<EnemySpawner>(true))
            for (UnitType t : s->_unitTypes) field(t);
    }
    std::map<UnitType, std::set<std::string>> classesOf;  // every catalogued kind's template
    for (const auto& [t, info] : UnitsRegistry::UnitsInfo) {
        const GameObject* unit = engine::ResourceStore::LoadTemplate(info.TemplatePath());
        ASSERT_NE(unit, nullptr) << info.TemplatePath();
        AddTreeClasses(unit, classesOf[t]);
    }
    std::set<std::string> fielded;
    // A kind without a catalogue entry has no classes collected and is passed over.
    for (UnitType t : kinds)
        if (auto it = classesOf.find(t); it != classesOf.end()) fielded.insert(it->second.begin(), it->second.end());
    // The skeleton is summoned and not placed by a point, so its classes are added by hand.
    // Without this step, classes that only the skeleton carries would be reported as unfielded.
    const GameObject* skeleton = engine::ResourceStore::LoadTemplate("Units/Skeleton");
    ASSERT_NE(skeleton, nullptr);
    AddTreeClasses(skeleton, fielded);
    const GameObject* deployment = engine::ResourceStore::LoadTemplate("Game/Deployment");
    ASSERT_NE(deployment, nullptr);
    const auto* manager = deployment->GetComponentInChildren<CharacterManager>(true);
    ASSERT_NE(manager, nullptr);
    // The player's troops are read from the deployment template, since their units can reach a
    // battle without standing in a layout. Entries with no unit assigned are left out.
    for (const Troop& troop : manager->troops)
        if (const GameObject* unit = troop.deployableTroops.get()) AddTreeClasses(unit, fielded);

    std::map<std::string, std::set<std::string>> unfielded;  // class -> the kinds that carry it
    // Turns the table round, from kind to classes into class to carriers. A class is listed only
    // if no fielded unit has it, so sharing it with a single fielded kind is enough to pass.
    for (const auto& [t, classes] : classesOf)
        for (const std::string& c : classes)
            if (!fielded.count(c)) unfielded[c].insert(std::string(UnitTypeName(t)));
    std::string report;
    for (const auto& [c, carriers] : unfielded) {
        report += "\n  " + c + " (only on";
        for (const std::string& k : carriers) report += " " + k;
        report += ")";
    }
    EXPECT_TRUE(unfielded.empty()) << "classes no battle fields:" << report;
}

TEST_F(ContentTest, ArmiesUseRandomAndTierPlaceholdersFromTheMiddleLevelsOn) {
    std::set<UnitType> types;
    // The types of all these armies go into one set, so each placeholder has to turn up in at
    // least one of them, not in each.
    for (int level = 9; level <= 28; ++level)
        for (const EnemySpawnPoint* p :
             PointsOf(engine::ResourceStore::LoadTemplate("EnemyArmies/EnemyArmyLevel" + std::to_string(level))))
            types.insert(p->_unitType);
    for (UnitType t : {UnitType::Random, UnitType::RandomMinorZombie, UnitType::RandomNormalZombie,
                       UnitType::RandomMediumZombie, UnitType::RandomHardZombie})
        EXPECT_TRUE(types.count(t)) << UnitTypeName(t);
}

}  // namespace
}  // namespace kestrune::testing
