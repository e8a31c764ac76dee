#pragma once
// The registered class names of the components on an object, or on an object and everything below it.
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune::testing {

inline void AddClasses(const engine::GameObject* go, std::set<std::string>& out) {
    for (const auto& c : go->components())
        if (const engine::ClassInfo* info = engine::Registry::Of(c.get())) out.insert(info->name);
}

inline void AddTreeClasses(const engine::GameObject* root, std::set<std::string>& out) {
    AddClasses(root, out);
    for (engine::Transform* child : root->transform()->children()) AddTreeClasses(child->gameObject(), out);
}

}  // namespace kestrune::testing
