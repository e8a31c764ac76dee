// The shipped unit templates on the test field: units of one kind look different from one another (sizes,
// crests, heads, rags, weapons, blades, capes), the beasts' trails follow them, and the laser rifle and the
// flame sound as they should. Everything comes from content/Units and the real behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "model/PublishedState.h"
#include "tests/units/acceptance/BattleField.h"
#include "units/character/Character.h"
#include "units/sound/GameSounds.h"

namespace {

using kestrune::GameControllerState;
using kestrune::UnitType;
using kestrune::acceptance::BattleField;

class UnitLooksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BattleField::Prepare(); }
    void SetUp() override { ASSERT_TRUE(field.Open(77)); }
    void TearDown() override {
        GameControllerState::game1SecPassed = false;
        engine::World::Get().Reset();  // routines still waiting (an archer's shot) go with their objects
    }

    std::vector<engine::GameObject*> Row(UnitType type, int count, bool enemy = false) {
        std::vector<engine::GameObject*> units;
        for (int i = 0; i < count; ++i) {
            const engine::Vector3 at(-20.0f + 3.0f * static_cast<float>(i), 0, enemy ? 8.0f : -8.0f);
            units.push_back(enemy ? field.SpawnEnemy(type, at) : field.SpawnPlayer(type, at));
        }
        return units;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / BattleField::kFrameTime); ++i) field.Step();
    }
    static engine::Transform* Part(engine::GameObject* unit, const char* path) {
        engine::Transform* t = unit->transform()->Find(path);
        EXPECT_NE(t, nullptr) << unit->name << ": no " << path;
        return t;
    }
    static std::string MeshOf(engine::Transform* t) {
        auto* filter = t ? t->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
        return filter && filter->sharedMesh ? filter->sharedMesh->name : "";
    }
    // Voices of a sound-board pool that are sounding now.
    static int Sounding(const char* pool) {
        engine::Transform* p = kestrune::GameSounds::Instance->transform()->Find(std::string("Pools/") + pool);
        if (!p) return -1;
        int n = 0;
        for (int i = 0; i < p->childCount(); ++i)
            if (auto* voice = p->GetChild(i)->gameObject()->GetComponent<engine::AudioSource>())
                n += voice->isPlaying() ? 1 : 0;
        return n;
    }

    BattleField field;
};

TEST_F(UnitLooksTest, KnightsDifferInSizeAndCrestButNotInBodyOrRules) {
    const std::vector<engine::GameObject*> knights = Row(UnitType::Knight, 8);
    Seconds(0.1f);
    std::set<float> sizes, crests;
    for (engine::GameObject* k : knights) {
        const engine::Vector3 size = Part(k, "Model")->localScale();
        EXPECT_FLOAT_EQ(size.x, size.y);
        EXPECT_FLOAT_EQ(size.x, size.z);
        EXPECT_GE(size.x, 0.94f);
        EXPECT_LE(size.x, 1.06f);
        sizes.insert(size.x);
        const engine::Vector3 crest = Part(k, "Model/Body/Head/Headgear/Plume")->localScale();
        EXPECT_GE(crest.y, 1.0f);
        EXPECT_LE(crest.y, 4.0f);
        EXPECT_FLOAT_EQ(crest.x, 1.0f);
        crests.insert(crest.y);
        // The unit itself keeps the table's size: capsule and agent are not scaled.
        EXPECT_EQ(k->transform()->localScale(), knights[0]->transform()->localScale());
        EXPECT_EQ(k->GetComponent<kestrune::Character>()->lives,
                  knights[0]->GetComponent<kestrune::Character>()->lives);
    }
    EXPECT_GE(sizes.size(), 6u);
    EXPECT_GE(crests.size(), 6u);
}

TEST_F(UnitLooksTest, ZombiesDrawHeadsAndKeepOrLoseBothRagsTogether) {
    const std::vector<engine::GameObject*> zombies = Row(UnitType::Zombie0, 10, true);
    Seconds(0.1f);
    std::set<std::string> heads;
    int ragged = 0;
    for (engine::GameObject* z : zombies) {
        engine::Transform* head = Part(z, "Model/Body/Head");
        heads.insert(MeshOf(head));
        const float s = head->localScale().x;
        EXPECT_GE(s, 0.9f);
        EXPECT_LE(s, 1.15f);
        engine::Transform* rag = z->transform()->Find("Model/Body/Rag");
        engine::Transform* sleeve = z->transform()->Find("Model/Body/ArmL/Sleeve");
        const bool hasRag = rag && !rag->gameObject()->isPendingDestroy();
        const bool hasSleeve = sleeve && !sleeve->gameObject()->isPendingDestroy();
        EXPECT_EQ(hasRag, hasSleeve) << z->name;
        ragged += hasRag ? 1 : 0;
    }
    for (const std::string& h : heads)
        EXPECT_TRUE(h == "Meshes/Body/Head" || h == "Meshes/Body/HeadBig" || h == "Meshes/Body/HeadGaunt") << h;
    EXPECT_GE(heads.size(), 2u);
    EXPECT_GT(ragged, 0);
    EXPECT_LT(ragged, 10);
}

// An empty-handed zombie gets one weapon of the list in its hand, at the size of its own body.
TEST_F(UnitLooksTest, WeaponZombiesHoldARandomWeaponAtTheirOwnSize) {
    struct Case {
        UnitType type;
        float size;
    };
    for (const Case& c : {Case{UnitType::Zombie0Weapon, 1.0f}, Case{UnitType::MuscleZombieArmoredWeapon, 1.15f},
                          Case{UnitType::ZombieBarbarian, 1.15f}, Case{UnitType::GiantZombieWeapon, 2.0f}}) {
        ASSERT_TRUE(field.Open(78));
        std::set<std::string> held;
        for (engine::GameObject* z : Row(c.type, 6, true)) {
            Seconds(0.02f);
            engine::Transform* slot = Part(z, "Model/Body/ArmR/WeaponSlot");
            ASSERT_EQ(slot->childCount(), 1) << z->name;
            engine::Transform* weapon = slot->GetChild(0);
            held.insert(MeshOf(weapon));
            EXPECT_NEAR(weapon->lossyScale().y, c.size, 0.02f) << z->name;
            EXPECT_NEAR(weapon->lossyScale().z, c.size, 0.02f) << z->name;
        }
        for (const std::string& m : held)
            EXPECT_TRUE(m == "Meshes/Body/Club" || m == "Meshes/Body/Axe" || m == "Meshes/Body/Hammer") << m;
        EXPECT_GE(held.size(), 2u);
    }
}

TEST_F(UnitLooksTest, CapesDifferAmongCircleWarriors) {
    const std::vector<engine::GameObject*> warriors = Row(UnitType::CircleEnemy, 8);
    Seconds(0.05f);
    std::set<std::string> capes;
    for (engine::GameObject* u : warriors) {
        auto* cape = Part(u, "Model/Body/Back")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_NE(cape, nullptr);
        capes.insert(cape->sharedMesh ? cape->sharedMesh->name : "");
    }
    EXPECT_EQ(capes, (std::set<std::string>{"Meshes/Body/Cape", "Meshes/Body/CapeShort", "Meshes/Body/CapeTorn"}));
}

// A goblin's blade is one of the clean pictures until its second blow; then it shows that picture's bloody twin.
TEST_F(UnitLooksTest, GoblinBladeTurnsIntoItsBloodyTwinInAFight) {
    engine::GameObject* goblin = field.SpawnPlayer(UnitType::Goblin, engine::Vector3(-10, 0, 12));
    field.SpawnEnemy(UnitType::Zombie0, engine::Vector3(-7, 0, 12));
    field.OrderBothSidesToAttack();
    auto* blade = Part(goblin, "Model/Body/ArmR/Weapon")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(blade, nullptr);
    const std::string clean = blade->sprite->name;
    ASSERT_EQ(clean.rfind("Sprites/Units/GoblinBlade", 0), 0u) << clean;
    const std::string bloody = "Sprites/Units/GoblinBladeBloody" + clean.substr(clean.size() - 1);
    for (int i = 0; i < 600 && blade->sprite->name == clean; ++i) field.Step();
    ASSERT_TRUE(goblin->GetComponent<kestrune::Character>()) << "the goblin died before its second blow";
    EXPECT_EQ(blade->sprite->name, bloody);
}

// Trails leave their unit at its start, follow it in jumps, point back along its walk once the battle's
// first second is over, and are gone soon after it.
TEST_F(UnitLooksTest, BeastTrailsFollowPointBackAndDieWithTheirUnit) {
    // The spider and the dog run towards a larger x, at the horseman; he runs towards a smaller x, at them.
    engine::GameObject* spider = field.SpawnPlayer(UnitType::Spider, engine::Vector3(-20, 0, 12));
    engine::GameObject* dog = field.SpawnPlayer(UnitType::ZombieDog, engine::Vector3(-20, 0, 16));
    engine::GameObject* rider = field.SpawnEnemy(UnitType::Cavalry, engine::Vector3(40, 0, 14));
    // Taken while they are still the units' children; they leave them at their start.
    const engine::Ref<engine::GameObject> silk = Part(spider, "Trail0")->gameObject();
    const engine::Ref<engine::GameObject> silkLast = Part(spider, "Trail2")->gameObject();
    const engine::Ref<engine::GameObject> dust = Part(dog, "Trail0")->gameObject();
    const engine::Ref<engine::GameObject> hooves = Part(rider, "Trail0")->gameObject();
    field.OrderBothSidesToAttack();
    GameControllerState::game1SecPassed = true;
    Seconds(2.5f);
    ASSERT_TRUE(silk && silkLast && dust && hooves);
    for (const auto& t : {silk, silkLast, dust, hooves}) EXPECT_EQ(t->transform()->parent(), nullptr);
    ASSERT_GT(spider->transform()->position().x, -15.0f);
    ASSERT_GT(dog->transform()->position().x, -15.0f);
    ASSERT_LT(rider->transform()->position().x, 35.0f);
    // The strand lies along +x and the dog's streak points +x, so both turn over for a walk towards +x; the
    // hooves' streak is drawn pointing -x and turns over for a walk towards -x.
    EXPECT_EQ(silk->transform()->localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_TRUE(dust->GetComponent<engine::SpriteRenderer>()->flipX);
    EXPECT_TRUE(hooves->GetComponent<engine::SpriteRenderer>()->flipX);
    const float gap = engine::Vector3::Distance(silk->transform()->position(), spider->transform()->position());
    EXPECT_LT(gap, 4.3f + 6.0f * 0.13f);
    EXPECT_GT(silk->transform()->position().x, -18.0f);

    engine::Destroy(spider);
    Seconds(0.1f);
    EXPECT_TRUE(!silk || silk->isPendingDestroy());
    EXPECT_TRUE(!silkLast || silkLast->isPendingDestroy());
    EXPECT_TRUE(dust && !dust->isPendingDestroy());
}

TEST_F(UnitLooksTest, LaserRiflemanShotPlaysTheLaserNotARifle) {
    field.SpawnPlayer(UnitType::ScifiRifleman, engine::Vector3(-20, 0, 12));
    field.SpawnEnemy(UnitType::Golem, engine::Vector3(5, 0, 12));
    field.OrderBothSidesToAttack();
    int laser = 0, rifle = 0;
    for (int i = 0; i < 600 && laser == 0; ++i) {
        field.Step();
        laser = std::max(laser, Sounding("Lazer"));
        rifle = std::max(rifle, Sounding("WeaponM4"));
    }
    EXPECT_GT(laser, 0);
    EXPECT_EQ(rifle, 0);
}

// The flame's roar starts from a random clip and point once the unit is made, and its volume follows the
// flame: silent before the first shot, up while the pyro burns its enemy, down again after.
TEST_F(UnitLooksTest, PyroFlameRoarFollowsTheFlame) {
    engine::GameObject* pyro = field.SpawnPlayer(UnitType::Pyro, engine::Vector3(-20, 0, 12));
    // Held by reference: the foe is destroyed in the fight, and its object freed.
    engine::Ref<engine::GameObject> foe(field.SpawnEnemy(UnitType::Zombie0, engine::Vector3(-8, 0, 12)));
    engine::Ref<engine::AudioSource> roar(
        Part(pyro, "FlameSound/Loop")->gameObject()->GetComponent<engine::AudioSource>());
    Seconds(0.2f);
    ASSERT_TRUE(roar->gameObject()->activeSelf());
    ASSERT_TRUE(roar->isPlaying());
    EXPECT_EQ(roar->clip->name.rfind("Sounds/FlameRoar", 0), 0u);
    EXPECT_FLOAT_EQ(roar->volume(), 0.0f);
    field.OrderBothSidesToAttack();
    float loudest = 0.0f;
    for (int i = 0; i < 900 && foe && !foe->isPendingDestroy() && foe->GetComponent<kestrune::Character>(); ++i) {
        field.Step();
        loudest = std::max(loudest, roar->volume());
    }
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 0.7f + 1e-4f);
    Seconds(2.0f);
    ASSERT_TRUE(roar);
    EXPECT_LT(roar->volume(), loudest);
}

}  // namespace
