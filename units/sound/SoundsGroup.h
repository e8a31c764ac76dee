#pragma once
// SoundsGroup: a pool of voices that plays a random clip of a group. `_soundClips` are the clips,
// `_audioSource` the voices: their number is how many clips of the group can sound at once.
//
// PlayRandomSound (three forms) draws the clip index first, then takes the first voice that is not playing
// (voices that are missing, or disabled or on an inactive object, are passed over), sets the clip and
// starts it; the pitch form then sets that voice's pitch (it stays for later plays of the other forms),
// the position form moves the voice's object there. When every voice is busy the request is dropped:
// nothing is queued or interrupted. A group without clips logs an error and plays nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace kestrune {

class SoundsGroup : public engine::Component {
public:
    void PlayRandomSound(float pitch);
    void PlayRandomSound();
    void PlayRandomSound(const engine::Vector3& position);

    static void Reflect(engine::ClassBuilder<SoundsGroup>& c);

    // Content, public so that code and tests can build a group.
    std::vector<engine::Ref<engine::AudioClip>> _soundClips;
    std::vector<engine::Ref<engine::AudioSource>> _audioSource;

private:
    // The voice that now plays a random clip, or nullptr when none could.
    engine::AudioSource* StartRandomClip();
};

}  // namespace kestrune
