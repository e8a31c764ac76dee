#pragma once
// A small hand-built battle field for the navigation tests: flat ground boxes tagged as battle ground,
// agents and obstacles, and a frame loop at a fixed 30 frames per second.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Module.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Module.h"

namespace nav_test {

using namespace engine;

class NavScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;
    static constexpr const char* kGroundTag = "Walkable";

    void SetUp() override {
        RegisterPhysicsModule();
        RegisterNavModule();
        World::Get().Reset();
        NavMesh::Clear();
        NavMesh::SetGroundTag(kGroundTag);
        NavMesh::SetPathRequestsPerFrame(NavSystem::kDefaultPathRequestsPerFrame);
    }
    void TearDown() override {
        World::Get().Reset();
        NavMesh::Clear();
    }

    // A ground slab whose top is at y = 0, spanning [x0, x1] × [z0, z1].
    static GameObject* Ground(float x0, float x1, float z0, float z1) {
        GameObject* g = GameObject::Create("Ground");
        g->tag = kGroundTag;
        g->transform()->SetPosition({(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f});
        g->AddComponent<BoxCollider>()->size = Vector3(x1 - x0, 1.0f, z1 - z0);
        return g;
    }

    static NavMeshAgent* Agent(const Vector3& at, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    static NavMeshObstacle* Wall(const Vector3& center, const Vector3& size) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->SetPosition(center);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->carving = true;
        o->size = size;
        return o;
    }

    // Runs frames until `done` holds or `seconds` pass; returns whether it held.
    static bool RunUntil(
        float seconds, const std::function<bool()>& done = [] { return false; },
        const std::function<void()>& eachFrame = {}) {
        for (float t = 0.0f; t < seconds; t += kDt) {
            World::Get().Frame(kDt);
            if (eachFrame) eachFrame();
            if (done()) return true;
        }
        return false;
    }
    static void Run(float seconds) { RunUntil(seconds); }

    static float Flat(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
};

}  // namespace nav_test
