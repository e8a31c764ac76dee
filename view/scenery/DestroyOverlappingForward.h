#pragma once
// DestroyOverlappingForward: on an obstacle with a trigger collider; removes an overlapping object tagged
// `_tagName` that lies strictly ahead in z and, with `_useMinDist`, closer than `_minDistToDestroy`
// (world positions of the two objects; a distance equal to the limit keeps it).
#include <string>

#include "engine/core/Component.h"

namespace kestrune {

class DestroyOverlappingForward : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override { HandleOverlap(other); }
    void OnTriggerStay(engine::Collider* other) override { HandleOverlap(other); }
    void HandleOverlap(engine::Collider* other);

    static void Reflect(engine::ClassBuilder<DestroyOverlappingForward>& c);

private:
    std::string _tagName = "RoadItem";
    float _minDistToDestroy = 1.0f;
    bool _useMinDist = true;
};

}  // namespace kestrune
