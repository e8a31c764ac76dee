/*
 * Reads a script of JSON lines into a queue of events and plays them back against a clock.
 * LoadFile reads the text and LoadText runs each line through ParseLine and Parse, handing the
 * result to the shared Player only when the whole script is good. On each frame Player::BeginFrame
 * removes the events that are due and Dispatch sends them to InputState or to the click and tap
 * handlers. Parsing helpers report a bad line by throwing LineError, which ParseLine turns into an
 * error string.
 */
#include "engine/input/ScriptedInput.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

using nlohmann::json;

// Lets rounding in the clock not delay an event by a frame: at elapsed 0.09995 an event with t =
// 0.1 is due, since 0.09995 + 0.0001 = 0.10005.
constexpr double kTimeSlack = 1e-4;

// Holds the loaded script and its playback position. Like the input system, it registers itself
// with World when Get is first called.
class Player final : public Subsystem {
public:
    static Player& Get() {
        static Player player;
        return player;
    }

    void BeginFrame() override {
        // Returning before the clock is read means time zero is not fixed until a frame runs with
        // events loaded.
        if (events.empty()) return;
        double now = clock ? clock() : static_cast<double>(Time::time);
        if (!started) {
            started = true;
            start = now;
        }
        double elapsed = now - start;
        // Only the front event is tested, so the script is never sorted: a line with t = 1 placed
        // after one with t = 5 plays right after it, at 5 s. A long frame plays everything that
        // fell due in it.
        while (!events.empty() && events.front().t <= elapsed + kTimeSlack) {
            // The event is moved out and popped before dispatch, so a handler that clears or
            // reloads the script cannot destroy the event being handled.
            ScriptedEvent e = std::move(events.front());
            events.pop_front();
            Dispatch(e);
        }
    }

    void Dispatch(const ScriptedEvent& e) {
        switch (e.kind) {
            case ScriptedEvent::Kind::Key:
                if (e.down)
                    InputState::KeyDown(e.name);
                else
                    InputState::KeyUp(e.name);
                break;
            case ScriptedEvent::Kind::Mouse:
                // The move goes first because InputState keeps call order, so the pointer is
                // already in place when the button changes.
                if (e.hasPosition) InputState::MoveMouse(e.x, e.y);
                if (e.down)
                    InputState::MouseDown(e.index);
                else
                    InputState::MouseUp(e.index);
                break;
            case ScriptedEvent::Kind::Move:
                InputState::MoveMouse(e.x, e.y);
                break;
            case ScriptedEvent::Kind::Wheel:
                InputState::Wheel(e.amount);
                break;
            case ScriptedEvent::Kind::Touch:
                // Scripted touches count as a touch backend, so game code that checks this flag
                // will look at them. Nothing here turns it off again.
                Input::touchSupported = true;
                if (e.phase == ScriptedEvent::Phase::Began)
                    InputState::TouchBegin(e.index, e.x, e.y);
                else if (e.phase == ScriptedEvent::Phase::Moved)
                    InputState::TouchMove(e.index, e.x, e.y);
                else
                    InputState::TouchEnd(e.index, e.x, e.y);
                break;
            case ScriptedEvent::Kind::Click:
                // Testing the handler first matters, as calling an empty std::function throws.
                // Handlers run immediately, whereas InputState calls wait in its queue.
                if (!clickHandler || !clickHandler(e.name))
                    Debug::LogErrorf("click: no UI object named '{}' (scripted input line {})", e.name, e.line);
                break;
            case ScriptedEvent::Kind::Tap:
                if (!tapHandler || !tapHandler(e.point))
                    Debug::LogErrorf("tap: nothing took the tap at ({}, {}, {}) (scripted input line {})", e.point.x,
                                     e.point.y, e.point.z, e.line);
                break;
        }
    }

    std::deque<ScriptedEvent> events;
    // False until the first frame that plays the current script; that frame stores its clock
    // reading in start, and elapsed time is measured from there.
    bool started = false;
    double start = 0.0;
    std::function<double()> clock;
    std::function<bool(const std::string&)> clickHandler;
    std::function<bool(Vector3)> tapHandler;

private:
    Player() { World::Get().AddSubsystem(this, SubsystemOrder::ScriptedInput); }
};

// Carries only the reason for the failure; LoadText adds the file name and line number.
struct LineError {
    std::string what;
};

// Returns a reference into o, so o must outlive the result.
const json& Need(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) throw LineError{fmt::format("missing \"{}\"", key)};
    return *it;
}

// Keeps double precision and skips the float range check, which suits "t"; Parse checks the limits
// of that value itself.
double Number(const json& o, const char* key) {
    const json& v = Need(o, key);
    if (!v.is_number()) throw LineError{fmt::format("\"{}\" must be a number, got {}", key, JsonKindName(v))};
    return v.get<double>();
}

// Coordinates and wheel steps are floats in the input state.
float Float(const char* key, const json& v) {
    if (!v.is_number()) throw LineError{fmt::format("\"{}\" must be a number, got {}", key, JsonKindName(v))};
    double d = v.get<double>();
    // Written as a negated <= so that NaN fails as well. A value such as 1e39 is a valid double
    // but above the largest float, about 3.4e38, and must be refused before the cast.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw LineError{fmt::format("\"{}\" is out of range: {}", key, v.dump())};
    return static_cast<float>(d);
}
float Float(const json& o, const char* key) { return Float(key, Need(o, key)); }

// An integer in [min, max]; `what` names it in the error ("mouse button", "touch id").
int Integer(const json& o, const char* key, long long min, long long max, const char* what) {
    const json& v = Need(o, key);
    // A number written with a fraction is refused even when whole: 1 passes, 1.0 does not.
    if (!v.is_number_integer()) throw LineError{fmt::format("\"{}\" must be an integer, got {}", key, JsonKindName(v))};
    // The parser stores non-negative integers as unsigned, and one above the long long range could
    // turn negative if read as signed, so it is compared unsigned. That branch tests only max,
    // which relies on min being 0 or less; both callers pass 0. A value of -1 takes the signed
    // branch and fails against min.
    bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                          : v.get<long long>() >= min && v.get<long long>() <= max;
    if (!inRange) throw LineError{fmt::format("{} {} is out of range ({} to {})", what, v.dump(), min, max)};
    return static_cast<int>(v.get<long long>());
}

bool Boolean(const json& o, const char* key) {
    const json& v = Need(o, key);
    if (!v.is_boolean()) throw LineError{fmt::format("\"{}\" must be true or false, got {}", key, JsonKindName(v))};
    return v.get<bool>();
}

std::string String(const json& o, const char* key) {
    const json& v = Need(o, key);
    if (!v.is_string()) throw LineError{fmt::format("\"{}\" must be a string, got {}", key, JsonKindName(v))};
    return v.get<std::string>();
}

std::vector<float> Numbers(const json& o, const char* key, std::size_t count) {
    const json& v = Need(o, key);
    bool ok = v.is_array() && v.size() == count;
    // ok stops the loop, so elements are read only when v is an array of the right length.
    for (std::size_t i = 0; ok && i < count; ++i) ok = v[i].is_number();
    if (!ok) throw LineError{fmt::format("\"{}\" must be an array of {} numbers", key, count)};
    std::vector<float> out;
    // Float repeats the type check but adds the range check, so [1e39, 0] is refused here.
    for (auto& n : v) out.push_back(Float(key, n));
    return out;
}

// Catches misspelled fields and also lines that mix two events: with both "key" and "mouse"
// present, Parse takes the key branch and "mouse" is then reported as unknown.
void OnlyKeys(const json& o, std::initializer_list<const char*> allowed) {
    for (auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw LineError{fmt::format("unknown field \"{}\"", key)};
    }
}

// The field that is present decides the kind of event, and each branch lists its allowed fields
// before reading them. A new kind needs a branch here, a case in Player::Dispatch and a mention in
// the final error.
ScriptedEvent Parse(const json& o) {
    if (!o.is_object()) throw LineError{"an event must be a JSON object"};
    ScriptedEvent e;
    e.t = Number(o, "t");
    if (e.t < 0.0) throw LineError{"\"t\" must not be negative"};
    // An infinite time would never fall due, and as playback waits on the front event it would
    // hold back everything after it.
    if (!std::isfinite(e.t)) throw LineError{"\"t\" must be finite"};
    if (o.contains("key")) {
        OnlyKeys(o, {"t", "key", "down"});
        e.kind = ScriptedEvent::Kind::Key;
        e.name = String(o, "key");
        // Checking at load time fails the script with a line number, instead of the key being
        // logged and dropped in the middle of playback.
        if (!Input::IsKeyName(e.name)) throw LineError{fmt::format("unknown key name '{}'", e.name)};
        e.down = Boolean(o, "down");
    } else if (o.contains("mouse")) {
        OnlyKeys(o, {"t", "mouse", "down", "x", "y"});
        e.kind = ScriptedEvent::Kind::Mouse;
        e.index = Integer(o, "mouse", 0, 2, "mouse button");
        e.down = Boolean(o, "down");
        // Either coordinate makes both required: a line with "x" alone fails on the missing "y".
        if (o.contains("x") || o.contains("y")) {
            e.hasPosition = true;
            e.x = Float(o, "x");
            e.y = Float(o, "y");
        }
    } else if (o.contains("move")) {
        OnlyKeys(o, {"t", "move"});
        e.kind = ScriptedEvent::Kind::Move;
        auto p = Numbers(o, "move", 2);
        e.x = p[0];
        e.y = p[1];
    } else if (o.contains("wheel")) {
        OnlyKeys(o, {"t", "wheel"});
        e.kind = ScriptedEvent::Kind::Wheel;
        e.amount = Float(o, "wheel");
    } else if (o.contains("touch")) {
        OnlyKeys(o, {"t", "touch", "phase", "x", "y"});
        e.kind = ScriptedEvent::Kind::Touch;
        e.index = Integer(o, "touch", 0, INT32_MAX, "touch id");
        std::string phase = String(o, "phase");
        if (phase == "began")
            e.phase = ScriptedEvent::Phase::Began;
        else if (phase == "moved")
            e.phase = ScriptedEvent::Phase::Moved;
        else if (phase == "ended")
            e.phase = ScriptedEvent::Phase::Ended;
        else
            throw LineError{fmt::format("unknown touch phase '{}' (began, moved or ended)", phase)};
        e.x = Float(o, "x");
        e.y = Float(o, "y");
    } else if (o.contains("click")) {
        OnlyKeys(o, {"t", "click"});
        e.kind = ScriptedEvent::Kind::Click;
        e.name = String(o, "click");
    } else if (o.contains("tap")) {
        OnlyKeys(o, {"t", "tap"});
        e.kind = ScriptedEvent::Kind::Tap;
        auto p = Numbers(o, "tap", 3);
        e.point = Vector3(p[0], p[1], p[2]);
    } else {
        throw LineError{"no event field (key, mouse, move, wheel, touch, click or tap)"};
    }
    return e;
}

}  // namespace

std::optional<ScriptedEvent> ScriptedInput::ParseLine(std::string_view text, std::string& error) {
    error.clear();
    auto first = text.find_first_not_of(" \t\r");
    // Leading blanks are allowed before '#', and counting the carriage return as blank makes an
    // empty line of a CRLF file skip too.
    if (first == std::string_view::npos || text[first] == '#') return std::nullopt;
    // With exceptions turned off, bad syntax gives a discarded value, which the next test picks
    // up.
    json o = json::parse(text, nullptr, false);
    if (o.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return Parse(o);
    } catch (const LineError& e) {
        error = e.what;
    } catch (const json::exception& e) {  // a number out of int range and the like
        error = e.what();
    }
    return std::nullopt;
}

bool ScriptedInput::LoadText(std::string_view text, const std::string& fileName) {
    std::deque<ScriptedEvent> events;
    std::set<int> held;  // touch ids between their "began" and "ended"
    std::istringstream in{std::string(text)};
    std::string line;
    // Counting happens in the loop header, so skipped lines are numbered too and errors match what
    // an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        std::string error;
        auto e = ParseLine(line, error);
        // Must come before the test of e: a bad line and a blank one both give nullopt, and only
        // the error text tells them apart.
        if (!error.empty()) {
            Debug::LogErrorf("{}:{}: {}", fileName, n, error);
            return false;
        }
        if (!e) continue;
        if (e->kind == ScriptedEvent::Kind::Touch) {
            // Ending a touch frees its place: with ten held, "ended" for id 3 lets id 12 begin. A
            // second "began" for an id already held takes no extra place.
            if (e->phase == ScriptedEvent::Phase::Ended)
                held.erase(e->index);
            else if (e->phase == ScriptedEvent::Phase::Began && !held.contains(e->index)) {
                if (held.size() >= kMaxTouches) {
                    Debug::LogErrorf("{}:{}: touch {} begins while {} touches are held, the most a touch screen has",
                                     fileName, n, e->index, kMaxTouches);
                    return false;
                }
                held.insert(e->index);
            }
        }
        e->line = n;
        events.push_back(std::move(*e));
    }
    // The player is first touched here, after every line has passed, so a failed load leaves the
    // running script and its timing alone. Resetting started makes the next frame played the new
    // time zero; the clock and handlers stay installed.
    Player& p = Player::Get();
    p.events = std::move(events);
    p.started = false;
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path) {
    // A device or a pipe could be endless (/dev/zero), and a folder reads as an empty script.
    std::error_code ec;
    // The error_code overload reports failure through the returned type instead of throwing.
    const auto type = std::filesystem::status(path, ec).type();
    // A missing file is let through so that it gets the "cannot read" message below.
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        Debug::LogErrorf("{}: the scripted input file is not a regular file", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (type != std::filesystem::file_type::regular || !in) {
        Debug::LogErrorf("{}: cannot read the scripted input file", path);
        return false;
    }
    // One byte more than allowed tells a file at the limit from a longer one (it may grow while read).
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer makes read set the stream's fail state, which is expected
    // here; gcount gives the number of bytes that arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        Debug::LogErrorf("{}: the scripted input file is larger than {} bytes", path, kMaxFileBytes);
        return false;
    }
    return LoadText(text, path);
}

// Leaves the clock and both handlers in place, so they need not be set again for the next script.
void ScriptedInput::Clear() {
    Player& p = Player::Get();
    p.events.clear();
    p.started = false;
}

// Counts events not yet dispatched, so it reaches 0 when the script has been played through.
std::size_t ScriptedInput::pendingCount() { return Player::Get().events.size(); }

// Install the clock before playback begins, because the start time is read from whichever clock is
// set on the first frame and later readings are compared with it.
void ScriptedInput::SetClock(std::function<double()> clock) { Player::Get().clock = std::move(clock); }
void ScriptedInput::SetClickHandler(std::function<bool(const std::string&)> handler) {
    Player::Get().clickHandler = std::move(handler);
}
void ScriptedInput::SetTapHandler(std::function<bool(Vector3)> handler) {
    Player::Get().tapHandler = std::move(handler);
}

}  // namespace engine
