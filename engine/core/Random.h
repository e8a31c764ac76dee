#pragma once
// The one generator of game randomness: seed it and a battle replays the same way.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t seed();
    static float value();                      // uniform in [0, 1], both ends included
    static int Range(int min, int max);        // min … max − 1; min when max <= min
    static float Range(float min, float max);  // [min, max]
    static std::uint32_t NextUInt();
};

}  // namespace engine
