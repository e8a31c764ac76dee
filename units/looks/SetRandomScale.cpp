/*
 * Gives the object a random size once, at Start.
 */
#include "units/looks/SetRandomScale.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void SetRandomScale::Reflect(engine::ClassBuilder<SetRandomScale>& c) {
    c.Field("_minScale", &SetRandomScale::_minScale).Field("_maxScale", &SetRandomScale::_maxScale);
}

void SetRandomScale::Start() {
    // A single draw serves all three axes, which keeps them equal and replaces the earlier local
    // scale.
    const float s = engine::Random::Range(_minScale, _maxScale);
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}

}  // namespace kestrune
