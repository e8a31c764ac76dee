#pragma once
// SetAgentRadiusOnAttack: widens a unit's navigation radius while its Character attacks, so attacking
// units keep more room around them.
//
// Two states run every frame: idle (radius `_radiusNormal`) and attack. When the Character's IsAttacking
// turns true the attack radius `_radiusAttack` is asked for after `_delay` seconds (a timed invocation of
// SetAttackRadius by name); when it turns false the normal radius comes back at once. A pending switch
// is not cancelled: an attack shorter than `_delay` ends with the attack radius applied after the normal
// one and kept until the next attack ends.
//
// `_agent` and `_character` are content; when unset they are taken from the unit's own object at start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/StoredAction.h"

namespace engine {
class NavMeshAgent;
}

namespace kestrune {

class Character;

class SetAgentRadiusOnAttack : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void StartActionIdle();
    void ActionIdle();
    void StartActionAttack();
    void ActionAttack();
    void SetAttackRadius();

    static void Reflect(engine::ClassBuilder<SetAgentRadiusOnAttack>& c);

private:
    bool CharacterAttacking() const;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::StoredAction<SetAgentRadiusOnAttack> _currentAction;
    engine::Ref<Character> _character;
    float _radiusNormal = 1.0f;
    float _radiusAttack = 2.0f;
    float _delay = 0.5f;
};

}  // namespace kestrune
