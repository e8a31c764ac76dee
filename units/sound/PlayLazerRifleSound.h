#pragma once
// PlayLazerRifleSound: a laser shot effect that plays GameSounds::PlayLazerRifleSound each time its object
// is switched on, at most once per 0.3 s of scene time per component (none in the scene's first 0.3 s).
#include "engine/core/Component.h"

namespace kestrune {

class PlayLazerRifleSound : public engine::Component {
public:
    static constexpr float kInterval = 0.3f;

    void OnEnable() override;

private:
    float _lastPlayTime = 0.0f;  // scene time of the last sound
};

}  // namespace kestrune
