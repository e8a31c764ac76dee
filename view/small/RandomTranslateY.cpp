/*
 * Shifts the object once, in its own space, so a tilted object moves along its tilt and not
 * straight up in the world.
 */
#include "view/small/RandomTranslateY.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void RandomTranslateY::Reflect(engine::ClassBuilder<RandomTranslateY>& c) {
    c.Field("_min", &RandomTranslateY::_min).Field("_max", &RandomTranslateY::_max);
}

void RandomTranslateY::Start() {
    transform()->Translate(engine::Vector3::up * engine::Random::Range(_min, _max), engine::Space::Self);
}

}  // namespace kestrune
