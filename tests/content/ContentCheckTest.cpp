// The shipped content as a whole: it loads without a single error with every engine and game class
// registered, every catalogued unit has a template of the shape the unit behaviour relies on, and the
// effects that code spawns by path exist with the components that code looks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Slider.h"
#include "game/Game.h"
#include "model/UnitType.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"

namespace {

using engine::GameObject;
using engine::Transform;

class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::app::RegisterEngineModules();
        kestrune::RegisterGameClasses();
    }
    void SetUp() override {
        engine::World::Get().Reset();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
        kestrune::UnitsRegistry::Init();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static GameObject* Child(const GameObject* parent, const std::string& name) {
        for (Transform* t : parent->transform()->children())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    static const kestrune::Character* CharacterOf(const GameObject* unit) {
        return unit ? unit->GetComponent<kestrune::Character>() : nullptr;
    }
};

TEST_F(ContentTest, EveryFileLoadsWithoutError) {
    engine::LogCapture log;
    const int errors = engine::CheckContent(KESTRUNE_CONTENT_DIR);
    std::string lines;
    for (auto& l : log.lines()) lines += l + "\n";
    EXPECT_EQ(errors, 0) << lines;
}

// Every catalogued kind and the summoners' skeleton: the parts Character, archer and the health bar
// look up by name or type, and a UnitType that matches the template's path (attackers look up their
// damage factor by it).
TEST_F(ContentTest, EveryUnitTemplateCarriesTheUnitParts) {
    std::vector<std::pair<std::string, kestrune::UnitType>> units;
    for (auto& [type, info] : kestrune::UnitsRegistry::UnitsInfo) units.emplace_back(info.TemplatePath(), type);
    units.emplace_back("Units/Skeleton", kestrune::UnitType::Skeleton);
    ASSERT_EQ(units.size(), 116u);

    const int unitsLayer = engine::LayerMask::NameToLayer("Units");
    ASSERT_GE(unitsLayer, 0);
    for (auto& [path, type] : units) {
        SCOPED_TRACE(path);
        GameObject* unit = engine::ResourceStore::LoadTemplate(path);
        ASSERT_NE(unit, nullptr);
        const kestrune::Character* character = CharacterOf(unit);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->UnitType, type);
        EXPECT_GE(character->lives, 1.0f);
        EXPECT_GT(character->damage, 0.0f);
        EXPECT_GT(character->minAttackDistance, 1.0f);
        EXPECT_EQ(unit->layer, unitsLayer);
        EXPECT_EQ(unit->tag, "Knight");
        EXPECT_NE(unit->GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_NE(unit->GetComponent<engine::CapsuleCollider>(), nullptr);

        GameObject* model = Child(unit, "Model");
        ASSERT_NE(model, nullptr);
        auto* clips = model->GetComponent<engine::Animation>();
        ASSERT_NE(clips, nullptr);
        for (const char* name : {"Idle", "Running", "Attacking", "Reload", "CrouchReload", "ThrowGrenade"})
            EXPECT_NE(clips->GetClip(name), nullptr) << name;

        GameObject* health = Child(unit, "Health");
        ASSERT_NE(health, nullptr);
        GameObject* bar = Child(health, "Healthbar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->GetComponent<engine::Slider>(), nullptr);
        EXPECT_NE(Child(unit, "selected object"), nullptr);

        // Ranged units fire their arrows from a clip event that the model's event forwarder passes on.
        if (unit->GetComponent("archer")) {
            const engine::AnimationClip* attack = clips->GetClip("Attacking");
            ASSERT_NE(attack, nullptr);
            bool shoots = false;
            for (auto& e : attack->events) shoots = shoots || e.functionName == "OnShoot";
            EXPECT_TRUE(shoots);
            EXPECT_NE(model->GetComponent("ShootArrowAnimationEvent"), nullptr);
            EXPECT_NE(Child(model, "ArrowSpawner"), nullptr);
            EXPECT_NE(Child(model, "GrenadePos"), nullptr);
        }
    }
}

// The kinds must play differently: these orderings are the balance the table is written for.
TEST_F(ContentTest, KindsDifferInTheWayTheArmyIsBalanced) {
    auto stats = [](const char* path) {
        GameObject* unit = engine::ResourceStore::LoadTemplate(path);
        EXPECT_NE(unit, nullptr) << path;
        struct S {
            float lives, damage, range, speed;
        } s{};
        if (!unit) return s;
        auto* c = unit->GetComponent<kestrune::Character>();
        auto* a = unit->GetComponent<engine::NavMeshAgent>();
        if (c && a) s = {c->lives, c->damage, c->minAttackDistance, a->speed};
        return s;
    };
    auto goblin = stats("Units/Goblin"), knight = stats("Units/Knight"), giant = stats("Units/Giant");
    auto cavalry = stats("Units/Cavalry"), bot = stats("Units/Bot"), archer = stats("Units/Archer");
    auto rifleman = stats("Units/Rifleman");
    EXPECT_LT(goblin.lives, knight.lives);
    EXPECT_LT(knight.lives, giant.lives);
    EXPECT_LT(giant.lives, bot.lives);
    EXPECT_LT(giant.speed, knight.speed);
    EXPECT_LT(knight.speed, cavalry.speed);
    EXPECT_GT(giant.damage, knight.damage);
    EXPECT_GT(archer.range, 25.0f);
    EXPECT_GT(rifleman.range, 25.0f);
    EXPECT_LT(knight.range, 5.0f);
}

// Templates that code spawns by path, with the components it then looks for on them.
TEST_F(ContentTest, SpawnedEffectsCarryWhatTheirSpawnersUse) {
    struct Case {
        const char* path;
        std::vector<const char*> components;
    };
    const std::vector<Case> cases = {
        {"Game/BloodRedDarker", {"ParticleSystem"}},
        {"Game/Explosion", {"ParticleSystem", "AudioSource"}},
        {"Game/Explosion3", {"ParticleSystem"}},
        {"Game/GrenadeExplosive", {"Grenade", "Rigidbody", "SphereCollider"}},
        {"Game/EnergyBall", {"EnergyBall"}},
        {"Game/Arrow", {"Arrow", "Rigidbody", "SphereCollider"}},
        {"Game/Bullet", {"Arrow", "Rigidbody", "SphereCollider"}},
        {"Game/Gold/Gold0", {"GoldResource"}},
        {"Game/GoldField", {"GoldField"}},
        {"Game/Covers/Barricade", {"CrouchCover", "BoxCollider", "NavMeshObstacle"}},
        {"Game/Castle/EnemyGate", {"Castle", "BoxCollider"}},
        {"Game/Ragdolls/Humanoid", {"RagdollController", "Rigidbody", "DestroyAfterTime"}},
        {"Game/SoundBoard", {"GameSounds"}},
        {"Music/Music", {"GameMusic", "AudioSource", "DontDestroyOnLoad"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* root = engine::ResourceStore::LoadTemplate(c.path);
        ASSERT_NE(root, nullptr);
        for (const char* type : c.components) EXPECT_NE(root->GetComponent(type), nullptr) << type;
    }
    // The arrow's trigger must be one: arrows pass through everything but enemies and the ground.
    auto* arrow = engine::ResourceStore::LoadTemplate("Game/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->layer, 2) << "projectiles must not block a unit's line of sight";
    // A piece named "Castle gate" breaks into an unturned fracture model.
    EXPECT_EQ(engine::ResourceStore::LoadTemplate("Game/Castle/EnemyGate")->name, "Castle gate");
}

}  // namespace
