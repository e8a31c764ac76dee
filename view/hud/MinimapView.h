#pragma once
// MinimapView: the battlefield seen from above, drawn with the retained UI into its own rectangle (the
// "Minimap" panel of the campaign battle screen): a dot for every living unit of the three sides (the
// player's from GameModel::PlayerTroops, the enemy's and the third side's from GameModel::PlayerTargets,
// told apart by Character::IsArmy) and a block for every standing castle section ("Player Castle" and
// "Enemy Castle" tags, Castle::lives above 0).
//
// The world rectangle `_worldMin` .. `_worldMax` (x and z, in world units) fills the view's rectangle:
// +x to the right, +z up. Anything outside is pinned to the edge. The dots are plain Images kept as
// children of this object and reused from frame to frame; they are laid out in LateUpdate, after the
// units have moved, and only while the panel is shown (an inactive object gets no callbacks).
// Content: "_worldMin" (-600, -20), "_worldMax" (-280, 50), "_dotSize" (6 canvas units), "_castleSize"
// (9), "_playerColor", "_enemyColor", "_armyColor", "_playerCastleColor", "_enemyCastleColor".
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}  // namespace engine

namespace kestrune {

class MinimapView : public engine::Component {
public:
    void LateUpdate() override;

    // Where a world position lands in the view, as a fraction of its rectangle (0 … 1 on each axis).
    engine::Vector2 ViewPoint(const engine::Vector3& world) const;
    // The dots laid out by the last LateUpdate, in the order drawn.
    std::size_t shownDots() const { return _shown; }

    static void Reflect(engine::ClassBuilder<MinimapView>& c);

    engine::Vector2 _worldMin{-600.0f, -20.0f};
    engine::Vector2 _worldMax{-280.0f, 50.0f};
    float _dotSize = 6.0f;
    float _castleSize = 9.0f;
    engine::Color _playerColor{0.35f, 0.6f, 1.0f, 1.0f};
    engine::Color _enemyColor{0.95f, 0.3f, 0.25f, 1.0f};
    engine::Color _armyColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color _playerCastleColor{0.55f, 0.7f, 0.95f, 1.0f};
    engine::Color _enemyCastleColor{0.9f, 0.55f, 0.5f, 1.0f};

private:
    void Place(const engine::Vector3& world, const engine::Color& color, float size);

    std::vector<engine::Ref<engine::Image>> _dots;
    std::size_t _shown = 0;
};

}  // namespace kestrune
