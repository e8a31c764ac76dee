#pragma once
// DestroyOverlappingFence: on an obstacle with a trigger collider; removes any overlapping object tagged
// "Fence" (on trigger enter and at every physics step while it stays inside).
#include "engine/core/Component.h"

namespace kestrune {

class DestroyOverlappingFence : public engine::Component {
public:
    static constexpr const char* kFenceTag = "Fence";

    void OnTriggerEnter(engine::Collider* other) override { HandleOverlap(other); }
    void OnTriggerStay(engine::Collider* other) override { HandleOverlap(other); }
    void HandleOverlap(engine::Collider* other);
};

}  // namespace kestrune
