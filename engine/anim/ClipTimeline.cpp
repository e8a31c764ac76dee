/*
 * Does the time arithmetic for clips and states: moving play time, finding the events a step
 * meets, folding play time back into the clip, repairing content values and sending events. A
 * player calls AdvanceTime first and passes the old time, the new time and hitEnd to
 * CollectEventHits. The two agree on exact float bounds, so an event on the border of two steps is
 * not lost or sent twice. Lengths must be positive, as SanitizeLength leaves them.
 */
#include "engine/anim/ClipTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kSnap = 1e-4f;
constexpr int kMaxHitsPerEvent = 64;

bool Clamped(WrapMode mode) { return mode == WrapMode::Once || mode == WrapMode::ClampForever; }
}  // namespace

TimeStep AdvanceTime(float t, float delta, float length, WrapMode mode) {
    float next = t + delta;
    if (Clamped(mode)) {
        if (next >= length - kSnap)
            next = length;
        else if (next <= kSnap && delta < 0.0f)
            next = 0.0f;
        next = std::clamp(next, 0.0f, length);
        // Exact comparison works because snapping and clamping assign the bound itself. With
        // length 1, a step from 0.9 by 0.09995 snaps to 1 and reports the end; a further step
        // stays at 1 and does not, as next equals t.
        bool atBound = delta > 0.0f ? next == length : (delta < 0.0f && next == 0.0f);
        return {next, atBound && next != t};
    }
    // Snap to the nearest turn with the same product the event occurrences use, so they compare equal.
    float turns = std::round(next / length);
    float turn = turns * length;
    // With length 0.5, a time of 1.49996 is 0.00004 from turn 3 and becomes 1.5.
    if (std::fabs(next - turn) < kSnap) next = turn;
    return {next, false};
}

void CollectEventHits(const std::vector<AnimationEvent>& events, float length, WrapMode mode, float t0, float t1,
                      bool includeEnd, std::vector<EventHit>& out) {
    if (events.empty() || (t0 == t1 && !includeEnd)) return;
    const bool forward = t1 >= t0;
    const float lo = std::min(t0, t1), hi = std::max(t0, t1);
    // The starting bound is included and the far one left to the next step, which starts there.
    // includeEnd adds the far bound when a clamped clip stops on it, since no later step would
    // cover it.
    auto inside = [&](float o) {
        if (forward) return (o >= lo && o < hi) || (includeEnd && o == hi);
        return (o > lo && o <= hi) || (includeEnd && o == lo);
    };
    // out may already hold hits from the caller; only those appended from here on are sorted.
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto series = [&](float base, float period) {
            if (period <= 0.0f) {
                if (inside(base)) out.push_back({base, i});
                return;
            }
            // Starts one period early to absorb rounding in the division. For base 0.5, period 1
            // and lo 5.2, k starts at 3, so 3.5 and 4.5 are passed over and 5.5 is the first
            // candidate. k is never negative, which rules out occurrences before base.
            float k = std::max(0.0f, std::floor((lo - base) / period) - 1.0f);
            // Bounded by a count as well: at huge play times k + 1 == k in float.
            int hits = 0;
            // The four extra rounds leave room for candidates before the range, which do not count
            // as hits.
            for (int n = 0; n < kMaxHitsPerEvent + 4 && hits < kMaxHitsPerEvent; ++n, k += 1.0f) {
                float o = base + k * period;
                if (o > hi) break;
                if (inside(o)) {
                    out.push_back({o, i});
                    ++hits;
                }
            }
        };
        const float e = events[i].time;
        switch (mode) {
            case WrapMode::Loop:
                series(e, length);
                break;
            case WrapMode::PingPong:
                series(e, 2.0f * length);
                // The way back meets the event at its mirrored time: with length 1, an event at
                // 0.25 occurs at 0.25 and 1.75, then 2.25 and 3.75. At 0 or the full length the
                // mirror coincides with the first series and would fire twice.
                if (e > 0.0f && e < length) series(2.0f * length - e, 2.0f * length);
                break;
            default:
                series(e, 0.0f);
                break;
        }
    }
    // The iterator is taken after the loop because push_back may have moved the storage. The
    // stable sort keeps events that share a time in clip order, in either direction.
    auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    if (forward)
        std::stable_sort(begin, out.end(), [](const EventHit& a, const EventHit& b) { return a.at < b.at; });
    else
        std::stable_sort(begin, out.end(), [](const EventHit& a, const EventHit& b) { return a.at > b.at; });
}

float LocalTime(float t, float length, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop: {
            float m = std::fmod(t, length);
            // fmod keeps the sign of t, so negative times are shifted up: -0.25 in a clip of
            // length 1 shows 0.75.
            return m < 0.0f ? m + length : m;
        }
        case WrapMode::PingPong: {
            float m = std::fmod(t, 2.0f * length);
            if (m < 0.0f) m += 2.0f * length;
            // The second half of the period runs backwards: 1.25 with length 1 shows 0.75.
            return m <= length ? m : 2.0f * length - m;
        }
        default:
            return std::clamp(t, 0.0f, length);
    }
}

float SanitizeLength(float length, std::string_view owner, std::string_view clip) {
    if (std::isfinite(length) && length > 0.0f) return length;
    Debug::LogErrorf("{}: clip '{}' has length {}; it is treated as one frame ({:.4f} s)", owner, clip, length,
                     kOneFrame);
    return kOneFrame;
}

float SanitizeSpeed(float speed, std::string_view owner, std::string_view clip) {
    // Zero and negative speeds pass, giving a paused or a backward clip.
    if (std::isfinite(speed)) return speed;
    Debug::LogErrorf("{}: clip '{}' has speed {}; it plays at speed 1", owner, clip, speed);
    return 1.0f;
}

void SanitizeEvents(std::vector<AnimationEvent>& events, float length, std::string_view owner, std::string_view clip) {
    // Nameless events go first, so the range check below does not report them a second time.
    std::erase_if(events, [&](const AnimationEvent& e) {
        if (!e.functionName.empty()) return false;
        Debug::LogErrorf("{}: an event of clip '{}' at {} s names no function; it is ignored", owner, clip, e.time);
        return true;
    });
    for (AnimationEvent& e : events) {
        if (std::isfinite(e.time) && e.time >= 0.0f && e.time <= length) continue;
        // An event at 1.2 s in a 1 s clip moves to 1 s; NaN and infinity move to 0.
        float clamped = std::isfinite(e.time) ? std::clamp(e.time, 0.0f, length) : 0.0f;
        Debug::LogErrorf("{}: event '{}' of clip '{}' at {} s lies outside the clip (0 to {} s); it fires at {} s",
                         owner, e.functionName, clip, e.time, length, clamped);
        e.time = clamped;
    }
}

bool SendAnimationEvent(GameObject& go, const AnimationEvent& event) {
    const MethodInfo* method = nullptr;
    // The first component with a method of this name decides which of the event's parameters is
    // passed to all receivers.
    for (auto& c : go.components()) {
        const ClassInfo* info = Registry::Of(c.get());
        if (info && (method = info->FindMethod(event.functionName))) break;
    }
    if (!method) return false;
    MethodArg arg;
    switch (method->arg) {
        case MethodInfo::Arg::Int:
            arg = event.intParameter;
            break;
        case MethodInfo::Arg::Float:
            arg = event.floatParameter;
            break;
        case MethodInfo::Arg::String:
            arg = event.stringParameter;
            break;
        case MethodInfo::Arg::Bool:
            // The event's int stands in for a bool: 0 is false, other values are true.
            arg = event.intParameter != 0;
            break;
        case MethodInfo::Arg::None:
            break;
    }
    go.SendMessage(event.functionName, arg);
    return true;
}

}  // namespace engine
