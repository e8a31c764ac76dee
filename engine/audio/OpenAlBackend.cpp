// The OpenAL device behind AudioSystem. OpenAL's space is right-handed, so z flips on the way in.
#include <AL/al.h>
#include <AL/alc.h>

#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// The engine point (1, 2, 3) reaches OpenAL as (1, 2, -3). Positions and both listener axes must
// all go through this, or directions no longer agree.
ALfloat Flip(float z) { return -z; }

// Owns the device, the context, one buffer per clip heard and one OpenAL source per voice. Callers
// hold int handles; Update, SetPaused and Stop ignore a handle they do not find.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER);
        _name = std::string("openal: ") + (n ? n : "device");
        // Acts on the current context, so the context must be current before construction. Gain
        // falls linearly between the distances: with min 1, max 5 and rolloff 1, a voice at
        // distance 3 plays at half its gain.
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    }
    // Sources go first, since OpenAL refuses to delete a buffer still attached to one. The context
    // is released before it is destroyed, and destroyed before its device closes.
    ~OpenAlBackend() override {
        for (auto& [handle, source] : _voices) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::string name() const override { return _name; }

    int Start(const AudioClip& clip, double offset, const VoiceParams& p) override {
        ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        // Clears an older error, so the check below answers for alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            ReportOnce("the device has no free voice; a sound is skipped");
            return 0;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(source, p);
        // Needs the buffer attached; set before playing, it makes the voice begin at that second.
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
        alSourcePlay(source);
        int handle = _next++;
        _voices[handle] = source;
        return handle;
    }

    void Update(int voice, const VoiceParams& p) override {
        auto it = _voices.find(voice);
        if (it != _voices.end()) Apply(it->second, p);
    }

    void SetPaused(int voice, bool paused) override {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        // alSourcePlay resumes a paused source but restarts a playing one, so callers must send
        // only changes, as AudioSystem::Sync does.
        if (paused)
            alSourcePause(it->second);
        else
            alSourcePlay(it->second);
    }

    void Stop(int voice) override {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        _voices.erase(it);
    }

    void SetListener(const Vector3& position, const Quaternion& rotation, float gain) override {
        Vector3 at = rotation * Vector3::forward, up = rotation * Vector3::up;
        const ALfloat orientation[6] = {at.x, at.y, Flip(at.z), up.x, up.y, Flip(up.z)};
        alListener3f(AL_POSITION, position.x, position.y, Flip(position.z));
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, gain);
    }

private:
    void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, p.gain);
        alSourcef(source, AL_PITCH, p.pitch);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        if (p.spatial) {
            alSource3f(source, AL_POSITION, p.position.x, p.position.y, Flip(p.position.z));
            alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
            alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // Relative to the listener, the origin is the ear itself, so moving the listener
            // changes nothing.
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
    }

    // Uploads a clip once and shares the buffer between its voices until the backend goes. Returns
    // 0 for a clip without samples or one the device refused; neither is remembered, so the next
    // start tries again.
    ALuint BufferFor(const AudioClip& clip) {
        auto key = clip.GetInstanceID();
        if (auto it = _buffers.find(key); it != _buffers.end()) return it->second;
        const auto& pcm = clip.data();
        if (pcm.empty()) return 0;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])),
                     clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            ReportOnce("the device refused the samples of '" + clip.name + "'");
            return 0;
        }
        _buffers[key] = buffer;
        return buffer;
    }

    // One warning for the backend's whole life, whatever the cause; failed starts are retried each
    // frame and would otherwise flood the log.
    void ReportOnce(const std::string& what) {
        if (_reported) return;
        _reported = true;
        Debug::LogWarning("Audio: " + what);
    }

    ALCdevice* _device;
    ALCcontext* _context;
    std::string _name;
    std::map<std::int64_t, ALuint> _buffers;  // by clip instance id (ids are never reused)
    std::map<int, ALuint> _voices;
    // Starts at 1 because 0 stands for no voice.
    int _next = 1;
    bool _reported = false;
};

}  // namespace

// A null name asks for the default device. Each failure gives back what was already acquired; on
// success the backend takes over both pointers.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(std::string& whyNot) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        whyNot = "OpenAL could not open a device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        whyNot = "OpenAL could not create a context";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
