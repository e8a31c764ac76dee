#pragma once
// BillboardA: Billboard with the world's up (+y) as the up hint.
#include "engine/core/Component.h"

namespace kestrune {

class BillboardA : public engine::Component {
public:
    void Update() override;
};

}  // namespace kestrune
