/*
 * Sums scaled frame time in Update and requests destruction of the whole object, not just this
 * component, past the limit.
 */
#include "units/timed/DestroyAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kestrune {

void DestroyAfterTime::Update() {
    timer += engine::Time::deltaTime;
    if (timer > TimerMax) engine::Destroy(gameObject());
}

void DestroyAfterTime::Reflect(engine::ClassBuilder<DestroyAfterTime>& c) {
    c.Field("TimerMax", &DestroyAfterTime::TimerMax);
}

}  // namespace kestrune
