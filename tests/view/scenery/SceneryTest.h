#pragma once
// Shared set-up of the scenery and colour suites: a clean world and game model, an in-memory key-value
// store, the engine modules the scenery uses, a log capture, and SetFields, which sets a component's
// content fields (private ones included) from JSON the way a template would.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Module.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Module.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Module.h"
#include "model/GameModel.h"
#include "model/ModelClasses.h"
#include "view/SceneryClasses.h"

namespace kestrune::testing {

// Resolves {"node": name} to an object registered under that name, else to the live object of that name;
// a component field takes the object's first component of its type.
class TestRefs : public engine::ReadContext {
public:
    std::map<std::string, engine::Object*> named;

    engine::Object* Resolve(const engine::Json& value, const std::function<bool(engine::Object*)>& accepts,
                            const char* typeName) override {
        const std::string name = value.value("node", std::string());
        auto it = named.find(name);
        engine::Object* o = it != named.end() ? it->second : engine::GameObject::Find(name);
        if (o && !accepts(o))
            if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
                o = nullptr;
                for (auto& c : go->components())
                    if (accepts(c.get())) {
                        o = c.get();
                        break;
                    }
            }
        if (!o) throw engine::ContentError(std::string("no ") + typeName + " named '" + name + "'");
        return o;
    }
};

inline void SetFields(engine::Component* c, const engine::Json& fields, TestRefs& refs) {
    const engine::ClassInfo* info = engine::Registry::Of(c);
    ASSERT_NE(info, nullptr);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const engine::FieldInfo* field = nullptr;
        for (const engine::FieldInfo* f : info->AllFields())
            if (f->name == it.key()) field = f;
        ASSERT_NE(field, nullptr) << info->name << " has no field " << it.key();
        field->read(c, it.value(), refs);
    }
}

inline void SetFields(engine::Component* c, const engine::Json& fields) {
    TestRefs refs;
    SetFields(c, fields, refs);
}

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::RegisterRenderModule();
        engine::RegisterPhysicsModule();
        engine::RegisterUIModule();
        RegisterModelClasses();
        RegisterSceneryClasses();
        GameModel::ResetProcessState();
        engine::RenderSettings::Reset();
        engine::Time::timeScale = 1.0f;
        engine::SceneManager::ResetState();
        engine::SceneManager::SetLoader({});
        engine::SceneManager::SetBuildList({"ColorSelect", "Map", "Game", "Next"});
        engine::ResourceStore::SetRoot(KESTRUNE_CONTENT_DIR);
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        engine::RenderSettings::Reset();
        engine::Time::timeScale = 1.0f;
        engine::SceneManager::ResetState();
        engine::PlayerPrefs::Close();
    }

    static void Frame(float dt = 0.02f) { engine::World::Get().Frame(dt); }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    std::optional<engine::LogCapture> log;
};

}  // namespace kestrune::testing
