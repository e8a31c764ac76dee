#pragma once
// CloudsControl: moves its object every frame by (cloudsMoveSpeed_x, 0, cloudsMoveSpeed_z) world units per
// second of scaled time along its own axes.
#include "engine/core/Component.h"

namespace kestrune {

class CloudsControl : public engine::Component {
public:
    float cloudsMoveSpeed_x = 0.0f;
    float cloudsMoveSpeed_z = 0.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<CloudsControl>& c);
};

}  // namespace kestrune
