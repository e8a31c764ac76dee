/*
 * Decides after each frame's updates whether a unit's health bar is visible, and if so refreshes
 * its value, colour and facing.
 */
#include "units/character/UnitHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "units/character/Character.h"

namespace kestrune {

namespace {
const engine::Color kHealthy{0.3f, 0.85f, 0.39f, 1.0f};
const engine::Color kHurt{0.98f, 0.8f, 0.2f, 1.0f};
const engine::Color kDying{0.92f, 0.26f, 0.21f, 1.0f};
}  // namespace

void UnitHealthBar::Reflect(engine::ClassBuilder<UnitHealthBar>& c) {
    c.Field("_character", &UnitHealthBar::_character)
        .Field("_health", &UnitHealthBar::_health)
        .Field("_slider", &UnitHealthBar::_slider)
        .Field("_fill", &UnitHealthBar::_fill);
}

void UnitHealthBar::LateUpdate() {
    engine::GameObject* health = _health.get();
    engine::Slider* slider = _slider.get();
    if (!health || !slider) return;
    // Retried each frame until a Character is found; until then the bar is hidden.
    if (!_character) _character = GetComponent<Character>();
    const Character* character = _character.get();
    const float lives = character ? character->lives : 0.0f;
    // With a maximum of 10 the bar shows from 1 up to just below 9.5 lives.
    const bool show = character && character->enabled() && lives >= 1.0f && lives < slider->maxValue - 0.5f;
    if (health->activeSelf() != show) health->SetActive(show);
    if (!show) return;
    slider->SetValueWithoutNotify(lives);
    const float share = slider->maxValue > 0.0f ? lives / slider->maxValue : 0.0f;
    // The limits are strict: a share of exactly 0.25 is still yellow.
    if (engine::Image* fill = _fill.get()) fill->color = share < 0.25f ? kDying : share < 0.5f ? kHurt : kHealthy;
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 p = transform()->position();
        // The target is the camera mirrored through the unit: camera at z -10 and unit at z 0 give
        // z 10.
        health->transform()->LookAt(2.0f * p - camera->transform()->position());
    }
}

}  // namespace kestrune
