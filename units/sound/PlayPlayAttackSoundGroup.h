#pragma once
// PlayPlayAttackSoundGroup: an effect that plays attack-sound group `_soundsGroup` of the sound board
// (GameSounds::PlayAttackSound) each time its object is switched on, at pitch
// `_pitchMin` + `_pitchAddRandomMultiplier` × a uniform value in 0 … 1, at most once per 0.2 s of scene
// time per component (none in the scene's first 0.2 s).
#include "engine/core/Component.h"

namespace kestrune {

class PlayPlayAttackSoundGroup : public engine::Component {
public:
    static constexpr float kInterval = 0.2f;

    void OnEnable() override;

    static void Reflect(engine::ClassBuilder<PlayPlayAttackSoundGroup>& c);

    // Content.
    int _soundsGroup = 0;
    float _pitchMin = 0.8f;
    float _pitchAddRandomMultiplier = 0.4f;

private:
    float _lastPlayTime = 0.0f;  // scene time of the last sound
};

}  // namespace kestrune
