/*
 * Keeps a play state for each named clip, advances it by the frame time, sends the events it
 * crosses and works out the pose of the transforms its curves name. Play, CrossFade, Stop and
 * Rewind work on the states that Sync builds from the clips. Advance then moves time, fires events
 * and queues the player, and ApplyPose later writes the transforms from the lists PreparePose
 * built. Changes to play bump _serial, which is how Advance notices that an event handler stepped
 * in.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTimeline.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// Play, Stop and Rewind are overloaded, so the private wrappers without arguments are registered
// under those names.
void Animation::Reflect(ClassBuilder<Animation>& c) {
    c.Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::PlayDefaultClip)
        .Method("Stop", &Animation::StopAll)
        .Method("Rewind", &Animation::RewindAll);
}

std::string Animation::Owner() const {
    return "Animation on '" + (gameObject() ? gameObject()->name : std::string()) + "'";
}

// Corrects a copy, so the record in clips stays as content wrote it. The length is checked first
// because the event times are checked against the corrected value. A speed set on the state by
// game code gives way to the clip's.
void Animation::Prepare(AnimationState& s, const AnimationClip& source, const std::string& owner) {
    s._clip = source;
    AnimationClip& c = s._clip;
    c.length = SanitizeLength(c.length, owner, c.name);
    c.speed = SanitizeSpeed(c.speed, owner, c.name);
    SanitizeEvents(c.events, c.length, owner, c.name);
    s.name = c.name;
    s.length = c.length;
    s.speed = c.speed;
    s.wrapMode = c.wrapMode;
}

// Only the count is compared, so a clip edited in place is not picked up here; AddClip prepares a
// replaced one itself. With 2 clips synced and 3 present, only index 2 is prepared.
void Animation::Sync() const {
    if (clips.size() == _synced) return;
    if (clips.size() < _synced) {  // clips were taken away in code: start over
        _states.clear();
        _synced = 0;
    }
    const std::string owner = Owner();
    for (std::size_t i = _synced; i < clips.size(); ++i) {
        AnimationState s;
        Prepare(s, clips[i], owner);
        // A duplicate still gets a state, which keeps _states parallel to clips; Find returns the
        // first match.
        for (std::size_t j = 0; j < i; ++j)
            if (clips[j].name == s.name) {
                Debug::LogWarningf("{}: two clips are named '{}'; the first one is used", owner, s.name);
                break;
            }
        _states.push_back(std::move(s));
    }
    _synced = clips.size();
    _bindingsStale = true;
    ++_serial;  // states may have moved
}

// The pointer leads into _states, so it holds only until a later Sync adds or clears states.
AnimationState* Animation::Find(const std::string& name) const {
    Sync();
    for (AnimationState& s : _states)
        if (s.name == name && !name.empty()) return &s;
    return nullptr;
}

void Animation::WarnUnknown(const std::string& name) const {
    if (_warnedClips.insert(name).second)
        Debug::LogWarningf("{}: there is no clip named '{}'; nothing is played", Owner(), name);
}

// The state must be an element of _states, since it is told apart from the others by address.
void Animation::Begin(AnimationState& state) {
    for (AnimationState& s : _states) {
        if (&s == &state) continue;
        s.enabled = false;
        s.time = 0.0f;
        s.weight = 0.0f;
    }
    state.enabled = true;
    state.time = 0.0f;
    state.weight = 1.0f;
    ++_serial;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) {
        WarnUnknown(name);
        return false;
    }
    _asked = true;
    _fadeFrom.clear();
    // A clip already playing keeps its time and leaves _serial alone, so a handler asking for it
    // again does not cut the event burst. A finished Once clip is disabled and so starts over.
    if (!s->enabled) Begin(*s);
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* s = Find(name);
    if (!s) {
        WarnUnknown(name);
        return false;
    }
    _asked = true;
    // Returning before the fade fields are touched lets callers ask every frame without restarting
    // the fade.
    if (s->enabled) return true;
    // Read before Begin, which disables the outgoing state.
    const AnimationState* from = currentState();
    _fadeFrom = from ? from->name : std::string();
    // Negative and non-finite lengths become 0, which records no fade at all.
    _fadeLength = std::isfinite(fadeLength) ? std::max(fadeLength, 0.0f) : 0.0f;
    _fadeElapsed = 0.0f;
    if (_fadeLength == 0.0f) _fadeFrom.clear();
    Begin(*s);
    return true;
}

void Animation::Stop() {
    Sync();
    // Counts as a request too, so Start will not bring up the default clip afterwards.
    _asked = true;
    _fadeFrom.clear();
    for (AnimationState& s : _states) {
        s.enabled = false;
        s.time = 0.0f;
    }
    ++_serial;
}

void Animation::Stop(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) {
        WarnUnknown(name);
        return;
    }
    _asked = true;
    s->enabled = false;
    s->time = 0.0f;
    ++_serial;
}

void Animation::Rewind() {
    Sync();
    for (AnimationState& s : _states) s.time = 0.0f;
    ++_serial;
}

void Animation::Rewind(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) {
        WarnUnknown(name);
        return;
    }
    s->time = 0.0f;
    ++_serial;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const { return currentState() != nullptr; }

// The first Sync guarantees that _states[i] exists for every clip; the last one gives an appended
// clip its state at once.
void Animation::AddClip(const AnimationClip& added) {
    Sync();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != added.name) continue;
        clips[i] = added;
        Prepare(_states[i], added, Owner());  // play state (enabled, time, weight) stays
        _bindingsStale = true;
        ++_serial;
        return;
    }
    clips.push_back(added);
    Sync();
}

int Animation::GetClipCount() const { return static_cast<int>(clips.size()); }

const AnimationClip* Animation::GetClip(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s ? &s->_clip : nullptr;
}

AnimationState* Animation::GetState(const std::string& name) { return Find(name); }
const AnimationState* Animation::GetState(const std::string& name) const { return Find(name); }

const AnimationState* Animation::currentState() const {
    Sync();
    for (const AnimationState& s : _states)
        if (s.enabled) return &s;
    return nullptr;
}

const std::vector<AnimationState>& Animation::states() const {
    Sync();
    return _states;
}

void Animation::OnEnable() {
    AnimationSystem::Get().Add(this);
    // Cleared before Play, which sets it again when the default clip is found.
    _asked = false;
    // Content sets the fields before the component is enabled; code sets them after AddComponent, and
    // Start covers that case.
    if (playAutomatically && !clip.empty() && !clips.empty()) Play();
}

void Animation::Start() {
    if (playAutomatically && !_asked && !clip.empty() && !isPlaying()) Play();
}

// The bump voids the remaining events when a handler disables this player.
void Animation::OnDisable() {
    AnimationSystem::Get().Remove(this);
    ++_serial;
}

// Finds the first key later than t and blends from the one before it. Keys (0, -20) and (0.4, 60)
// at t = 0.1 give -20 + 80 × 0.1 / 0.4 = 0.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].x) {
            const Vector2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    return keys.back().y;
}

bool Animation::PreparePose() {
    // Every path any clip's curves name, with its rest pose.
    if (_posedClips != _states.size()) {
        for (std::size_t i = _posedClips; i < _states.size(); ++i)
            for (const AnimationCurve& c : _states[i]._clip.curves) {
                // A path shared by several clips gets one entry, so its rest pose is read once.
                if (std::any_of(_pose.begin(), _pose.end(), [&](const PoseTarget& p) { return p.path == c.path; }))
                    continue;
                PoseTarget target;
                target.path = c.path;
                target.transform = c.path.empty() ? transform() : transform()->Find(c.path);
                if (!target.transform) {
                    Debug::LogWarningf("{}: clip '{}' animates '{}', which is not below the object", Owner(),
                                       _states[i].name, c.path);
                } else {
                    target.position = target.transform->localPosition();
                    target.euler = target.transform->localEulerAngles();
                    target.scale = target.transform->localScale();
                }
                // An unresolved path is listed too, with a null transform: its warning is not
                // repeated, and ApplyPose passes over it.
                _pose.push_back(std::move(target));
            }
        _posedClips = _states.size();
        _bindingsStale = true;
    }
    if (_pose.empty()) return false;
    if (_bindingsStale) {
        _curveTargets.assign(_states.size(), {});
        for (std::size_t i = 0; i < _states.size(); ++i)
            for (const AnimationCurve& c : _states[i]._clip.curves) {
                int at = -1;
                for (std::size_t j = 0; j < _pose.size() && at < 0; ++j)
                    if (_pose[j].path == c.path) at = static_cast<int>(j);
                _curveTargets[i].push_back(at);
            }
        _bindingsStale = false;
    }
    return true;
}

void Animation::ApplyPose() {
    if (_pose.empty()) return;
    // The state count stands for "nothing to play"; clips without curves leave it so, and the
    // targets then rest.
    std::size_t playing = _states.size();
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].enabled && !_states[i]._clip.curves.empty()) playing = i;
    // Starting from rest returns every property the playing clip has no curve for.
    for (PoseTarget& p : _pose) {
        p.nowPosition = p.position;
        p.nowEuler = p.euler;
        p.nowScale = p.scale;
    }
    if (playing < _states.size()) {
        // Curves in order, so that of two on one property the later one holds.
        const AnimationState& s = _states[playing];
        const float t = s.localTime();
        const std::vector<int>& targets = _curveTargets[playing];
        for (std::size_t i = 0; i < s._clip.curves.size(); ++i) {
            if (targets[i] < 0) continue;
            const AnimationCurve& c = s._clip.curves[i];
            PoseTarget& p = _pose[static_cast<std::size_t>(targets[i])];
            // The enum runs in threes: RotationY is 4, so it picks nowEuler and component 4 % 3 =
            // 1.
            const int k = static_cast<int>(c.property);
            Vector3& v = k < 3 ? p.nowPosition : k < 6 ? p.nowEuler : p.nowScale;
            v[k % 3] = c.Evaluate(t);
        }
    }
    for (PoseTarget& p : _pose) {
        if (!p.transform) continue;
        p.transform->SetLocalPosition(p.nowPosition);
        p.transform->SetLocalEulerAngles(p.nowEuler);
        p.transform->SetLocalScale(p.nowScale);
    }
}

void Animation::Advance(float dt) {
    Sync();
    if (!_fadeFrom.empty()) {
        // The fade runs on plain frame time, not scaled by a state's speed.
        _fadeElapsed += dt;
        if (_fadeElapsed >= _fadeLength) _fadeFrom.clear();
    }
    const std::uint64_t serial = _serial;
    std::vector<EventHit> hits;
    std::vector<AnimationEvent> due;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& s = _states[i];
        if (!s.enabled) continue;
        const float t0 = s.time;
        const TimeStep step = AdvanceTime(t0, dt * s.speed, s.length, s.wrapMode);
        // Stored before the events go out, so handlers read the new time.
        s.time = step.time;
        hits.clear();
        CollectEventHits(s._clip.events, s.length, s.wrapMode, t0, step.time, step.hitEnd, hits);
        // Stopped before its events are sent, so a handler may Play the same clip afresh. _serial
        // is not bumped, as that would void the clip's own last events.
        if (step.hitEnd && s.wrapMode == WrapMode::Once) {
            s.enabled = false;
            s.time = 0.0f;
        }
        if (hits.empty()) continue;
        // Copies: a handler may add clips (moving the states) or change what plays.
        due.clear();
        for (const EventHit& h : hits) due.push_back(s._clip.events[h.index]);
        const std::string clipName = s.name;
        bool voided = false;
        for (const AnimationEvent& e : due) {
            // A handler changed what plays: the rest of this frame's events and play is void.
            if (_serial != serial) {
                voided = true;
                break;
            }
            // The handler sees every player before this one posed.
            AnimationSystem::Get().FlushPoses();
            // The name is recorded only when the send fails, which limits the error to once per
            // function.
            if (!SendAnimationEvent(*gameObject(), e) && _warnedEvents.insert(e.functionName).second)
                Debug::LogErrorf("{}: clip '{}' has an event calling '{}', which no component of the object has",
                                 Owner(), clipName, e.functionName);
        }
        if (voided) break;
    }
    // New clips read their rest pose now, as the earlier players' poses stand.
    if (_posedClips != _states.size()) AnimationSystem::Get().FlushPoses();
    // Queued even when no clip plays, so that the targets go back to rest.
    if (PreparePose()) AnimationSystem::Get().QueuePose(this);
}

}  // namespace engine
