#pragma once
// SetRandomAudioAndOffset: before its first frame, gives `_audioSource` a random clip of `_audioClips` and
// a random playback position within it (0 … length, both ends included), so that many copies of one
// looping sound do not play in step. It does not start playback. Empty content logs an error.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace kestrune {

class SetRandomAudioAndOffset : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<SetRandomAudioAndOffset>& c);

    // Content.
    std::vector<engine::Ref<engine::AudioClip>> _audioClips;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace kestrune
