#pragma once
// WaterFade: pulses `_material`'s opacity between 0 and 1 at `_speed` per second; its red, green and blue
// are always set to 1. Steps (stored in `_currentAction`, run every frame):
//   StartFadeIn (at Start): colour (1, 1, 1, 0), then StepForward.
//   StepForward: alpha += dt × speed; above 1: StartFadeOut (colour (1, 1, 1, 1), then StepBackward).
//   StepBackward: alpha −= dt × speed; below 0: StartFadeIn.
// The step that passes an end leaves the opacity exactly at that end. The material is the shared asset,
// so every surface using it pulses together. Without a material (logged at Start) nothing happens.
// Content: "_material", "_speed" (1).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/StoredAction.h"

namespace engine {
class Material;
}

namespace kestrune {

class WaterFade : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void StartFadeIn();
    void StartFadeOut();
    bool fadingIn() const { return _currentAction.Is(&WaterFade::StepForward); }

    static void Reflect(engine::ClassBuilder<WaterFade>& c);

private:
    void StepForward();
    void StepBackward();
    void SetAlpha(float alpha);
    float Alpha() const;

    engine::Ref<engine::Material> _material;
    float _speed = 1.0f;
    engine::StoredAction<WaterFade> _currentAction;
};

}  // namespace kestrune
