/*
 * Registers the physics components and enums with the engine's Registry, once per run however
 * often it is called.
 */
#include "engine/physics/Module.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsModule() {
    // Set before the registrations and never cleared, so a second call returns at once.
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Register<Collider>("Collider");
    // The second template argument names the base class; each base is registered ahead of the
    // classes that derive from it.
    Registry::Register<BoxCollider, Collider>("BoxCollider");
    Registry::Register<SphereCollider, Collider>("SphereCollider");
    Registry::Register<CapsuleCollider, Collider>("CapsuleCollider");
    Registry::Register<Rigidbody>("Rigidbody");
    Registry::Register<Joint>("Joint");
    Registry::Register<CharacterJoint, Joint>("CharacterJoint");
    Registry::Register<FixedJoint, Joint>("FixedJoint");
    Registry::Enum<ForceMode>({{"Force", 0}, {"Acceleration", 5}, {"Impulse", 1}, {"VelocityChange", 2}});
    // These numbers repeat the enum values in Physics.h, so change both together.
    Registry::Enum<QueryTriggerInteraction>({{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
}

}  // namespace engine
