/*
 * Gives an audio source a random clip and a random starting position once, at Start.
 */
#include "units/sound/SetRandomAudioAndOffset.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace kestrune {

void SetRandomAudioAndOffset::Start() {
    // An empty list has to stop here, since there would be no valid index to draw.
    if (!_audioSource || _audioClips.empty()) {
        engine::Debug::LogErrorf("SetRandomAudioAndOffset on '{}': {} is not set; nothing changed", gameObject()->name,
                                 _audioSource ? "_audioClips" : "_audioSource");
        return;
    }
    // The index relies on the integer Range leaving out its upper bound: three clips give 0, 1 or
    // 2.
    engine::AudioClip* clip =
        _audioClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_audioClips.size())))];
    if (!clip) {
        engine::Debug::LogErrorf("SetRandomAudioAndOffset on '{}': an entry of _audioClips is empty",
                                 gameObject()->name);
        return;
    }
    // The clip goes in before the position, which is drawn from that clip's length.
    _audioSource->clip = clip;
    _audioSource->SetTime(engine::Random::Range(0.0f, clip->length()));
}

void SetRandomAudioAndOffset::Reflect(engine::ClassBuilder<SetRandomAudioAndOffset>& c) {
    c.Field("_audioClips", &SetRandomAudioAndOffset::_audioClips)
        .Field("_audioSource", &SetRandomAudioAndOffset::_audioSource);
}

}  // namespace kestrune
