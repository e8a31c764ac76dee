#pragma once
// AudioBackend: a sound device that mirrors what the sources play. The engine's own clock decides what
// plays and for how long (AudioSource); a backend only makes it heard, so none of its answers feed back.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;  // else heard alike everywhere
    Vector3 position;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // A voice playing `clip` from `offset` seconds; 0 when the device cannot.
    virtual int Start(const AudioClip& clip, double offset, const VoiceParams& p) = 0;
    virtual void Update(int voice, const VoiceParams& p) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetListener(const Vector3& position, const Quaternion& rotation, float gain) = 0;
};

// An OpenAL device, or nullptr (with the reason in `whyNot`) when none opens.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(std::string& whyNot);

}  // namespace engine
