#pragma once
// The audio module: registers AudioSource, AudioListener, the asset kind "AudioClip" (recipes, see
// AudioClip.h) and their enums. Safe to call more than once.
namespace engine {

void RegisterAudioModule();

}  // namespace engine
