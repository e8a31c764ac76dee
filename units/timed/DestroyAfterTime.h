#pragma once
// DestroyAfterTime: destroys its object once the scaled time summed from its first frame on exceeds
// `TimerMax` (5 s). Code adds it at run time to objects that must go soon: detached trails and particles,
// a dying unit's object. The count stands still while the game is paused.
#include "engine/core/Component.h"

namespace kestrune {

class DestroyAfterTime : public engine::Component {
public:
    float TimerMax = 5.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<DestroyAfterTime>& c);

private:
    float timer = 0.0f;
};

}  // namespace kestrune
