#pragma once
// DestroyOverlappingForwardWExclusion: like DestroyOverlappingForward with the fixed distance 1, except
// that the objects listed in `_exclusions` are never removed, whatever their tag.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class DestroyOverlappingForwardWExclusion : public engine::Component {
public:
    static constexpr float kMaxDistance = 1.0f;

    void OnTriggerEnter(engine::Collider* other) override { HandleOverlap(other); }
    void OnTriggerStay(engine::Collider* other) override { HandleOverlap(other); }
    void HandleOverlap(engine::Collider* other);
    // Whether `object` is one of _exclusions (by identity).
    bool IsExcluded(const engine::GameObject* object) const;

    static void Reflect(engine::ClassBuilder<DestroyOverlappingForwardWExclusion>& c);

private:
    std::string _tagName = "RoadItem";
    std::vector<engine::Ref<engine::GameObject>> _exclusions;
};

}  // namespace kestrune
