#pragma once
// The battlefield's ground theme. The values are stored in content and must not change.
namespace kestrune {

enum class TerrainTheme : int { Forest = 0, Ice = 1, IceSpikes = 2, CityZombies = 3, Grass = 4, Alien = 5, Rocky = 6 };

}  // namespace kestrune
