/*
 * Pulses a material by swapping between two stored steps. The current opacity has no field of its
 * own: each step reads it back from the material, so a colour set by other code shifts the pulse.
 */
#include "view/small/WaterFade.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace kestrune {

void WaterFade::Reflect(engine::ClassBuilder<WaterFade>& c) {
    c.Field("_material", &WaterFade::_material).Field("_speed", &WaterFade::_speed);
}

void WaterFade::Start() {
    if (!_material) engine::Debug::LogErrorf("WaterFade on '{}': no _material set; nothing pulses", gameObject()->name);
    // Runs even without a material, so Update has a step to call; that step then returns at once.
    StartFadeIn();
}

void WaterFade::Update() { _currentAction(); }

void WaterFade::SetAlpha(float alpha) {
    if (engine::Material* material = _material.get()) material->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
}

float WaterFade::Alpha() const {
    const engine::Material* material = _material.get();
    return material ? material->color.a : 0.0f;
}

void WaterFade::StartFadeIn() {
    SetAlpha(0.0f);
    _currentAction = engine::StoredAction<WaterFade>(this, &WaterFade::StepForward);
}

void WaterFade::StartFadeOut() {
    SetAlpha(1.0f);
    _currentAction = engine::StoredAction<WaterFade>(this, &WaterFade::StepBackward);
}

void WaterFade::StepForward() {
    if (!_material) return;
    SetAlpha(Alpha() + engine::Time::deltaTime * _speed);
    // The test is strict, so an opacity of exactly 1 takes one more step before turning: 0.95 +
    // 0.1 gives 1.05, which StartFadeOut resets to 1.
    if (Alpha() > 1.0f) StartFadeOut();
}

void WaterFade::StepBackward() {
    if (!_material) return;
    SetAlpha(Alpha() - engine::Time::deltaTime * _speed);
    if (Alpha() < 0.0f) StartFadeIn();
}

}  // namespace kestrune
