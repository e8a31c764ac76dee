#pragma once
// ParticleSystem: emits simple particles (position, velocity, age, colour, size) from its object and
// moves them in world space on scaled time; the window draws them later from particles().
//
// Settings live in three modules, reached by reference and changed in place:
//   ps->main().loop = false;  ps->emission().enabled = false;  ps->shape().angle = 10;
// Content may give them as records ("main": {...}, "emission": {...}, "shape": {...}) or give the main
// module's settings as plain fields: "duration", "loop", "playOnAwake", "startLifetime", "startSpeed",
// "startSize", "startColor", "maxParticles", "gravityModifier", "fadeOut"; also "randomSeed".
//
// States: stopped, playing, paused. Play starts a new cycle when stopped (the burst goes off at once,
// then `rateOverTime` particles per second), resumes when paused and does nothing while playing. A
// non-looping system stops emitting after `duration` and stops playing once `duration + startLifetime`
// has passed since Play; a looping one plays until Stop, starting a cycle (and a burst) every `duration`.
// Stop ends emission and playing at once; particles already out live on and fade, unless the behaviour
// is StopEmittingAndClear. Pause freezes everything. Particles advance while the system is stopped, not
// while it is paused. `withChildren` also applies the call to the particle systems on active objects
// below this one. With playOnAwake (the default), the system starts playing whenever it is enabled on an
// active object; disabling it stops it and drops its particles.
// isEmitting(): playing, emission enabled, and within a cycle.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    int maxParticles = 1000;
    float gravityModifier = 0.0f;  // × 9.81 units/s² downwards
    bool fadeOut = true;           // alpha falls to 0 over each particle's life
    static void Reflect(RecordBuilder<ParticleMainModule>& r);
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    int burst = 0;               // particles at the start of every cycle
    static void Reflect(RecordBuilder<ParticleEmissionModule>& r);
};

// Particles leave from a disc of `radius` around the object, within a cone of `angle` degrees about its
// forward (+z) axis.
struct ParticleShapeModule {
    float angle = 25.0f;
    float radius = 0.0f;
    static void Reflect(RecordBuilder<ParticleShapeModule>& r);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white;
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleMainModule& main() { return _main; }
    const ParticleMainModule& main() const { return _main; }
    ParticleEmissionModule& emission() { return _emission; }
    const ParticleEmissionModule& emission() const { return _emission; }
    ParticleShapeModule& shape() { return _shape; }
    const ParticleShapeModule& shape() const { return _shape; }
    int randomSeed = 0;  // 0: seeded from the object's name

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state (within maxParticles).
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return static_cast<float>(_cycleTime); }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return _particles; }

    // The engine's step (RenderSystem, Subsystem::Animate), maybe on a worker thread: it reads the
    // Transform and writes nothing but this system's own state.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<ParticleSystem>& c);

private:
    friend class RenderSystem;
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlayThis();
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void PauseAll() { Pause(true); }
    void ClearAll() { Clear(true); }
    float Random01();

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    State _state = State::Stopped;
    double _cycleTime = 0.0;   // within the current cycle
    double _playedTime = 0.0;  // since Play
    double _emitDebt = 0.0;    // fractional particles owed by the rate
    bool _burstDue = false;
    std::uint32_t _rng = 0;
    std::vector<Particle> _particles;
    int _renderSlot = -1;  // place in RenderSystem's list while enabled
};

}  // namespace engine
