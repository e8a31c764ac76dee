/*
 * Gives a ragdoll's body a diagonal push, callable by name through the reflected method.
 */
#include "units/looks/RagdollController.h"

#include "engine/physics/Rigidbody.h"

namespace kestrune {

void RagdollController::Reflect(engine::ClassBuilder<RagdollController>& c) {
    c.Field("_forceAddPoint", &RagdollController::_forceAddPoint).Field("force", &RagdollController::force);
    c.Method("AddExplosiveForce", &RagdollController::AddExplosiveForce);
}

void RagdollController::AddExplosiveForce() {
    engine::Rigidbody* body = _forceAddPoint.get();
    if (!body) return;
    const float f = static_cast<float>(force);
    // Equal components push along the (1, 1, 1) diagonal, so a force of 10000 gives a vector about
    // 17320 long.
    body->AddForce(engine::Vector3(f, f, f));
}

}  // namespace kestrune
