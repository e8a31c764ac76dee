/*
 * Passes a component's enable changes, timers and routines on to the World, and reads its tag and
 * active state from its GameObject. Apart from SetEnabled, the methods that use the object pointer
 * follow it unchecked, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::tag() const { return _gameObject->tag; }
bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }
bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (value == _enabled) return;
    _enabled = value;
    // The flag is already stored by now, so an unattached component or one on a prototype keeps
    // the setting without a world call.
    if (!_gameObject || !_gameObject->isLive()) return;
    if (value)
        World::Get().EnableComponent(this);
    else
        World::Get().DisableComponent(this);
}

void Component::Invoke(const std::string& method, float delay) {
    World::Get().ScheduleInvoke(this, method, delay, -1.0f);
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    World::Get().ScheduleInvoke(this, method, delay, rate);
}
// A null name stands for every method; the overload below passes a name to narrow the cancel to
// one.
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { World::Get().CancelInvokes(this, &method); }
bool Component::IsInvoking() const { return World::Get().IsInvoking(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return World::Get().IsInvoking(this, &method); }

RoutineHandle Component::StartCoroutine(Coroutine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle routine) { World::Get().StopRoutine(routine.id); }
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

}  // namespace engine
