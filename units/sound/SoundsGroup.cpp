/*
 * Plays a random clip on the first idle voice of a fixed list. The PlayRandomSound forms share
 * StartRandomClip and differ only in what they adjust on the voice it returns; a null return
 * leaves them nothing to do.
 */
#include "units/sound/SoundsGroup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace kestrune {

engine::AudioSource* SoundsGroup::StartRandomClip() {
    if (_soundClips.empty()) {
        engine::Debug::LogErrorf("SoundsGroup on '{}': _soundClips is empty; nothing plays", gameObject()->name);
        return nullptr;
    }
    // The clip is drawn before a voice is looked for, so a dropped request still uses up its draw.
    const int k = engine::Random::Range(0, static_cast<int>(_soundClips.size()));
    for (const engine::Ref<engine::AudioSource>& ref : _audioSource) {
        engine::AudioSource* voice = ref.get();
        // Passing over playing voices keeps a running sound from having its clip swapped.
        if (!voice || !voice->isActiveAndEnabled() || voice->isPlaying()) continue;
        voice->clip = _soundClips[static_cast<std::size_t>(k)];
        voice->Play();
        return voice;
    }
    return nullptr;
}

// The voice is known only after the search, so its pitch is set just after Play.
void SoundsGroup::PlayRandomSound(float pitch) {
    if (engine::AudioSource* voice = StartRandomClip()) voice->SetPitch(pitch);
}

void SoundsGroup::PlayRandomSound() { StartRandomClip(); }

void SoundsGroup::PlayRandomSound(const engine::Vector3& position) {
    if (engine::AudioSource* voice = StartRandomClip()) voice->transform()->SetPosition(position);
}

// The cast picks the form without arguments, as the bare name is ambiguous between the overloads.
void SoundsGroup::Reflect(engine::ClassBuilder<SoundsGroup>& c) {
    c.Field("_soundClips", &SoundsGroup::_soundClips)
        .Field("_audioSource", &SoundsGroup::_audioSource)
        .Method("PlayRandomSound", static_cast<void (SoundsGroup::*)()>(&SoundsGroup::PlayRandomSound));
}

}  // namespace kestrune
