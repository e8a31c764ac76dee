/*
 * Splits each frame in two: BeginFrame moves the playback clock of the registered sources, and
 * EndFrame makes the device copy the state they ended up in. Nothing flows back from the device,
 * so playback advances alike with no backend open. Device handles are kept in the sources' voices;
 * Sync fills them in from the backend, and StopVoice ends one.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() { World::Get().AddSubsystem(this, SubsystemOrder::Audio); }
AudioSystem::~AudioSystem() { World::Get().RemoveSubsystem(this); }

void AudioSystem::Add(AudioSource* s) {
    // A source is listed once however often it is added, so it cannot advance twice in a frame.
    if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) _sources.push_back(s);
}
void AudioSystem::Remove(AudioSource* s) { std::erase(_sources, s); }
void AudioSystem::Add(AudioListener* l) {
    if (std::find(_listeners.begin(), _listeners.end(), l) == _listeners.end()) _listeners.push_back(l);
}
void AudioSystem::Remove(AudioListener* l) { std::erase(_listeners, l); }

AudioListener* AudioSystem::listener() const {
    for (AudioListener* l : _listeners)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioSystem::EnsureBackend() {
    if (_tried) return;
    // Set before opening, so a failed attempt is not repeated and its warning appears once.
    _tried = true;
    std::string whyNot;
    _backend = OpenOpenAlBackend(whyNot);
    if (!_backend) Debug::LogWarning("Audio: no sound device (" + whyNot + "); playing silently");
}

std::string AudioSystem::backendName() const {
    if (!_tried) return "none";
    return _backend ? _backend->name() : "silent";
}

void AudioSystem::StopVoice(int handle) {
    // Handle 0 means no device voice, so callers may pass it as it is.
    if (_backend && handle) _backend->Stop(handle);
}

void AudioSystem::BeginFrame() {
    if (AudioListener::pause) return;
    const double dt = Time::unscaledDeltaTime;
    std::vector<AudioSource*> list = _sources;  // a source may stop or disable others
    // Advance may change _sources, hence the copy; the lookup skips a source that an earlier one
    // removed, without touching its pointer.
    for (AudioSource* s : list)
        if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->Advance(dt);
}

void AudioSystem::EndFrame() {
    if (_backend) Sync();
}

void AudioSystem::Sync() {
    const AudioListener* ears = listener();
    Vector3 earPosition;
    Quaternion earRotation;
    if (ears) {
        earPosition = ears->transform()->position();
        earRotation = ears->transform()->rotation();
    }
    _backend->SetListener(earPosition, earRotation, Mathf::Clamp01(AudioListener::volume));

    for (AudioSource* s : _sources) {
        VoiceParams p;
        p.pitch = s->_pitch;
        // A switch, not a mix: a blend of 0.49 is heard everywhere alike, 0.5 is fully placed.
        p.spatial = s->spatialBlend >= 0.5f;
        p.position = s->transform()->position();
        p.minDistance = std::max(s->minDistance, 0.0f);
        // Keeps max from falling below min: min 5 and max 2 reach the device as 5 and 5.
        p.maxDistance = std::max(s->maxDistance, p.minDistance);
        const bool paused = s->_paused || AudioListener::pause;
        auto mirror = [&](AudioSource::Voice& v, bool sounding, float gain, bool loop) {
            if (!sounding || !v.clip) return;
            p.gain = s->mute ? 0.0f : gain;
            p.loop = loop;
            // A start that returned 0 is tried again next frame, from the position reached by
            // then.
            if (!v.handle) {
                v.handle = _backend->Start(*v.clip, v.position, p);
                v.devicePaused = false;
            } else {
                _backend->Update(v.handle, p);
            }
            // Only changes are sent; a voice started during a pause is paused right here.
            if (v.handle && v.devicePaused != paused) {
                _backend->SetPaused(v.handle, paused);
                v.devicePaused = paused;
            }
        };
        mirror(s->_main, s->_playing && s->_delay <= 0.0, s->_volume, s->loop);
        for (AudioSource::Voice& v : s->_oneShots) mirror(v, true, s->_volume * v.volumeScale, false);
    }
}

}  // namespace engine
