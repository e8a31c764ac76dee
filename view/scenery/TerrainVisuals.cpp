/*
 * Prepares the battle ground once, in Start: draws an angle, tints and turns the ground, then sets
 * the theme and secures a matching obstacle generator. The steps share GameModel::CurrentTheme,
 * which ApplyTheme writes and EnsureObstacleGenerator compares against, so their order matters.
 * The generator is found by name rather than through a stored reference, which is how one carried
 * over from an earlier scene gets reused.
 */
#include "view/scenery/TerrainVisuals.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "model/GameModel.h"
#include "model/ResourceSpawner.h"
#include "view/scenery/ObstacleGeneratorRoot.h"

namespace kestrune {

void TerrainVisuals::NewValues() { terrainAngle = static_cast<float>(engine::Random::Range(0, 360)); }

void TerrainVisuals::Start() {
    // Must come before the turn below, which reads terrainAngle.
    NewValues();
    engine::RenderSettings::fog = false;

    if (_material) {
        // The tint is read once, so a tintColor set after Start does not reach the material from
        // here until another ground object starts.
        _material->SetColor(engine::Material::kMainColor, tintColor);
        _material->SetColor("_TintColor", tintColor);
    } else {
        engine::Debug::LogErrorf("TerrainVisuals on '{}': no ground material to tint", gameObject()->name);
    }

    const int level = GameModel::StoredLevel();
    // Level 4 leaves the ground as placed and level 5 turns it; the angle is drawn in either case.
    if (level >= kTurnFromLevel) {
        const engine::Vector3 turn(0.0f, 0.0f, terrainAngle);
        transform()->Rotate(turn, engine::Space::Self);
        for (const auto& terrain : _additionalTerrains)
            if (terrain) terrain->transform()->Rotate(turn, engine::Space::Self);
    }

    engine::Debug::Log("GameModel.Level = " + std::to_string(level));
    ApplyTheme();
    EnsureObstacleGenerator();
}

void TerrainVisuals::ApplyTheme() {
    GameModel::CurrentTheme = TerrainTheme::CityZombies;
    ApplyGroundStyle(kGroundStyle);
}

void TerrainVisuals::ApplyGroundStyle(int index) {
    // Materials and fog colours are checked separately, so a gap in one list does not hold back
    // the other. Style 2 needs at least three entries in each.
    if (index < 0 || index >= static_cast<int>(_groundMaterials.size())) {
        engine::Debug::LogErrorf("TerrainVisuals on '{}': no ground material for style {} ({} given)",
                                 gameObject()->name, index, _groundMaterials.size());
    } else {
        for (const auto& renderer : _terrainRenderers)
            if (renderer) renderer->sharedMaterial = _groundMaterials[static_cast<std::size_t>(index)];
    }
    if (index < 0 || index >= static_cast<int>(_fogColors.size())) {
        engine::Debug::LogErrorf("TerrainVisuals on '{}': no fog colour for style {} ({} given)", gameObject()->name,
                                 index, _fogColors.size());
    } else {
        engine::RenderSettings::fogColor = _fogColors[static_cast<std::size_t>(index)];
    }
}

void TerrainVisuals::EnsureObstacleGenerator() {
    engine::GameObject* generator = engine::GameObject::Find(kGeneratorName);
    // A generator left behind by an earlier scene may already be on its way out: look past it.
    if (generator && generator->isPendingDestroy()) generator = nullptr;
    auto* root = generator ? generator->GetComponent<ObstacleGeneratorRoot>() : nullptr;
    // A missing object, one without the root component and one made for another theme all end in
    // replacement.
    if (!root || root->BackgroundType != GameModel::CurrentTheme) {
        engine::Destroy(generator);
        generator = ResourceSpawner::Spawn(kGeneratorTemplate, engine::Vector3::zero, engine::Quaternion::identity);
        root = generator ? generator->GetComponent<ObstacleGeneratorRoot>() : nullptr;
        // Find looks for this name, so without it the next call would miss this copy and spawn
        // another.
        if (generator) generator->name = kGeneratorName;
        if (generator && !root)
            engine::Debug::LogErrorf("TerrainVisuals: template '{}' has no ObstacleGeneratorRoot on its root",
                                     kGeneratorTemplate);
        if (root) {
            // Recording the theme lets the comparison above succeed next time and keep this
            // generator.
            root->BackgroundType = GameModel::CurrentTheme;
            root->Init();
        }
    }
    // For a new generator this second request changes nothing: its level is already recorded.
    if (root) root->Init();
}

void TerrainVisuals::Reflect(engine::ClassBuilder<TerrainVisuals>& c) {
    c.Field("_material", &TerrainVisuals::_material)
        .Field("_groundMaterials", &TerrainVisuals::_groundMaterials)
        .Field("_fogColors", &TerrainVisuals::_fogColors)
        .Field("_additionalTerrains", &TerrainVisuals::_additionalTerrains)
        .Field("_terrainRenderers", &TerrainVisuals::_terrainRenderers)
        .Method("NewValues", &TerrainVisuals::NewValues)
        .Method("ApplyTheme", &TerrainVisuals::ApplyTheme)
        .Method("ApplyGroundStyle", &TerrainVisuals::ApplyGroundStyle);
}

}  // namespace kestrune
