#pragma once
// SoundsWhenParticlesEmitting: lets a looping sound follow a particle effect. The source is expected to
// loop from the start; this component never starts or stops it, it only fades its volume: down at one
// unit per second while the effect's emission is switched off, up at one unit per second (while below
// `_maxVolume`) while it is on. The volume starts at 0 before the first frame.
//
// Two states kept in the stored action `_action`: ActionSilent and ActionPlaying. Without its effect or
// its source the component logs an error and switches itself off.
#include "engine/core/Component.h"
#include "engine/core/StoredAction.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace kestrune {

class SoundsWhenParticlesEmitting : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void StartActionSilent();
    void StartActionPlaying();
    bool IsPlayingState() const { return _action.Is(&SoundsWhenParticlesEmitting::ActionPlaying); }

    static void Reflect(engine::ClassBuilder<SoundsWhenParticlesEmitting>& c);

    // Content.
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::AudioSource> _audioSource;
    float _maxVolume = 1.0f;

private:
    void ActionSilent();
    void ActionPlaying();

    engine::StoredAction<SoundsWhenParticlesEmitting> _action;
};

}  // namespace kestrune
