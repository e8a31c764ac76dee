#pragma once
// DestroyOnCollision: on an obstacle with a trigger collider; removes its own object when it overlaps an
// object tagged `_tagName`, or a "Wall" lying further along +x (when both flags are set). Runs when the
// other collider enters the trigger and at every physics step while it stays inside.
#include <string>

#include "engine/core/Component.h"

namespace kestrune {

class DestroyOnCollision : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override { HandleOverlap(other); }
    void OnTriggerStay(engine::Collider* other) override { HandleOverlap(other); }
    void HandleOverlap(engine::Collider* other);

    static void Reflect(engine::ClassBuilder<DestroyOnCollision>& c);

private:
    std::string _tagName = "RoadItem";
    bool _destroyForwardRoadItems = true;
    bool _destroysWalls = true;
};

}  // namespace kestrune
