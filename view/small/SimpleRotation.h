#pragma once
// SimpleRotation: turns by −speed × frame time degrees about its own up axis every frame.
// Content: "speed".
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class SimpleRotation : public engine::Component {
public:
    float speed = 0.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<SimpleRotation>& c);
};

}  // namespace kestrune
