#include "units/CombatClasses.h"

#include "engine/core/Component.h"
#include "model/ModelClasses.h"
#include "units/Character.h"
#include "units/CrouchCover.h"
#include "units/SetAgentRadiusOnAttack.h"

namespace kestrune {

void RegisterCombatClasses() {
    RegisterModelClasses();
    engine::Registry::Register<Character>("Character");
    engine::Registry::Register<CrouchCover>("CrouchCover");
    engine::Registry::Register<SetAgentRadiusOnAttack>("SetAgentRadiusOnAttack");
}

}  // namespace kestrune
