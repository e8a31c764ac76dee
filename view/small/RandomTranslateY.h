#pragma once
// RandomTranslateY: at Start moves along its own up axis by a uniform value from `_min` to `_max` (both
// ends included).
// Content: "_min" (1), "_max" (2).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class RandomTranslateY : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<RandomTranslateY>& c);

private:
    float _min = 1.0f;
    float _max = 2.0f;
};

}  // namespace kestrune
