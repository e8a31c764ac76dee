#pragma once
// Outline: a Shadow drawn four times, at (±x, ±y) of effectDistance, so the graphic gets a rim.
// Game code switches it on and off with SetEnabled (the selected troop button).
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    static void Reflect(ClassBuilder<Outline>&) {}
};

}  // namespace engine
