#pragma once
// SetRandomScale: at Start the local scale becomes (s, s, s), s uniform from `_minScale` to `_maxScale`
// (both ends included; exactly 1 with the defaults).
// Content: "_minScale" (1), "_maxScale" (1).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class SetRandomScale : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<SetRandomScale>& c);

private:
    float _minScale = 1.0f;
    float _maxScale = 1.0f;
};

}  // namespace kestrune
