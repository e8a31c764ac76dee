/*
 * Makes the navigation components and their enums known to the engine's reflection registry, with
 * the names and numbers given here.
 */
#include "engine/nav/Module.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

void RegisterNavModule() {
    // A function-local static is initialised once, even when threads race to it, so later calls
    // skip the lambda.
    static const bool done = [] {
        // NavMeshAgent::FillParams turns values 1 to 4 into avoidance qualities 0 to 3.
        Registry::Enum<ObstacleAvoidanceType>({{"NoObstacleAvoidance", 0},
                                               {"LowQualityObstacleAvoidance", 1},
                                               {"MedQualityObstacleAvoidance", 2},
                                               {"GoodQualityObstacleAvoidance", 3},
                                               {"HighQualityObstacleAvoidance", 4}});
        Registry::Enum<NavMeshObstacleShape>({{"Capsule", 0}, {"Box", 1}});
        Registry::Register<NavMeshAgent>("NavMeshAgent");
        Registry::Register<NavMeshObstacle>("NavMeshObstacle");
        return true;
    }();
    (void)done;
}

}  // namespace engine
