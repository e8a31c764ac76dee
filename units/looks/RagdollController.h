#pragma once
// RagdollController: the push a ragdoll gets when its unit died in an explosion. AddExplosiveForce adds
// the force (force, force, force) in world axes to `_forceAddPoint` in the default force mode (over the
// next physics step); nothing without the rigid body.
// Content: "_forceAddPoint" (a Rigidbody), "force" (10000); method "AddExplosiveForce".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Rigidbody;
}

namespace kestrune {

class RagdollController : public engine::Component {
public:
    int force = 10000;

    void AddExplosiveForce();

    static void Reflect(engine::ClassBuilder<RagdollController>& c);

private:
    engine::Ref<engine::Rigidbody> _forceAddPoint;
};

}  // namespace kestrune
