#pragma once
// CharacterBuildSliderProgress: every frame sets `_slider` to the deployment controller's build progress
// (CharacterManager::CurrentBuildProgress of Instance); nothing without a controller or a slider.
#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace kestrune {

class CharacterBuildSliderProgress : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::ClassBuilder<CharacterBuildSliderProgress>& c);

    // Content.
    engine::Ref<engine::Slider> _slider;
};

}  // namespace kestrune
