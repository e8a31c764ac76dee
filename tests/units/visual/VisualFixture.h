#pragma once
// Shared set-up of the castle, gold and visual-script tests: a clean world, the classes registered, a
// fixed seed, the test content folder, and fields set by their content names (so a wrongly registered
// name fails the test that uses it).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/campaign/Manager.h"
#include "engine/anim/Module.h"
#include "engine/audio/Module.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"
#include "engine/nav/Module.h"
#include "engine/physics/Module.h"
#include "engine/render/Module.h"
#include "model/GameModel.h"
#include "model/ModelClasses.h"
#include "units/UnitsClasses.h"
#include "view/ViewClasses.h"

namespace kestrune::test {

// Resolves {"test": n} to the n-th object handed to Ref(); a component field given a node gets the
// node's first component of the wanted type, as content references do.
class TestRefs : public engine::ReadContext {
public:
    engine::Json Ref(engine::Object* o) {
        _objects.push_back(o);
        return engine::Json{{"test", _objects.size() - 1}};
    }
    engine::Object* Resolve(const engine::Json& value, const std::function<bool(engine::Object*)>& accepts,
                            const char* typeName) override {
        engine::Object* o = _objects.at(value.at("test").get<std::size_t>());
        if (accepts(o)) return o;
        if (auto* go = dynamic_cast<engine::GameObject*>(o))
            for (auto& c : go->components())
                if (accepts(c.get())) return c.get();
        throw engine::ContentError(std::string("test reference is not a ") + typeName);
    }

private:
    std::vector<engine::Object*> _objects;
};

class VisualTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        engine::World::Get().Reset();
        engine::RegisterRenderModule();
        engine::RegisterPhysicsModule();
        engine::RegisterNavModule();
        engine::RegisterAudioModule();
        engine::RegisterAnimModule();
        RegisterModelClasses();
        RegisterUnitsClasses();
        RegisterUnitsClasses();  // twice on purpose: registration must be idempotent
        RegisterViewClasses();
        Manager::ListenForNews();  // a fallen enemy castle reaches the campaign's victory, as in the game
        engine::ResourceStore::SetRoot(std::string(KESTRUNE_TEST_DIR) + "/content");
        engine::Random::InitState(1234);
        GameModel::ResetProcessState();
        Manager::victory = false;
    }
    void TearDown() override {
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        Manager::victory = false;
        engine::ResourceStore::SetRoot(KESTRUNE_CONTENT_DIR);
    }

    // Sets a registered field by its content name; fails the test when the class has no such field.
    void Set(engine::Component* c, std::string_view field, const engine::Json& value) {
        const engine::ClassInfo* info = engine::Registry::Of(c);
        ASSERT_NE(info, nullptr) << "class not registered";
        for (const engine::FieldInfo* f : info->AllFields())
            if (f->name == field) {
                f->read(c, value, refs);
                return;
            }
        FAIL() << info->name << " has no content field " << field;
    }
    engine::Json Ref(engine::Object* o) { return refs.Ref(o); }
    engine::Json Refs(std::initializer_list<engine::Object*> list) {
        engine::Json a = engine::Json::array();
        for (engine::Object* o : list) a.push_back(o ? refs.Ref(o) : engine::Json());
        return a;
    }

    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
    }
    static engine::GameObject* Make(const std::string& name, const engine::Vector3& at = engine::Vector3::zero) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }
    // Live objects of that name, pending destruction excluded.
    static std::vector<engine::GameObject*> Named(std::string_view name) {
        std::vector<engine::GameObject*> out;
        for (auto& go : engine::LiveObjects().objects())
            if (go->name == name && !go->isPendingDestroy()) out.push_back(go.get());
        return out;
    }
    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tol = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tol);
        EXPECT_NEAR(actual.y, expected.y, tol);
        EXPECT_NEAR(actual.z, expected.z, tol);
    }
    // Same turn (q and −q alike).
    static void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
        EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f, 1e-4f);
    }

    TestRefs refs;
};

}  // namespace kestrune::test
