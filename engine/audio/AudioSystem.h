#pragma once
// AudioSystem: the clock and the device of every AudioSource. Sources and listeners join it while
// enabled on an active object and leave in OnDisable, so after World::Reset it is empty.
//
// At the start of every frame (Subsystem::BeginFrame) each source advances by the frame's unscaled time
// (Time::unscaledDeltaTime), unless AudioListener::pause holds them; this alone decides what plays.
// At the end of the frame (Subsystem::EndFrame) the device is brought in line: voices start, follow
// their source's volume, pitch and position, pause and stop.
// The device opens on the first Play: OpenAL's default device (ALSOFT_DRIVERS=null gives a device that
// discards its output, used like any other). When none opens, one log line says why and sound stays
// silent for the rest of the run; timing is the same either way.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public Subsystem {
public:
    static AudioSystem& Get();

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);
    const std::vector<AudioSource*>& sources() const { return _sources; }
    // The first enabled listener on an active object, or nullptr.
    AudioListener* listener() const;

    // Opens the device if that has not been tried yet.
    void EnsureBackend();
    // "none" before the first Play, then the device's name or "silent".
    std::string backendName() const;
    void StopVoice(int handle);

    void BeginFrame() override;
    void EndFrame() override;

private:
    AudioSystem();
    ~AudioSystem() override;
    void Sync();

    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::unique_ptr<AudioBackend> _backend;
    bool _tried = false;
};

}  // namespace engine
