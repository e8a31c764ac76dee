/*
 * Gives the core tests a component that logs its callbacks and a fixture that isolates one test
 * from the next. Recorders append to one global log, and the fixture drains it and steps the
 * world. Include GoogleTest before this header, since the fixture derives from its Test class.
 */
#pragma once
// A component that writes every callback it receives into one shared log, for order tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

// A static inside an inline function is one object for the whole program, so all test files share
// this log.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    std::function<void(Recorder&)> onUpdate;
    // Hooks are optional and run after their event is logged, so whatever they cause appears later
    // in the log.
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onDestroy;

    void Awake() override { Events().push_back(label + ".Awake"); }
    void OnEnable() override { Events().push_back(label + ".OnEnable"); }
    void Start() override {
        Events().push_back(label + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Events().push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Events().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Events().push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        Events().push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Ping() { Events().push_back(label + ".Ping@" + std::to_string(engine::Time::frameCount)); }
    void PingArg(int n) { Events().push_back(label + ".Ping" + std::to_string(n)); }

    // Registering the methods lets Invoke find them by name.
    static void Reflect(engine::ClassBuilder<Recorder>& c) {
        c.Field("label", &Recorder::label).Method("Ping", &Recorder::Ping).Method("PingArg", &Recorder::PingArg);
    }
};

inline Recorder* MakeRecorder(const std::string& label, engine::GameObject* go = nullptr) {
    if (!go) go = engine::GameObject::Create(label);
    auto* r = go->AddComponent<Recorder>();
    // On an active object Awake and OnEnable have already run by now, so they are logged under the
    // default "r".
    r->label = label;
    return r;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Registry::Register<Recorder>("Recorder");
        // Cleared last, because the reset above can itself log callbacks from leftover objects.
        Events().clear();
    }
    // Runs after the test body has returned, so an onDestroy hook that can still fire here must
    // not hold references to the test's locals.
    void TearDown() override { engine::World::Get().Reset(); }
    static void Frame(float dt = 1.0f / 60.0f) { engine::World::Get().Frame(dt); }
    static std::vector<std::string> Take() {
        auto e = Events();
        Events().clear();
        return e;
    }
};

}  // namespace enginetest
