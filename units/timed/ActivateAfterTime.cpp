#include "units/timed/ActivateAfterTime.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kestrune {

void ActivateAfterTime::Start() {
    if (!_objectToActivate) {
        engine::Debug::LogErrorf("ActivateAfterTime on '{}': _objectToActivate is not set", gameObject()->name);
        return;
    }
    // Timed invocations do not reach a component on an inactive object, so a target that holds this
    // component would never come back on.
    if (transform()->IsChildOf(_objectToActivate->transform()))
        engine::Debug::LogErrorf(
            "ActivateAfterTime on '{}': _objectToActivate '{}' holds this component and would "
            "stay off; point it at another object",
            gameObject()->name, _objectToActivate->name);
    _objectToActivate->SetActive(false);
    Invoke("Activate", _time);
}

void ActivateAfterTime::Activate() {
    if (engine::GameObject* target = _objectToActivate.get()) target->SetActive(true);
}

void ActivateAfterTime::Reflect(engine::ClassBuilder<ActivateAfterTime>& c) {
    c.Field("_time", &ActivateAfterTime::_time)
        .Field("_objectToActivate", &ActivateAfterTime::_objectToActivate)
        .Method("Activate", &ActivateAfterTime::Activate);
}

}  // namespace kestrune
