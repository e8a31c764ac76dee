#pragma once
// SceneVisuals: a scene marker that only publishes itself in `Instance` (absent once it is gone).
#include "engine/core/Component.h"

namespace kestrune {

class SceneVisuals : public engine::Component {
public:
    inline static engine::Ref<SceneVisuals> Instance;

    void Awake() override { Instance = this; }
};

}  // namespace kestrune
