#pragma once
// UnitColors: on every unit template; paints the unit's renderers in its side's colour. `IsEnemy` is set
// by whoever creates an enemy unit (spawn points, a dying unit's ragdoll) before the unit's first frame.
//
// ApplyColors runs 0.01 s after the component starts (timed invocation by name), once the creator has set
// `IsEnemy`, and again after every colour choice while enabled (OnColorSelected of the colour choice,
// battle/ColorSelectController). Colour index: GameModel::EnemyColorIndex for enemies, else the stored player colour.
// Every renderer of
// `_renderers` gets MaterialsSettings' Materials[index] as its shared material, every renderer of
// `_lazerSwordRenderers` gets LightSaberSprites[index] as its sprite. A unit with renderers to paint but
// no MaterialsSettings in the scene, or an index the table lacks, logs an error and keeps its look.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace kestrune {

class UnitColors : public engine::Component {
public:
    bool IsEnemy = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyColors();
    // The colour index ApplyColors paints with: the enemy colour for enemy units, else the player's.
    int ColorIndex() const;

    static void Reflect(engine::ClassBuilder<UnitColors>& c);

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> _lazerSwordRenderers;
};

}  // namespace kestrune
