/*
 * Fades a sound's volume with a particle effect's emission through a two-state machine held in
 * `_action`. Start checks both references, silences the source and picks the silent state. Update
 * then runs the current state, which takes one fade step and afterwards decides whether the other
 * state takes over from the next frame.
 */
#include "units/sound/SoundsWhenParticlesEmitting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace kestrune {

void SoundsWhenParticlesEmitting::Start() {
    if (!_particleSystem || !_audioSource) {
        engine::Debug::LogErrorf("SoundsWhenParticlesEmitting on '{}': {} is not set; switched off", gameObject()->name,
                                 _particleSystem ? "_audioSource" : "_particleSystem");
        // `_action` is still unset on this path, so Update must not get to run it.
        SetEnabled(false);
        return;
    }
    _audioSource->SetVolume(0.0f);
    StartActionSilent();
}

void SoundsWhenParticlesEmitting::Update() {
    // Either reference may go while the effect lives on (a destroyed child): then there is nothing to follow.
    if (!_particleSystem || !_audioSource) return;
    _action();
}

void SoundsWhenParticlesEmitting::StartActionSilent() { _action = {this, &SoundsWhenParticlesEmitting::ActionSilent}; }

void SoundsWhenParticlesEmitting::StartActionPlaying() {
    _action = {this, &SoundsWhenParticlesEmitting::ActionPlaying};
}

void SoundsWhenParticlesEmitting::ActionSilent() {
    // The step is the frame time: from 0.5, silence takes about half a second of scaled time.
    if (_audioSource->volume() > 0.0f) _audioSource->SetVolume(_audioSource->volume() - engine::Time::deltaTime);
    // Emission is tested after the fade step, so the rise starts one frame later.
    if (_particleSystem->emission().enabled) StartActionPlaying();
}

void SoundsWhenParticlesEmitting::ActionPlaying() {
    if (_audioSource->volume() < _maxVolume) _audioSource->SetVolume(_audioSource->volume() + engine::Time::deltaTime);
    // Emission may stop before `_maxVolume` is reached; the fall then starts from the current
    // volume.
    if (!_particleSystem->emission().enabled) StartActionSilent();
}

void SoundsWhenParticlesEmitting::Reflect(engine::ClassBuilder<SoundsWhenParticlesEmitting>& c) {
    c.Field("_particleSystem", &SoundsWhenParticlesEmitting::_particleSystem)
        .Field("_audioSource", &SoundsWhenParticlesEmitting::_audioSource)
        .Field("_maxVolume", &SoundsWhenParticlesEmitting::_maxVolume);
}

}  // namespace kestrune
