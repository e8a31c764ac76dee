/*
 * Switches a random leading run of the listed star objects on and the rest off, once, at start.
 */
#include "battle/flow/VictoryStars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace kestrune {

void VictoryStars::Reflect(engine::ClassBuilder<VictoryStars>& c) { c.Field("_stars", &VictoryStars::_stars); }

void VictoryStars::Start() {
    const int count = static_cast<int>(_stars.size());
    if (count == 0) return;
    // The upper bound is excluded: 3 stars give 0, 1 or 2.
    const int last = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* star = _stars[static_cast<std::size_t>(i)].get()) star->SetActive(i <= last);
}

}  // namespace kestrune
