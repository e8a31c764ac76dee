#pragma once
// RotateOnStart: at Start turns about its own up axis by a whole number of degrees 0 … 359.
#include "engine/core/Component.h"

namespace kestrune {

class RotateOnStart : public engine::Component {
public:
    void Start() override;
};

}  // namespace kestrune
