/*
 * Redraws the minimap each frame from a growing pool of Images. LateUpdate rewinds _shown, walks
 * castles, player troops and targets, and calls Place for those to be drawn; Place takes the next
 * slot and positions it through ViewPoint. Slots beyond _shown are hidden at the end, so no dot
 * outlives its unit on screen.
 */
#include "view/hud/MinimapView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/GameModel.h"
#include "units/character/Character.h"
#include "units/field/Castle.h"

namespace kestrune {

void MinimapView::Reflect(engine::ClassBuilder<MinimapView>& c) {
    c.Field("_worldMin", &MinimapView::_worldMin)
        .Field("_worldMax", &MinimapView::_worldMax)
        .Field("_dotSize", &MinimapView::_dotSize)
        .Field("_castleSize", &MinimapView::_castleSize)
        .Field("_playerColor", &MinimapView::_playerColor)
        .Field("_enemyColor", &MinimapView::_enemyColor)
        .Field("_armyColor", &MinimapView::_armyColor)
        .Field("_playerCastleColor", &MinimapView::_playerCastleColor)
        .Field("_enemyCastleColor", &MinimapView::_enemyCastleColor);
}

// World z is measured against the y of the two corners. With the default corners, x -440 gives 160
// / 320 = 0.5 and z 15 gives 35 / 70 = 0.5. An empty or reversed range gives the middle instead of
// dividing by zero or a negative width.
engine::Vector2 MinimapView::ViewPoint(const engine::Vector3& world) const {
    auto fraction = [](float v, float lo, float hi) {
        return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f) : 0.5f;
    };
    return {fraction(world.x, _worldMin.x, _worldMax.x), fraction(world.z, _worldMin.y, _worldMax.y)};
}

void MinimapView::Place(const engine::Vector3& world, const engine::Color& color, float size) {
    // The pool is used up, so it grows by one; _shown never exceeds its size.
    if (_shown == _dots.size()) {
        engine::GameObject* dot = engine::GameObject::Create("Dot " + std::to_string(_dots.size()));
        dot->transform()->SetParent(transform(), false);
        dot->AddComponent<engine::RectTransform>();
        auto* image = dot->AddComponent<engine::Image>();
        // Keeps the dots from catching pointer events meant for the UI around them.
        image->raycastTarget = false;
        _dots.emplace_back(image);
    }
    engine::Image* image = _dots[_shown].get();
    // Counted before the null check, so a destroyed Image is stepped over and the next piece gets
    // the next slot.
    ++_shown;
    if (!image) return;
    auto* rect = image->GetComponent<engine::RectTransform>();
    const engine::Vector2 at = ViewPoint(world);
    // With both anchors on one point nothing stretches: sizeDelta is the dot's full size, and the
    // dot keeps its relative place when the panel is resized.
    rect->anchorMin = rect->anchorMax = at;
    rect->pivot = engine::Vector2(0.5f, 0.5f);
    rect->anchoredPosition = engine::Vector2(0.0f, 0.0f);
    rect->sizeDelta = engine::Vector2(size, size);
    image->color = color;
    image->gameObject()->SetActive(true);
}

// The order of the loops fixes the slots: castles first, then player troops, then targets. A slot
// may serve a different piece next frame, which is why Place sets colour and size every time.
void MinimapView::LateUpdate() {
    _shown = 0;
    for (const char* tag : {"Player Castle", "Enemy Castle"}) {
        const bool player = tag[0] == 'P';
        for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag(tag)) {
            const Castle* castle = piece->GetComponent<Castle>();
            if (castle && castle->lives > 0.0f)
                Place(piece->transform()->position(), player ? _playerCastleColor : _enemyCastleColor, _castleSize);
        }
    }
    for (const auto& unit : GameModel::PlayerTroops)
        if (engine::Transform* t = unit.get()) Place(t->position(), _playerColor, _dotSize);
    for (const auto& foe : GameModel::PlayerTargets)
        if (engine::GameObject* go = foe.get()) {
            const Character* c = go->GetComponent<Character>();
            // A target without a Character is drawn in the enemy colour.
            Place(go->transform()->position(), c && c->IsArmy() ? _armyColor : _enemyColor, _dotSize);
        }
    // After a frame with 12 dots, one with 9 hides slots 9 to 11.
    for (std::size_t i = _shown; i < _dots.size(); ++i)
        if (engine::Image* image = _dots[i].get()) image->gameObject()->SetActive(false);
}

}  // namespace kestrune
