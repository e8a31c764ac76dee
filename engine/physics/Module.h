#pragma once
// Registers the physics component classes with their fields and the physics enums. Idempotent.
namespace engine {

void RegisterPhysicsModule();

}  // namespace engine
