#pragma once
// DestroyRandom: before its first frame, with an even chance (a uniform value above 0.5) destroys its own
// object together with every object of `_additional`; otherwise it keeps them all, then and later. Either
// all of them go or none.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class DestroyRandom : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<DestroyRandom>& c);

    // Content (may be empty).
    std::vector<engine::Ref<engine::GameObject>> _additional;
};

}  // namespace kestrune
