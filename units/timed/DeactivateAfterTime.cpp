/*
 * Counts scaled frame time in `_timer` and switches the object off once the limit is passed;
 * OnEnable restarts the count.
 */
#include "units/timed/DeactivateAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kestrune {

void DeactivateAfterTime::OnEnable() { _timer = 0.0f; }

void DeactivateAfterTime::Update() {
    _timer += engine::Time::deltaTime;
    // Strictly greater: a sum equal to `_deactivateTime` waits for another frame.
    if (_timer > _deactivateTime) {
        _timer = 0.0f;
        gameObject()->SetActive(false);
    }
}

void DeactivateAfterTime::Reflect(engine::ClassBuilder<DeactivateAfterTime>& c) {
    c.Field("_deactivateTime", &DeactivateAfterTime::_deactivateTime);
}

}  // namespace kestrune
