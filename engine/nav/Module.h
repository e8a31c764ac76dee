#pragma once
// Registers the navigation component classes ("NavMeshAgent", "NavMeshObstacle") with their fields and
// the navigation enums. Idempotent.
namespace engine {

void RegisterNavModule();

}  // namespace engine
