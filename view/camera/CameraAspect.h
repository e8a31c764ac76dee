#pragma once
// CameraAspect: puts its object at one of two fixed local positions chosen by the screen's aspect
// ratio before its first frame: width / height > 1.5 gives widePosition, anything else (3:2 exactly
// included) narrowPosition. A later change of the screen size is not followed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrune {

class CameraAspect : public engine::Component {
public:
    static constexpr float kWideAspect = 1.5f;

    engine::Vector3 widePosition{-112.2f, -2.2f, -42.4f};
    engine::Vector3 narrowPosition{-111.9f, 2.07f, -46.85f};

    void Start() override;
    // Applies the position that fits the current screen. A screen of zero height counts as narrow.
    void ApplyAspect();

    static void Reflect(engine::ClassBuilder<CameraAspect>& c);
};

}  // namespace kestrune
