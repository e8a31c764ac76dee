#pragma once
// CameraControl: lets its object drift at a constant velocity along its own axes (world units per
// second of scaled time; content).
#include "engine/core/Component.h"

namespace kestrune {

class CameraControl : public engine::Component {
public:
    float cameraMoveSpeed_x = 0.0f;
    float cameraMoveSpeed_y = 0.0f;
    float cameraMoveSpeed_z = 0.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<CameraControl>& c);
};

}  // namespace kestrune
