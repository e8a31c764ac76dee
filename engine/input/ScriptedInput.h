#pragma once
// Scripted input: a file of JSON lines, one event per line, played into InputState.
//
//   {"t": 1.0, "key": "space", "down": true}             key press / release ("down": false)
//   {"t": 2, "mouse": 0, "down": true, "x": 640, "y": 360} button 0..2; x and y (optional) move first
//   {"t": 2, "move": [640, 300]}                         pointer to x, y
//   {"t": 2, "wheel": -1}                                wheel steps
//   {"t": 3, "touch": 0, "phase": "began", "x": 100, "y": 200}   phases began / moved / ended
//   {"t": 4, "click": "PlayButton"}                      a click on the UI object of that name
//   {"t": 5, "tap": [x, y, z]}                           a tap on a world point
// Coordinates are pixels with the origin bottom-left, as Input::mousePosition.
// "t" is in seconds since the first frame played (that frame is at 0): scaled game time by default,
// or whatever clock SetClock installs (the window driver uses real time). An event is applied at the
// first frame whose time is >= t (within 1e-4 s), in file order: an event waits for every earlier line.
// Blank lines and lines starting with '#' are skipped. Any other line that is not exactly one of the
// forms above (bad JSON, missing or unknown field, wrong type, unknown key name, button or phase, t < 0,
// a number out of range: a touch id beyond 0..2^31-1, a coordinate beyond a float, a touch that begins while
// kMaxTouches are already held) fails the whole file with one error "<file>:<line>: <what>". Clicks and taps go to
// handlers that the UI and camera code install; with none, or when the handler returns false, the event is logged as an
// error and playback goes on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptedEvent {
    enum class Kind { Key, Mouse, Move, Wheel, Touch, Click, Tap };
    enum class Phase { Began, Moved, Ended };
    double t = 0.0;
    Kind kind = Kind::Key;
    std::string name;  // key name, or the UI object's name for a click
    int index = 0;     // mouse button or finger id
    bool down = false;
    bool hasPosition = false;
    float x = 0.0f, y = 0.0f;
    float amount = 0.0f;  // wheel steps
    Phase phase = Phase::Began;
    Vector3 point{0.0f, 0.0f, 0.0f};  // tap
    int line = 0;
};

class ScriptedInput {
public:
    ScriptedInput() = delete;

    // Parses one line; nullopt with `error` set for a bad one. Blank and comment lines are not events:
    // they give nullopt with an empty error.
    static std::optional<ScriptedEvent> ParseLine(std::string_view text, std::string& error);
    // Parses a whole script; on the first bad line logs "<fileName>:<line>: <what>" and returns false,
    // leaving the current script untouched.
    static bool LoadText(std::string_view text, const std::string& fileName);
    // The file must be a regular file of at most kMaxFileBytes; an unreadable one is an error too.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // Fingers held at once, as a phone's touch screen reports at most (a touch is held from "began" to
    // "ended" of its id, in file order).
    static constexpr std::size_t kMaxTouches = 10;
    static bool LoadFile(const std::string& path);
    // Drops the script; playback restarts from its first line on the next load.
    static void Clear();
    static std::size_t pendingCount();

    // Seconds since some fixed start; playback measures from the first frame it sees.
    static void SetClock(std::function<double()> clock);  // empty: scaled game time
    static void SetClickHandler(std::function<bool(const std::string& name)> handler);
    static void SetTapHandler(std::function<bool(Vector3 worldPoint)> handler);
};

}  // namespace engine
