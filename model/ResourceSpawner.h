#pragma once
// Creates a live scene object from the template stored under a resource path (content/<path>.json).
//
// A path with no template logs one error naming the path and returns nullptr: callers test the result.
// Broken template content is logged by the content store (file and JSON path) and also gives nullptr.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kestrune {

class ResourceSpawner {
public:
    ResourceSpawner() = delete;

    // A copy of the template at `position` (world coordinates) with the identity rotation.
    static engine::GameObject* Spawn(std::string_view path, const engine::Vector3& position);
    // The same with the given rotation.
    static engine::GameObject* Spawn(std::string_view path, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
};

}  // namespace kestrune
