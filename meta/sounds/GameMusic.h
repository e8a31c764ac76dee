#pragma once
// GameMusic: on the music object. While enabled it listens to the game model: a won battle (OnBattleWon)
// lowers the target volume to 0.1 (Duck), the start of a battle scene (OnBattleSceneStarted) raises it to
// 0.6 (Restore). Every frame the volume of `_audio` moves towards the target by at most 0.5 × the scaled
// frame time, never past it (0.6 → 0.1 takes one second).
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace kestrune {

class GameMusic : public engine::Component {
public:
    static constexpr float kDuckedVolume = 0.1f;
    static constexpr float kNormalVolume = 0.6f;
    static constexpr float kFadeSpeed = 0.5f;  // volume units per second

    float targetVolume = kNormalVolume;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // logs a missing `_audio`
    void Update() override;

    void Duck();
    void Restore();

    static void Reflect(engine::ClassBuilder<GameMusic>& c);

    // Content: the music's source.
    engine::Ref<engine::AudioSource> _audio;
};

}  // namespace kestrune
