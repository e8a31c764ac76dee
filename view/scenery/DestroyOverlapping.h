#pragma once
// DestroyOverlapping: on an obstacle with a trigger collider; removes the other object when it is tagged
// `_tagName`, or when it is a "Wall" lying further along +x (when both flags are set). Runs on trigger
// enter and at every physics step while the other stays inside.
#include <string>

#include "engine/core/Component.h"

namespace kestrune {

class DestroyOverlapping : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override { HandleOverlap(other); }
    void OnTriggerStay(engine::Collider* other) override { HandleOverlap(other); }
    void HandleOverlap(engine::Collider* other);

    static void Reflect(engine::ClassBuilder<DestroyOverlapping>& c);

private:
    std::string _tagName = "RoadItem";
    bool _destroyForwardRoadItems = true;
    bool _destroysWalls = true;
};

}  // namespace kestrune
