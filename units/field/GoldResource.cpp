/*
 * Keeps a nugget's remaining amount, its visible size and its entry in the shared gold list in
 * step. Collecting lowers the amount and rescales the nugget, and running out leads to
 * DestroyGold.
 */
#include "units/field/GoldResource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "model/GameModel.h"

namespace kestrune {

void GoldResource::Reflect(engine::ClassBuilder<GoldResource>& c) {
    c.Field("_maxScale", &GoldResource::_maxScale)
        .Field("_minScale", &GoldResource::_minScale)
        .Field("_container", &GoldResource::_container);
    c.Method("CollectResource", &GoldResource::CollectResource).Method("DestroyGold", &GoldResource::DestroyGold);
}

void GoldResource::Start() {
    GameModel::GoldResources.emplace_back(this);
    _resourceRemaining = kMinAmount + engine::Random::value();
    UpdateScale();
}

void GoldResource::OnDestroy() { LeaveList(); }

void GoldResource::UpdateScale() {
    engine::Transform* container = _container.get();
    if (!container) return;
    const float t = engine::Mathf::Clamp01(_resourceRemaining);
    // With the default scales an amount of 0.5 gives 0.3 + 0.7 × 0.5 = 0.65.
    const float s = _minScale + (_maxScale - _minScale) * t;
    container->SetLocalScale(engine::Vector3(s, s, s));
}

void GoldResource::CollectResource() {
    _resourceRemaining -= engine::Time::deltaTime * kCollectRate;
    UpdateScale();
    if (_resourceRemaining < 0.0f) DestroyGold();
}

void GoldResource::DestroyGold() {
    // Leaves at once, since the object itself lives on until the end of the frame. OnDestroy
    // repeats the removal harmlessly, covering nuggets destroyed by other means.
    LeaveList();
    if (!gameObject()->isPendingDestroy()) engine::Destroy(gameObject());
}

void GoldResource::LeaveList() {
    auto& list = GameModel::GoldResources;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<GoldResource>& r) { return r.get() == this; }),
               list.end());
}

}  // namespace kestrune
