#pragma once
// Small helpers shared by the battle suites' fixtures.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kestrune::battletest {

// Frames of `dt` seconds until `seconds` have passed.
inline void RunFrames(float seconds, float dt) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine::World::Get().Frame(dt);
}

// Live root objects named `name` that are not on their way out.
inline std::vector<engine::GameObject*> LiveRoots(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto& go : engine::LiveObjects().objects())
        if (go->name == name && !go->transform()->parent() && !go->isPendingDestroy()) out.push_back(go.get());
    return out;
}

}  // namespace kestrune::battletest
