/*
 * Polls the progress instead of waiting for an event; the value is 0 until a first timed build
 * starts, then climbs from 0 towards 1 with each build.
 */
#include "battle/deployment/CharacterBuildSliderProgress.h"

#include "battle/deployment/CharacterManager.h"
#include "engine/ui/Slider.h"

namespace kestrune {

void CharacterBuildSliderProgress::Reflect(engine::ClassBuilder<CharacterBuildSliderProgress>& c) {
    c.Field("_slider", &CharacterBuildSliderProgress::_slider);
}

void CharacterBuildSliderProgress::Update() {
    engine::Slider* slider = _slider.get();
    CharacterManager* manager = CharacterManager::Instance.get();
    if (slider && manager) slider->SetValue(manager->CurrentBuildProgress());
}

}  // namespace kestrune
