/*
 * Forwards one call to the generators in its hierarchy; a repeated call schedules nothing while
 * the stored level is unchanged, because each row checks that itself.
 */
#include "view/scenery/ObstacleGeneratorRoot.h"

#include "engine/core/GameObject.h"
#include "view/scenery/ObstaclesGenerator.h"

namespace kestrune {

void ObstacleGeneratorRoot::Init() {
    for (ObstaclesGenerator* row : GetComponentsInChildren<ObstaclesGenerator>()) row->Init();
}

void ObstacleGeneratorRoot::Reflect(engine::ClassBuilder<ObstacleGeneratorRoot>& c) {
    c.Field("BackgroundType", &ObstacleGeneratorRoot::BackgroundType).Method("Init", &ObstacleGeneratorRoot::Init);
}

}  // namespace kestrune
