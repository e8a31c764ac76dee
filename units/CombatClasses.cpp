/*
 * Prepares the unit behaviour classes for lookup by name: the model's classes are registered
 * first, then the navigation gets its ground tag, then three classes go into engine::Registry.
 */
#include "units/CombatClasses.h"

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "model/ModelClasses.h"
#include "units/Arrow.h"
#include "units/Character.h"
#include "units/CrouchCover.h"
#include "units/SetAgentRadiusOnAttack.h"

namespace kestrune {

void RegisterCombatClasses() {
    RegisterModelClasses();
    // Units walk a mesh built from the battlefield's ground.
    engine::NavMesh::SetGroundTag(Arrow::kGroundTag);
    engine::Registry::Register<Character>("Character");
    engine::Registry::Register<CrouchCover>("CrouchCover");
    engine::Registry::Register<SetAgentRadiusOnAttack>("SetAgentRadiusOnAttack");
}

}  // namespace kestrune
