/*
 * Registers the audio enums, the clip asset kind and the two audio components with the Registry,
 * the first time it is called; a static flag makes later calls return at once.
 */
#include "engine/audio/Module.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace engine {

void RegisterAudioModule() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Enum<AudioLayerType>({{"noise", 0}, {"tone", 1}, {"sweep", 2}});
    Registry::Enum<Waveform>({{"sine", 0}, {"square", 1}, {"saw", 2}, {"triangle", 3}});
    Registry::RegisterAsset<AudioClip>("AudioClip");
    Registry::Register<AudioSource>("AudioSource");
    Registry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
