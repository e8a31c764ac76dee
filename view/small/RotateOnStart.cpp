/*
 * Gives the object a random heading once; leaving out 360 keeps it from doubling the chance of 0.
 */
#include "view/small/RotateOnStart.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void RotateOnStart::Start() {
    const int degrees = engine::Random::Range(0, 360);
    transform()->Rotate(engine::Vector3::up, static_cast<float>(degrees), engine::Space::Self);
}

}  // namespace kestrune
