#pragma once
// ObstacleGeneratorRoot: on the root of an obstacle generator template; records the ground theme the
// generator was made for and starts every row below it.
#include "engine/core/Component.h"
#include "model/TerrainTheme.h"

namespace kestrune {

class ObstacleGeneratorRoot : public engine::Component {
public:
    TerrainTheme BackgroundType = TerrainTheme::Forest;

    // Init of every ObstaclesGenerator on this object and below it whose object is active.
    void Init();

    static void Reflect(engine::ClassBuilder<ObstacleGeneratorRoot>& c);
};

}  // namespace kestrune
