/*
 * Plays one state of a compiled controller at a time and moves between states by conditions and
 * exit times. Entry points that need the controller call Bind first, which restarts the machine
 * when the asset or its revision has changed. Advance moves the play time, sends the events that
 * were met, then looks for a transition. Event handlers can call back into the same object, so
 * _serial is compared after them to notice that the state was replaced or the component disabled.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTimeline.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Normalised-time slack for comparing exit times with play times built from float steps.
constexpr float kExitSlack = 1e-5f;
}  // namespace

// The two methods are registered through wrappers that take a single string, so a Play reached by
// name uses the default layer and enters the state at time 0.
void Animator::Reflect(ClassBuilder<Animator>& c) {
    c.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::PlayState)
        .Method("SetTrigger", &Animator::SetTriggerByName);
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are read as unsigned so that characters above 127 do not sign-extend into the hash.
    // The multiplication wraps at 32 bits, and results from 2^31 up come out as negative ints.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

std::string Animator::Owner() const {
    return "Animator on '" + (gameObject() ? gameObject()->name : std::string()) + "'";
}

bool Animator::Bind() {
    AnimatorController* c = controller.get();
    if (!c) {
        _bound.reset();
        _state = -1;
        return false;
    }
    // Both the pointer and the revision must match. After MarkChanged raises the revision from 0
    // to 1, an Animator bound at 0 restarts at its next Bind with default state and parameter
    // values.
    if (_bound.get() != c || _boundRevision != c->revision()) {
        const auto& cc = c->compiled();
        _bound = c;
        _boundRevision = c->revision();
        _state = cc.defaultState;
        _time = 0.0f;
        _values.assign(cc.parameters.size(), 0);
        for (std::size_t i = 0; i < cc.parameters.size(); ++i) _values[i] = cc.parameters[i].defaultValue;
        ++_serial;
    }
    return _state >= 0;
}

int Animator::Parameter(const std::string& name) {
    // Bind is also false for a controller without states, but _bound is then set and its
    // parameters can still be read and written.
    if (!Bind() && !_bound) return -1;  // no controller: already reported at Start
    int p = _bound->compiled().FindParameter(name);
    // insert().second is true only the first time, which limits the warning to one per name. The
    // prefix keeps a parameter apart from a state or event of the same name in the shared set.
    if (p < 0 && _warned.insert("parameter " + name).second)
        Debug::LogWarningf("{}: there is no parameter named '{}'", Owner(), name);
    return p;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int p = Parameter(name); p >= 0) _values[static_cast<std::size_t>(p)] = value;
}

bool Animator::GetBool(const std::string& name) {
    int p = Parameter(name);
    return p >= 0 && _values[static_cast<std::size_t>(p)];
}

// A trigger is stored like a bool; the difference is that Advance clears it when a transition
// testing it fires.
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        if (_warned.insert("layer " + std::to_string(layer)).second)
            Debug::LogWarningf("{}: there is no layer {}; only layer 0 plays", Owner(), layer);
        return;
    }
    // Binding comes before the state is chosen; otherwise a pending controller change would reset
    // the new state at the next Bind.
    if (!Bind()) return;
    const auto& cc = _bound->compiled();
    int s = cc.FindState(stateName);
    if (s < 0) {
        if (_warned.insert("state " + stateName).second)
            Debug::LogWarningf("{}: there is no state named '{}'; nothing changes", Owner(), stateName);
        return;
    }
    const AnimatorStateDef& def = cc.states[static_cast<std::size_t>(s)];
    // Negative and non-finite positions start at 0. A looping state may start past its first loop:
    // 2.5 with a length of 2 s gives a play time of 5 s.
    float n = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    if (!def.loop) n = std::min(n, 1.0f);
    _state = s;
    _time = n * def.length;
    ++_serial;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    AnimatorStateInfo info;
    if (layer != 0) {
        if (_warned.insert("layer " + std::to_string(layer)).second)
            Debug::LogWarningf("{}: there is no layer {}; only layer 0 plays", Owner(), layer);
        return info;
    }
    if (!Bind()) return info;
    const auto& cc = _bound->compiled();
    const AnimatorStateDef& def = cc.states[static_cast<std::size_t>(_state)];
    info.name = def.name;
    info.shortNameHash = cc.hashes[static_cast<std::size_t>(_state)];
    // The division relies on compiled lengths being positive, which SanitizeLength ensures.
    info.normalizedTime = _time / def.length;
    info.length = def.length;
    info.loop = def.loop;
    info.speed = def.speed;
    info.speedMultiplier = speed;
    return info;
}

// The pointer refers into the controller's compiled states, so it must not be kept across a
// MarkChanged and the rebuild that follows.
const AnimatorStateDef* Animator::currentState() {
    if (!Bind()) return nullptr;
    return &_bound->compiled().states[static_cast<std::size_t>(_state)];
}

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }

void Animator::Start() {
    if (!controller && !_loggedMissing) {
        _loggedMissing = true;
        Debug::LogErrorf("{} has no controller; it does nothing", Owner());
    }
    Bind();
}

void Animator::OnDisable() {
    AnimationSystem::Get().Remove(this);
    // Stops the remaining events if a handler disabled this component. State and play time are
    // kept, so enabling it again resumes from there.
    ++_serial;
}

bool Animator::ExitTimeReached(const AnimatorController::Compiled::Transition& t, bool loop, float n0, float n1) const {
    if (!t.hasExitTime) return true;
    // Once reached, this stays true while the state rests at its end, so a condition that becomes
    // true later can still fire the transition.
    if (!loop) return n1 + kExitSlack >= std::min(t.exitTime, 1.0f);
    // Passed exitTime + k (k >= 0) in (n0, n1]; both bounds shifted by the same slack so frames tile.
    const float lo = n0 + kExitSlack, hi = n1 + kExitSlack;
    // Finds the first exit point after lo. With exitTime 1, a step from 0.95 to 1.05 keeps k = 0
    // and passes 1; the next step, from 1.05 to 1.15, moves on to k = 1 and waits for 2.
    float k = std::max(0.0f, std::floor(lo - t.exitTime));
    while (t.exitTime + k <= lo) k += 1.0f;
    return t.exitTime + k <= hi;
}

void Animator::Advance(float dt) {
    if (!Bind()) return;
    const std::uint64_t serial = _serial;
    const int state = _state;
    std::vector<AnimationEvent> due;
    float n0, n1;
    bool loop;
    {
        const AnimatorStateDef& def = _bound->compiled().states[static_cast<std::size_t>(state)];
        loop = def.loop;
        const WrapMode mode = loop ? WrapMode::Loop : WrapMode::ClampForever;
        const float t0 = _time;
        const TimeStep step = AdvanceTime(t0, dt * def.speed * speed, def.length, mode);
        _time = step.time;
        n0 = t0 / def.length;
        n1 = _time / def.length;
        std::vector<EventHit> hits;
        CollectEventHits(def.events, def.length, mode, t0, _time, step.hitEnd, hits);
        // Copies: a handler may change the controller and so the compiled states.
        for (const EventHit& h : hits) due.push_back(def.events[h.index]);
    }
    for (const AnimationEvent& e : due) {
        // Handlers can call Play or disable the Animator; the events left over belong to the state
        // as it was before.
        if (_serial != serial) return;
        if (!SendAnimationEvent(*gameObject(), e) && _warned.insert("event " + e.functionName).second)
            Debug::LogErrorf("{}: a state's event calls '{}', which no component of the object has", Owner(),
                             e.functionName);
    }
    if (_serial != serial || !Bind()) return;  // a handler played a state: it wins this frame

    const auto& cc = _bound->compiled();
    for (const auto& t : cc.transitions) {
        // A named source must be the state that was just advanced. An any-state transition (-1) is
        // skipped when it leads to that state, while a named transition from a state to itself may
        // restart it.
        if (t.from >= 0 ? t.from != state : t.to == state) continue;
        bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
            return static_cast<bool>(_values[static_cast<std::size_t>(c.parameter)]) == c.value;
        });
        if (!holds || !ExitTimeReached(t, loop, n0, n1)) continue;
        // Triggers are used up only by the transition that fires. One held back by its exit time
        // leaves them set for a later frame.
        for (const auto& c : t.conditions)
            if (cc.parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                _values[static_cast<std::size_t>(c.parameter)] = 0;
        _state = t.to;
        // Time left over from this step is not carried into the new state. An event at 0 there is
        // met by the next forward step, whose range includes its start.
        _time = 0.0f;
        ++_serial;
        break;
    }
}

}  // namespace engine
