#pragma once
// RandomFlipX: at Start, when a uniform draw is above 0.5, negates the x of its local scale.
#include "engine/core/Component.h"

namespace kestrune {

class RandomFlipX : public engine::Component {
public:
    void Start() override;
};

}  // namespace kestrune
