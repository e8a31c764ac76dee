#pragma once
// SetRandomHeight: at Start asks for ApplyRandomHeight by name 0.01 s later, which sets the local scale's
// y to a uniform value from 1 to 4 (x and z stay). Method "ApplyRandomHeight".
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class SetRandomHeight : public engine::Component {
public:
    static constexpr float kDelay = 0.01f;
    static constexpr float kMinHeight = 1.0f;
    static constexpr float kMaxHeight = 4.0f;

    void Start() override;
    void ApplyRandomHeight();

    static void Reflect(engine::ClassBuilder<SetRandomHeight>& c);
};

}  // namespace kestrune
