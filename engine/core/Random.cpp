#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
struct State {
    std::uint32_t seed = 5489u;
    std::mt19937 gen{5489u};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    state().seed = seed;
    state().gen.seed(seed);
}

std::uint32_t Random::seed() { return state().seed; }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(state().gen()); }

// Drawn straight from the generator (no std distributions, whose output differs between libraries).
float Random::value() { return static_cast<float>(double(NextUInt()) / 4294967295.0); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    return static_cast<int>(min + std::int64_t(NextUInt() % span));
}

float Random::Range(float min, float max) {
    float t = value();
    float v = min + (max - min) * t;
    // Rounding may step just past an end.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v;
}

}  // namespace engine
