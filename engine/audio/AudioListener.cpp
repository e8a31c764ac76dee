/*
 * Keeps the listener registered with AudioSystem for as long as it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Get().Add(this); }
void AudioListener::OnDisable() { AudioSystem::Get().Remove(this); }

}  // namespace engine
