/*
 * Runs a two-state machine through a stored action that Update calls each frame. ActionIdle waits
 * for the character to attack, schedules the wider radius and hands over to ActionAttack, which
 * waits for the attack to end and returns to idle.
 */
#include "units/character/SetAgentRadiusOnAttack.h"

#include "engine/nav/NavMeshAgent.h"
#include "units/character/Character.h"

namespace kestrune {

void SetAgentRadiusOnAttack::Start() {
    if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
    if (!_character) _character = GetComponent<Character>();
    // Update calls the stored action unconditionally, so Start has to set it first.
    StartActionIdle();
}

void SetAgentRadiusOnAttack::Update() { _currentAction(); }

bool SetAgentRadiusOnAttack::CharacterAttacking() const {
    // Without a character this reads as not attacking, and the component stays idle.
    const Character* c = _character.get();
    return c && c->IsAttacking;
}

void SetAgentRadiusOnAttack::StartActionIdle() {
    if (_agent) _agent->radius = _radiusNormal;
    _currentAction = {this, &SetAgentRadiusOnAttack::ActionIdle};
}

void SetAgentRadiusOnAttack::ActionIdle() {
    if (!CharacterAttacking()) return;
    // The state changes right after this, so one attack schedules one switch rather than one per
    // frame.
    Invoke("SetAttackRadius", _delay);
    StartActionAttack();
}

void SetAgentRadiusOnAttack::StartActionAttack() { _currentAction = {this, &SetAgentRadiusOnAttack::ActionAttack}; }

void SetAgentRadiusOnAttack::ActionAttack() {
    if (!CharacterAttacking()) StartActionIdle();
}

void SetAgentRadiusOnAttack::SetAttackRadius() {
    if (_agent) _agent->radius = _radiusAttack;
}

void SetAgentRadiusOnAttack::Reflect(engine::ClassBuilder<SetAgentRadiusOnAttack>& c) {
    c.Field("_agent", &SetAgentRadiusOnAttack::_agent)
        .Field("_character", &SetAgentRadiusOnAttack::_character)
        .Field("_radiusNormal", &SetAgentRadiusOnAttack::_radiusNormal)
        .Field("_radiusAttack", &SetAgentRadiusOnAttack::_radiusAttack)
        .Field("_delay", &SetAgentRadiusOnAttack::_delay);
    c.Method("SetAttackRadius", &SetAgentRadiusOnAttack::SetAttackRadius);
}

}  // namespace kestrune
