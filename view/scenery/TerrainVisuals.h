#pragma once
// TerrainVisuals: the battle scene's ground set-up, on the ground object. Before its first frame it draws
// a new terrain angle, switches fog off, tints `_material` with `tintColor` (main colour and "_TintColor"),
// turns the ground and `_additionalTerrains` about their own z axes by that angle from saved level 5 on,
// logs "GameModel.Level = <level>", applies the theme (always CityZombies, ground style 2), and makes sure
// that the object named "ObstaclesGenerator" exists for the theme: a missing one, or one made for another
// theme, is replaced by a copy of "Game/ObstaclesGeneratorCityZombiesA". The generator keeps its
// obstacles while the saved level stays the same (ObstaclesGenerator.h).
//
// Faulty content (no material, a style index beyond the ground arrays, null entries) is logged and
// skipped; the rest of the set-up still runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace kestrune {

class TerrainVisuals : public engine::Component {
public:
    static constexpr const char* kGeneratorName = "ObstaclesGenerator";
    static constexpr const char* kGeneratorTemplate = "Game/ObstaclesGeneratorCityZombiesA";
    // The ground style every battle uses (the CityZombies look).
    static constexpr int kGroundStyle = 2;
    // From this saved level on the terrain is turned.
    static constexpr int kTurnFromLevel = 5;

    // Process-wide: the ground tint (transparent black until something sets it) and the last drawn turn.
    inline static engine::Color tintColor{0.0f, 0.0f, 0.0f, 0.0f};
    inline static float terrainAngle = 0.0f;

    void Start() override;

    // terrainAngle := a whole number of degrees, 0 … 359.
    void NewValues();
    // Every renderer of _terrainRenderers gets _groundMaterials[index]; the scene fog colour becomes
    // _fogColors[index].
    void ApplyGroundStyle(int index);
    // CurrentTheme := CityZombies, then ApplyGroundStyle(kGroundStyle).
    void ApplyTheme();

    static void Reflect(engine::ClassBuilder<TerrainVisuals>& c);

private:
    void EnsureObstacleGenerator();

    engine::Ref<engine::Material> _material;
    std::vector<engine::Ref<engine::Material>> _groundMaterials;
    std::vector<engine::Color> _fogColors;
    std::vector<engine::Ref<engine::GameObject>> _additionalTerrains;
    std::vector<engine::Ref<engine::Renderer>> _terrainRenderers;
};

}  // namespace kestrune
