#pragma once
// AudioSource: plays clips at its object's position.
//
// Timing follows the engine clock exactly, whatever the device does: playback advances by the unscaled
// frame time × pitch at the start of every frame (AudioSystem), so a time scale of 0 does not stop sound
// and a non-looping clip of length L at pitch p stops playing L / p seconds after Play. A looping clip
// wraps around. AudioListener::pause holds every source where it is (they stay playing).
//
// Play() starts the clip from `time()` (0 unless SetTime moved it, or where Pause left it) when the
// source is not playing, and from the start when it is. Stop() ends the clip and every one-shot and
// rewinds to 0; Pause() holds both until Play or UnPause. PlayOneShot plays a clip once on top, at
// volume × volumeScale, without touching the main clip; isPlaying() is true while the main clip or any
// one-shot plays (not while paused). PlayDelayed waits `delay` seconds (counting as playing) first.
// With playOnAwake the clip starts whenever the source is enabled on an active object; disabling it
// stops it.
//
// Content fields: "clip", "volume" (clamped to 0..1), "pitch" (> 0), "loop", "mute", "playOnAwake",
// "spatialBlend" (0: heard everywhere alike, 1: placed in 3D), "minDistance", "maxDistance" (full volume
// up to min, fading linearly to silence at max).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.01f;

    Ref<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    float volume() const { return _volume; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return _pitch; }
    // A pitch of 0 or less (or not a number) logs an error and becomes kMinPitch.
    void SetPitch(float p);

    // Seconds into the main clip.
    float time() const { return static_cast<float>(_main.position); }
    // Clamped to 0..length; outside that logs a warning.
    void SetTime(float seconds);

    bool isPlaying() const;
    bool isPaused() const { return _paused; }

    // Without a clip: a warning and nothing plays.
    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // The engine's step: advances playback by `dt` seconds of the clock (AudioSystem).
    void Advance(double dt);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<AudioSource>& c);

private:
    friend class AudioSystem;
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        int handle = 0;             // device voice, 0 when none
        bool devicePaused = false;  // as last told to the device
    };
    void StartMain(double delay, bool fromStart);

    float _volume = 1.0f;
    float _pitch = 1.0f;
    double _delay = 0.0;
    bool _playing = false;  // the main clip is running (or waiting out its delay)
    bool _paused = false;
    Voice _main;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
