#pragma once
// ActivateAfterTime: before its first frame, switches `_objectToActivate` off and switches it on again
// `_time` scaled seconds later (timed invocation of "Activate"), unless it is gone by then.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class ActivateAfterTime : public engine::Component {
public:
    void Start() override;
    void Activate();

    static void Reflect(engine::ClassBuilder<ActivateAfterTime>& c);

    // Content.
    float _time = 0.05f;
    engine::Ref<engine::GameObject> _objectToActivate;
};

}  // namespace kestrune
