#pragma once
// SunControl: turns its object every frame by (sunRotationSpeed_x, sunRotationSpeed_y, 0) degrees per
// second of scaled time about its own axes.
#include "engine/core/Component.h"

namespace kestrune {

class SunControl : public engine::Component {
public:
    float sunRotationSpeed_x = 0.0f;
    float sunRotationSpeed_y = 0.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<SunControl>& c);
};

}  // namespace kestrune
