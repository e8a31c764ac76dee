#pragma once
// A clean world with the physics, animation, render and game classes registered, an in-memory key-value
// store, fresh side lists, a fixed random seed, the test's own content folder (Game/GrenadeExplosive,
// Game/Explosion3, Game/EnergyBall) and a log capture. Units are made in code: an object with a
// Character that is switched off, so that its own behaviour stays out of the way while the tests read
// and write its public state and the ranged components call it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Module.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Module.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Module.h"
#include "model/GameModel.h"
#include "model/ModelClasses.h"
#include "units/UnitsClasses.h"
#include "units/character/Character.h"

namespace kestrune::testing {

// Resolves {"ref": i} to the i-th object given, so that reference fields are set through the same
// registered readers that content uses.
class GivenObjects : public engine::ReadContext {
public:
    std::vector<engine::Object*> objects;
    engine::Object* Resolve(const engine::Json& value, const std::function<bool(engine::Object*)>& accepts,
                            const char*) override {
        engine::Object* o = objects.at(value.at("ref").get<std::size_t>());
        if (!accepts(o)) throw engine::ContentError("wrong type");
        return o;
    }
};

// Writes a content field by its registered name, as a template would.
inline void SetField(engine::Component* c, const std::string& field, const engine::Json& value,
                     engine::Object* ref = nullptr) {
    const engine::ClassInfo* info = engine::Registry::Of(c);
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* f = nullptr;
    for (const engine::FieldInfo* candidate : info->AllFields())
        if (candidate->name == field) f = candidate;
    ASSERT_NE(f, nullptr) << "no content field " << field;
    GivenObjects ctx;
    ctx.objects.push_back(ref);
    f->read(c, value, ctx);
}
inline void SetRef(engine::Component* c, const std::string& field, engine::Object* target) {
    SetField(c, field, engine::Json{{"ref", 0}}, target);
}

class RangedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::RegisterPhysicsModule();
        engine::RegisterAnimModule();
        engine::RegisterRenderModule();
        RegisterModelClasses();
        RegisterUnitsClasses();
        engine::ResourceStore::SetRoot(std::string(KESTRUNE_TEST_DIR) + "/content");
        GameModel::ResetProcessState();
        GameModel::ResetBattle();
        engine::Random::InitState(12345);
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        engine::ResourceStore::Clear();
        engine::PlayerPrefs::Close();
    }

    // A unit whose Character does not run; the caller puts it on a side.
    Character* MakeUnit(const std::string& name, const engine::Vector3& pos, const std::string& tag = "Untagged") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<Character>();
        c->SetEnabled(false);
        return c;
    }
    Character* PlayerUnit(const engine::Vector3& pos, float lives = 100.0f) {
        Character* c = MakeUnit("Player unit", pos);
        c->lives = lives;
        GameModel::AddPlayerTroop(c->transform(), false, true);
        return c;
    }
    Character* EnemyUnit(const engine::Vector3& pos, float lives = 100.0f) {
        Character* c = MakeUnit("Enemy unit", pos, "Enemy");
        c->lives = lives;
        c->SetIsEnemy();
        GameModel::AddEnemyTroop(c->transform());
        return c;
    }
    Character* ArmyUnit(const engine::Vector3& pos, float lives = 100.0f) {
        Character* c = MakeUnit("Army unit", pos, "Army");
        c->lives = lives;
        c->SetIsArmy();
        GameModel::AddArmyTroop(c->transform());
        return c;
    }

    // Frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.02f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine::World::Get().Frame(dt);
    }
    void Frame(float dt = 0.02f) { engine::World::Get().Frame(dt); }

    engine::ObjectStore templates;  // prototypes made in code: not live, copied by Instantiate
    std::optional<engine::LogCapture> log;
};

}  // namespace kestrune::testing
