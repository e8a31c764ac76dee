/*
 * A test starts from a reset world with known global settings, builds colliders and bodies with
 * the helpers, and advances time in fixed steps. Recorders attached to objects append to one log
 * in the fixture, so the order of callbacks can be compared across objects. Teardown resets the
 * world while that log still exists, then clears the layer pairs, which are global and would carry
 * over into the next test.
 */
#pragma once
// Shared fixture of the physics tests: a clean world per test, frames of one physics step, and a
// component that writes down the callbacks it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Module.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Appends "<callback> <other object>" lines to a shared log; "update <own name>" marks Update.
class Recorder : public Component {
public:
    // Not owned. While it is null no lines are written, but collisions are still collected.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;

    void Update() override { Add("update " + gameObject()->name); }
    void OnTriggerEnter(Collider* c) override { Add("enter " + c->gameObject()->name); }
    void OnTriggerStay(Collider* c) override { Add("stay " + c->gameObject()->name); }
    void OnTriggerExit(Collider* c) override { Add("exit " + c->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        Add("collision " + c.gameObject->name);
        collisions.push_back(c);
    }

private:
    void Add(const std::string& s) {
        if (log) log->push_back(gameObject()->name + ": " + s);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsModule();
        World::Get().Reset();
        // These settings are static and tests change them, so they are put back before each test.
        Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
        Physics::queriesHitTriggers = true;
        Physics::autoSyncTransforms = true;
    }
    void TearDown() override {
        World::Get().Reset();
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }

    // Frames of exactly one physics step each.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Frame(Time::fixedDeltaTime);
    }

    // The position is set before the component is added, so the collider is created where the test
    // wants it.
    template <class C>
    static C* Make(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<C>();
    }

    // The mass is passed on unchecked, which lets a test hand in an invalid one such as -1.
    static Rigidbody* Body(Component* c, float mass = 1.0f, bool kinematic = false) {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = kinematic;
        return rb;
    }

    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    // Matches whole lines only, in the form "ball: enter wall".
    int CountOf(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::string> log;
};

}  // namespace physics_test
