#pragma once
// VictoryStars: before its first frame shows stars 0 … n of `_stars` and hides the rest, n uniform in
// 0 … count − 1, so one to all stars appear, each count equally likely. Missing stars are skipped.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class VictoryStars : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<VictoryStars>& c);

    // Content.
    std::vector<engine::Ref<engine::GameObject>> _stars;
};

}  // namespace kestrune
