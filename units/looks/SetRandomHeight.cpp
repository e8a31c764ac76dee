#include "units/looks/SetRandomHeight.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace kestrune {

void SetRandomHeight::Reflect(engine::ClassBuilder<SetRandomHeight>& c) {
    c.Method("ApplyRandomHeight", &SetRandomHeight::ApplyRandomHeight);
}

// Deferred so that whatever else sets the unit's scale at its start has already done so.
void SetRandomHeight::Start() { Invoke("ApplyRandomHeight", kDelay); }

void SetRandomHeight::ApplyRandomHeight() {
    engine::Vector3 scale = transform()->localScale();
    scale.y = engine::Random::Range(kMinHeight, kMaxHeight);
    transform()->SetLocalScale(scale);
}

}  // namespace kestrune
