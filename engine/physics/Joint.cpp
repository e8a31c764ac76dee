/*
 * Puts a joint into PhysicsSystem when it is enabled and takes it out on disable; no constraint is
 * built here.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Joint::Reflect(ClassBuilder<Joint>& c) {
    c.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("enableCollision", &Joint::enableCollision);
}

// PhysicsImpl keeps plain Joint pointers, so a joint that is still registered has to leave before
// its memory goes.
Joint::~Joint() {
    if (_registered) PhysicsSystem::Get().RemoveJoint(this);
}

void Joint::OnEnable() { PhysicsSystem::Get().AddJoint(this); }

void Joint::OnDisable() {
    if (_registered) PhysicsSystem::Get().RemoveJoint(this);
}

}  // namespace engine
