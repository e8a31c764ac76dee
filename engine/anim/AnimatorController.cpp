/*
 * Turns a controller's editable fields into the form the Animators run, replacing state and
 * parameter names with indices. The work is done on the first call of compiled() and again after
 * MarkChanged; bad content is logged and then repaired or dropped. States and parameters are
 * gathered before transitions, because transitions are resolved against the lists that remain.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipTimeline.h"
#include "engine/core/Debug.h"

namespace engine {

// Returns the first match or -1. compiled() also uses it on the half-built list to detect
// duplicates.
int AnimatorController::Compiled::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::Compiled::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Nothing is rebuilt here; the next compiled() call does that, and the raised revision makes
// Animators rebind.
void AnimatorController::MarkChanged() {
    _isCompiled = false;
    ++_revision;
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
    if (_isCompiled) return _compiled;
    _isCompiled = true;
    Compiled c;
    const std::string owner = "AnimatorController '" + name + "'";

    for (const AnimatorStateDef& def : states) {
        if (c.FindState(def.name) >= 0) {
            Debug::LogErrorf("{}: two states are named '{}'; the first one is used", owner, def.name);
            continue;
        }
        // The state is kept and can still be a default or a target, but a transition naming it as
        // source compiles to -1.
        if (def.name == kAny)
            Debug::LogErrorf("{}: a state is named '{}'; transitions from it mean any state", owner, def.name);
        // Works on a copy, leaving the authored fields as they are. The length is settled before
        // the events because they are clamped to it: a length of 0 becomes 1/60 s, and an event at
        // 0.5 s then moves to 1/60 s.
        AnimatorStateDef s = def;
        s.length = SanitizeLength(s.length, owner, s.name);
        s.speed = SanitizeSpeed(s.speed, owner, s.name);
        SanitizeEvents(s.events, s.length, owner, s.name);
        // hashes and states grow together, so one index serves both.
        c.hashes.push_back(Animator::StringToHash(s.name));
        c.states.push_back(std::move(s));
    }
    if (c.states.empty())
        Debug::LogErrorf("{}: there are no states; its Animators do nothing", owner);
    else if (defaultState.empty())
        c.defaultState = 0;
    else if ((c.defaultState = c.FindState(defaultState)) < 0) {
        Debug::LogErrorf("{}: the default state '{}' does not exist; '{}' is used", owner, defaultState,
                         c.states[0].name);
        c.defaultState = 0;
    }

    for (const AnimatorParameter& p : parameters) {
        if (c.FindParameter(p.name) >= 0) {
            Debug::LogErrorf("{}: two parameters are named '{}'; the first one is used", owner, p.name);
            continue;
        }
        c.parameters.push_back(p);
    }

    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        auto reject = [&](const std::string& why) {
            Debug::LogErrorf("{}: transition {} ('{}' to '{}') {}; it is ignored", owner, i, t.from, t.to, why);
        };
        Compiled::Transition ct{-1, c.FindState(t.to), {}, t.hasExitTime, t.exitTime};
        // FindState's -1 for an unknown name equals the marker for any state, so without this
        // rejection a misspelt source would match every state.
        if (t.from != kAny && (ct.from = c.FindState(t.from)) < 0) {
            reject("starts from an unknown state");
            continue;
        }
        if (ct.to < 0) {
            reject("goes to an unknown state");
            continue;
        }
        bool ok = true;
        for (const AnimatorCondition& cond : t.conditions) {
            int p = c.FindParameter(cond.parameter);
            if (p < 0) {
                reject("tests the unknown parameter '" + cond.parameter + "'");
                ok = false;
                break;
            }
            ct.conditions.push_back({p, cond.value});
        }
        if (!ok) continue;
        // Such a transition would fire on the first frame spent in its source state.
        if (ct.conditions.empty() && !ct.hasExitTime) {
            reject("has neither conditions nor an exit time");
            continue;
        }
        if (ct.hasExitTime && !(ct.exitTime >= 0.0f)) {  // also NaN
            Debug::LogErrorf("{}: transition {} has exit time {}; 0 is used", owner, i, ct.exitTime);
            ct.exitTime = 0.0f;
        }
        // Content order is preserved, and Advance takes the first transition that fits, so earlier
        // ones have priority.
        c.transitions.push_back(std::move(ct));
    }
    _compiled = std::move(c);
    return _compiled;
}

}  // namespace engine
