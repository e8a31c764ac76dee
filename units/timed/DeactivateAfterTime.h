#pragma once
// DeactivateAfterTime: switches its object off in the first frame whose scaled time, summed since the
// object was last switched on, exceeds `_deactivateTime`. Switching the object on again starts a new count.
#include "engine/core/Component.h"

namespace kestrune {

class DeactivateAfterTime : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<DeactivateAfterTime>& c);

    // Content.
    float _deactivateTime = 0.1f;

private:
    float _timer = 0.0f;
};

}  // namespace kestrune
