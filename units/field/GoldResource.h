#pragma once
// GoldResource: one gold nugget. At Start it joins GameModel::GoldResources and draws its amount,
// 0.3 + a uniform value (0.3 … 1.3). Its size shows the amount: `_container`'s local scale is s on all
// three axes, s = _minScale + (_maxScale - _minScale) × clamp01(amount), so nuggets above 1 show full.
// CollectResource takes one frame's worth (frame time × 0.01): collected every frame, an amount of 1
// lasts 100 s; once the amount is below 0 the nugget is removed (DestroyGold). A nugget leaves the list
// by DestroyGold or when its object is destroyed, so the list never holds dead nuggets it put there.
// Without `_container` the nugget keeps its template size.
// Content: "_maxScale" (1), "_minScale" (0.3), "_container" (node).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class GoldResource : public engine::Component {
public:
    static constexpr float kCollectRate = 0.01f;  // amount per second of collecting
    static constexpr float kMinAmount = 0.3f;

    float resourceRemaining() const { return _resourceRemaining; }

    void Start() override;
    void OnDestroy() override;

    void UpdateScale();
    void CollectResource();
    // Leaves GoldResources and destroys the nugget's object (at the end of the frame). Safe to call twice.
    void DestroyGold();

    static void Reflect(engine::ClassBuilder<GoldResource>& c);

private:
    void LeaveList();

    float _maxScale = 1.0f;
    float _minScale = 0.3f;
    engine::Ref<engine::Transform> _container;
    float _resourceRemaining = 1.0f;
};

}  // namespace kestrune
