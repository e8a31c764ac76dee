/*
 * Gives each animation test an empty world and a way to see which clip events arrived and when.
 * The fixture resets the world and registers the module and the recorder; a test then builds
 * clips, plays them and steps frames by hand. Events find the recorder's methods by their
 * reflected names, and each call is stored with the current frame number. The tests read that list
 * through counts or frame numbers.
 */
#pragma once
// Shared by the animation suites: a clean world per test and a component that records the events it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Module.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace animtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Records each event call as "Method" or "Method:argument", with the frame it came in.
class EventRecorder : public engine::Component {
public:
    struct Call {
        std::string what;
        int frame;
    };
    std::vector<Call> calls;

    void Hit() { Add("Hit"); }
    void Step(int v) { Add("Step:" + std::to_string(v)); }
    // std::to_string writes a float with six decimals, so 2.5 is recorded as "Land:2.500000".
    void Land(float v) { Add("Land:" + std::to_string(v)); }
    void Say(std::string v) { Add("Say:" + v); }
    // Stops the player while its events are still being fired. The object must also hold an
    // Animation.
    void StopPlayer() {
        Add("StopPlayer");
        GetComponent<engine::Animation>()->Stop();
    }

    // Compares the whole text, so "Step" does not count a recorded "Step:0".
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }
    std::vector<int> FramesOf(const std::string& what) const {
        std::vector<int> out;
        for (auto& c : calls)
            if (c.what == what) out.push_back(c.frame);
        return out;
    }

    // An event's functionName is matched with these names, so a new receiver method has to be
    // listed here.
    static void Reflect(engine::ClassBuilder<EventRecorder>& c) {
        c.Method("Hit", &EventRecorder::Hit)
            .Method("Step", &EventRecorder::Step)
            .Method("Land", &EventRecorder::Land)
            .Method("Say", &EventRecorder::Say)
            .Method("StopPlayer", &EventRecorder::StopPlayer);
    }

private:
    void Add(std::string what) { calls.push_back({std::move(what), engine::Time::frameCount}); }
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::RegisterAnimModule();
        engine::Registry::Register<EventRecorder>("AnimTestEventRecorder");
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static void RunFrames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
    }

    // Leaves the parameters at their defaults, so Step, Land and Say are recorded as "Step:0",
    // "Land:0.000000" and "Say:".
    static engine::AnimationEvent Event(float time, std::string function) {
        engine::AnimationEvent e;
        e.time = time;
        e.functionName = std::move(function);
        return e;
    }
    static engine::AnimationClip Clip(std::string name, float length, engine::WrapMode mode,
                                      std::vector<engine::AnimationEvent> events = {}, float speed = 1.0f) {
        engine::AnimationClip c;
        c.name = std::move(name);
        c.length = length;
        c.wrapMode = mode;
        c.speed = speed;
        c.events = std::move(events);
        return c;
    }
};

}  // namespace animtest
