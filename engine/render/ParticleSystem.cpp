/*
 * Runs a particle emitter as a small state machine plus a per-step simulation. The public calls
 * change the state of this system and, if asked, of those below it, while Advance does the timed
 * work: it emits through Emit, then ages, moves and removes particles. Emit draws its randomness
 * from Random01, whose state lasts as long as the component. Enabling and disabling tie the system
 * to RenderSystem's list. Reflect offers the settings both as module records and as plain fields.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleMainModule::Reflect(RecordBuilder<ParticleMainModule>& r) {
    r.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("fadeOut", &ParticleMainModule::fadeOut);
}

void ParticleEmissionModule::Reflect(RecordBuilder<ParticleEmissionModule>& r) {
    r.Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("burst", &ParticleEmissionModule::burst);
}

void ParticleShapeModule::Reflect(RecordBuilder<ParticleShapeModule>& r) {
    r.Field("angle", &ParticleShapeModule::angle).Field("radius", &ParticleShapeModule::radius);
}

// This system comes first and appears once, even if the child search also returns it.
std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> out{this};
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
        if (p != this) out.push_back(p);
    return out;
}

// Only a start from Stopped resets the clocks and arms the burst; from Paused the cycle goes on
// where it was, with its fractional debt intact.
void ParticleSystem::PlayThis() {
    if (_state == State::Playing) return;
    if (_state == State::Stopped) {
        _cycleTime = _playedTime = _emitDebt = 0.0;
        _burstDue = true;
    }
    _state = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->PlayThis();
}

// A paused system becomes stopped too, so particles it kept frozen start moving again on the next
// step.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        p->_state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->_particles.clear();
    }
}

// A stopped system is left alone; marking it paused would make the next Play resume an old cycle
// instead of starting one.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->_state == State::Playing) p->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->_particles.clear();
}

bool ParticleSystem::isEmitting() const {
    return _state == State::Playing && _emission.enabled && (_main.loop || _cycleTime < _main.duration);
}

// Returns a value from 0 up to but not including 1. Zero in _rng means not yet seeded, and the
// generator cannot reach zero from another value, so seeding happens once, on the first draw.
// Changing randomSeed or the object's name after that has no effect, and Play does not restart the
// sequence.
float ParticleSystem::Random01() {
    if (_rng == 0) {
        std::uint32_t h = 2166136261u;
        if (randomSeed != 0)
            h ^= static_cast<std::uint32_t>(randomSeed) * 16777619u;
        else
            for (char ch : gameObject()->name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
        _rng = h ? h : 1u;
    }
    // xorshift32
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(_rng >> 8) / 16777216.0f;
}

// Each particle takes three draws in a fixed order, even with zero angle or radius, so the shape
// settings do not shift the random sequence. Particles over maxParticles are dropped, not queued.
void ParticleSystem::Emit(int count) {
    if (count <= 0 || particleCount() >= _main.maxParticles) return;
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    const float maxTilt = Mathf::Clamp(_shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    for (int i = 0; i < count && particleCount() < _main.maxParticles; ++i) {
        float around = Random01() * 2.0f * Mathf::PI;
        float tilt = Random01() * maxTilt;
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, and that inner disc holds a quarter of the area.
        float r = _shape.radius * std::sqrt(Random01());
        Vector3 dir(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
        Particle p;
        // The same angle places the particle and tilts its direction, so particles lean outwards
        // from the axis.
        p.position = origin + rotation * Vector3(r * std::cos(around), r * std::sin(around), 0.0f);
        p.velocity = rotation * dir * _main.startSpeed;
        // The floor keeps the fade's division by lifetime away from zero.
        p.lifetime = std::max(_main.startLifetime, 1e-3f);
        p.size = _main.startSize;
        p.color = _main.startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (_state == State::Paused || dt <= 0.0f) return;

    // Emission first: what this step emits counts as born at its start and ages with the rest.
    if (_state == State::Playing) {
        // A floor on the cycle length lets the loop below make progress even when duration is 0.
        const double duration = std::max(_main.duration, 1e-3f);
        double left = dt;
        while (left > 0.0) {
            // Emission within the current cycle, up to its end.
            bool inCycle = _main.loop || _cycleTime < duration;
            if (!inCycle) break;
            // A step is cut at cycle ends. Looping with duration 1, cycle time 0.75 and dt 0.5, it
            // emits for 0.25, wraps and fires the burst, then emits for the other 0.25.
            double span = std::min(left, duration - _cycleTime);
            if (_emission.enabled) {
                if (_burstDue) Emit(_emission.burst);
                _emitDebt += span * std::max(_emission.rateOverTime, 0.0f);
                // Whole particles go out and the fraction is carried. At rate 10 and steps of
                // 0.25, the debt is 2.5, so 2 leave and 0.5 stays; the next step reaches 3 and
                // emits 3. The small addend absorbs rounding just below a whole number.
                int n = static_cast<int>(_emitDebt + 1e-9);
                _emitDebt -= n;
                Emit(n);
            }
            // Cleared even with emission disabled, so enabling it in mid-cycle brings no late
            // burst.
            _burstDue = false;
            _cycleTime += span;
            left -= span;
            if (_main.loop && _cycleTime >= duration - 1e-9) {
                _cycleTime = 0.0;
                _burstDue = true;
            }
        }
        _playedTime += dt;
        // Waits for the last particles to die as well: with duration 5 and startLifetime 5, the
        // state changes 10 seconds after Play.
        if (!_main.loop && _playedTime >= _main.duration + _main.startLifetime - 1e-6) _state = State::Stopped;
    }

    const Vector3 gravity = Vector3::down * (9.81f * _main.gravityModifier);
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity is updated before position, so gravity already acts on this step's movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Alpha is worked out afresh from startColor, not from its last value: at age 1 of
        // lifetime 4 it is 0.75 of the starting alpha.
        if (_main.fadeOut) p.color.a = _main.startColor.a * Mathf::Clamp01(1.0f - p.age / p.lifetime);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });
}

// Starts this system alone; systems below it are started by their own OnEnable.
void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(this);
    if (_main.playOnAwake) PlayThis();
}

// Going to Stopped also forgets a pause, so enabling again begins a new cycle.
void ParticleSystem::OnDisable() {
    RenderSystem::Get().Remove(this);
    _state = State::Stopped;
    _particles.clear();
}

namespace {
// A plain content field that writes into one setting of a module; copies go with the module's record.
template <class Module, class M>
void AddModuleField(ClassBuilder<ParticleSystem>& c, const char* name, Module& (ParticleSystem::*module)(),
                    M Module::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [module, member](void* o, const Json& v, ReadContext& ctx) {
        FieldCodec<M>::Read((static_cast<ParticleSystem*>(o)->*module)().*member, v, ctx);
    };
    f.copy = [](const void*, void*, const CloneContext&) {};
    c.info().fields.push_back(std::move(f));
}
}  // namespace

void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& c) {
    c.Field("main", &ParticleSystem::_main)
        .Field("emission", &ParticleSystem::_emission)
        .Field("shape", &ParticleSystem::_shape)
        .Field("randomSeed", &ParticleSystem::randomSeed);
    using M = ParticleMainModule;
    // The declared pointer type selects the non-const overload of main().
    ParticleMainModule& (ParticleSystem::*mainOf)() = &ParticleSystem::main;
    AddModuleField(c, "duration", mainOf, &M::duration);
    AddModuleField(c, "loop", mainOf, &M::loop);
    AddModuleField(c, "playOnAwake", mainOf, &M::playOnAwake);
    AddModuleField(c, "startLifetime", mainOf, &M::startLifetime);
    AddModuleField(c, "startSpeed", mainOf, &M::startSpeed);
    AddModuleField(c, "startSize", mainOf, &M::startSize);
    AddModuleField(c, "startColor", mainOf, &M::startColor);
    AddModuleField(c, "maxParticles", mainOf, &M::maxParticles);
    AddModuleField(c, "gravityModifier", mainOf, &M::gravityModifier);
    AddModuleField(c, "fadeOut", mainOf, &M::fadeOut);
    // Member pointers carry no default arguments, so the wrappers fix them: children are included,
    // and Stop lets live particles finish.
    c.Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll)
        .Method("Pause", &ParticleSystem::PauseAll)
        .Method("Clear", &ParticleSystem::ClearAll)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
