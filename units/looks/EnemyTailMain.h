#pragma once
// EnemyTailMain: the clock shared by the segments of one tail. `LastTailTime` grows by the frame time
// every frame; a segment that jumps resets it, so at most one segment of the tail moves per 0.13 s.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class EnemyTailMain : public engine::Component {
public:
    float LastTailTime = 0.0f;

    void Update() override;
};

}  // namespace kestrune
