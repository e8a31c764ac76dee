/*
 * Mirrors the object on about half of all starts without changing its size: 1.5 becomes −1.5.
 */
#include "view/small/RandomFlipX.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void RandomFlipX::Start() {
    if (engine::Random::value() <= 0.5f) return;
    engine::Vector3 scale = transform()->localScale();
    scale.x = -scale.x;
    transform()->SetLocalScale(scale);
}

}  // namespace kestrune
