/*
 * Keeps the playback state of one source: a main clip that can be delayed, paused and looped, plus
 * any number of overlapping one-shots. Play and PlayOneShot only set up that state; Advance then
 * moves each position by elapsed time times pitch and decides when a sound ends, without asking
 * the device. A voice's handle refers to its device voice, with 0 for none, and must be released
 * before the voice is dropped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Positions a hair short of the end count as the end, so that sums of frame times that should land
// exactly on it (but round below) still finish the clip in that frame.
constexpr double kEndSlack = 1e-9;

// Zeroing the caller's handle makes a second release harmless.
void Release(int& handle) {
    if (handle) AudioSystem::Get().StopVoice(handle);
    handle = 0;
}
}  // namespace

void AudioSource::SetVolume(float v) { _volume = std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

void AudioSource::SetPitch(float p) {
    // Written as a negation so that NaN is caught too. Small positive values are raised to the
    // minimum without a log. Pitch therefore stays above 0 and positions only move forward.
    if (!(p > 0.0f)) {
        Debug::LogErrorf("AudioSource on '{}': pitch {} must be above 0; using {}",
                         gameObject() ? gameObject()->name : std::string("?"), p, kMinPitch);
        p = kMinPitch;
    }
    _pitch = std::max(p, kMinPitch);
}

void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length() : 0.0f;
    // The negated range test also catches NaN. Without a clip the only accepted time is 0.
    if (!(seconds >= 0.0f && seconds <= len)) {
        Debug::LogWarningf("AudioSource on '{}': time {} is outside the clip (0..{})", gameObject()->name, seconds,
                           len);
        seconds = std::isnan(seconds) ? 0.0f : Mathf::Clamp(seconds, 0.0f, len);
    }
    _main.position = seconds;
}

// A start still waiting out its delay counts as playing; a paused source does not.
bool AudioSource::isPlaying() const { return !_paused && (_playing || !_oneShots.empty()); }

void AudioSource::StartMain(double delay, bool fromStart) {
    Release(_main.handle);
    _main.clip = clip;
    _main.devicePaused = false;
    if (fromStart) _main.position = 0.0;
    _delay = std::max(delay, 0.0);
    _playing = true;
    _paused = false;
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
    if (!gameObject()->isLive() || !isActiveAndEnabled()) {
        Debug::LogWarningf("AudioSource on '{}' is disabled or inactive; Play does nothing", gameObject()->name);
        return;
    }
    if (!clip) {
        Debug::LogWarningf("AudioSource on '{}' has no clip; nothing plays", gameObject()->name);
        return;
    }
    AudioSystem::Get().EnsureBackend();
    // Resuming needs the same clip and no delay. Otherwise playback restarts: from 0 if it was
    // running or paused, but after Stop from wherever SetTime has put the position since.
    if (_paused && _playing && _main.clip == clip && delay <= 0.0f) {
        _paused = false;  // resume where Pause left it
        return;
    }
    // A running clip starts over; a stopped one starts at time().
    StartMain(std::isnan(delay) ? 0.0 : delay, _playing);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarningf("AudioSource on '{}': PlayOneShot without a clip; nothing plays", gameObject()->name);
        return;
    }
    if (!gameObject()->isLive() || !isActiveAndEnabled()) {
        Debug::LogWarningf("AudioSource on '{}' is disabled or inactive; PlayOneShot does nothing", gameObject()->name);
        return;
    }
    AudioSystem::Get().EnsureBackend();
    Voice v;
    v.clip = oneShot;
    // There is no upper limit here, so a scale above 1 is kept.
    v.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    _oneShots.push_back(v);
    // The pause flag is shared, so a one-shot also resumes a paused main clip.
    _paused = false;
}

void AudioSource::Stop() {
    Release(_main.handle);
    for (Voice& v : _oneShots) Release(v.handle);
    _oneShots.clear();
    _playing = _paused = false;
    _main.position = 0.0;
    _delay = 0.0;
}

void AudioSource::Pause() {
    // An idle source is left alone, so it does not carry a pause flag with nothing to resume.
    if (isPlaying()) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

void AudioSource::Advance(double dt) {
    if (_paused || dt <= 0.0) return;
    if (_playing) {
        double d = dt;
        // The delay uses up part of the step and the rest plays at once: with 0.03 s of delay
        // left, a step of 0.1 s moves the position by 0.07 × pitch. The delay itself is not scaled
        // by pitch.
        if (_delay > 0.0) {
            double used = std::min(_delay, d);
            _delay -= used;
            d -= used;
        }
        const AudioClip* c = _main.clip.get();
        if (!c) {
            Release(_main.handle);  // its clip is gone
            _playing = false;
            _main.position = 0.0;
        } else if (_delay <= 0.0) {
            const double len = c->length();
            _main.position += d * _pitch;
            if (_main.position >= len - kEndSlack) {
                // A clip of length 0 is ended even when looping, as fmod by 0 would give NaN.
                if (loop && len > 0.0) {
                    // Keeping the overshoot holds the loop in time: 1.05 s in a 1 s clip continues
                    // at 0.05, and a step longer than the clip wraps as well.
                    _main.position = std::fmod(_main.position, len);
                    // A position just short of the end is left unchanged by fmod, so it is moved
                    // to the start here.
                    if (_main.position >= len - kEndSlack) _main.position = 0.0;
                } else {
                    Release(_main.handle);
                    _playing = false;
                    _main.position = 0.0;
                }
            }
        }
    }
    // One-shots ignore `loop` and the main clip's delay. Handles are released in this pass because
    // the erase below, using the same end test, discards the voices that hold them.
    for (Voice& v : _oneShots) {
        v.position += dt * _pitch;
        if (!v.clip || v.position >= v.clip->length() - kEndSlack) Release(v.handle);
    }
    std::erase_if(_oneShots, [](const Voice& v) { return !v.clip || v.position >= v.clip->length() - kEndSlack; });
}

// `playOnAwake` applies at every enable, not just the first.
void AudioSource::OnEnable() {
    AudioSystem::Get().Add(this);
    if (playOnAwake && clip) Play();
}

// Stop also clears the position and the one-shots, so enabling again does not continue where the
// source left off.
void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Remove(this);
}

namespace {
// A content field read through a setter, so content gets the same checks as code.
void AddSetterField(ClassBuilder<AudioSource>& c, const char* name, void (AudioSource::*set)(float),
                    float (AudioSource::*get)() const) {
    FieldInfo f;
    f.name = name;
    f.read = [set](void* o, const Json& v, ReadContext&) {
        float value = 0.0f;
        ReadScalar(value, v);
        (static_cast<AudioSource*>(o)->*set)(value);
    };
    // Cloning goes from getter to setter, so the copy passes the same checks as content.
    f.copy = [set, get](const void* s, void* d, const CloneContext&) {
        (static_cast<AudioSource*>(d)->*set)((static_cast<const AudioSource*>(s)->*get)());
    };
    c.info().fields.push_back(std::move(f));
}
}  // namespace

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
    // Going through the setters means a content volume of 1.5 becomes 1, and a pitch of 0 is
    // logged and raised to the minimum.
    AddSetterField(c, "volume", &AudioSource::SetVolume, &AudioSource::volume);
    AddSetterField(c, "pitch", &AudioSource::SetPitch, &AudioSource::pitch);
    c.Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayDelayed", &AudioSource::PlayDelayed);
}

}  // namespace engine
