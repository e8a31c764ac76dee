#pragma once
// Billboard: every frame turns to face the main camera's position, with the world's down (−y) as the up
// hint. Nothing while there is no main camera.
#include "engine/core/Component.h"

namespace kestrune {

class Billboard : public engine::Component {
public:
    void Update() override;
};

}  // namespace kestrune
