/*
 * Queues raw input events from backends and turns them, once a frame, into the state that game
 * code reads. InputState calls check key names and button numbers and append an Event to the queue
 * of one shared InputSystem. Its BeginFrame resets the per-frame values, then passes the queued
 * events to Apply in order, so the Input getters return the same answers until the next
 * BeginFrame. Unknown names are reported through WarnUnknown, which remembers what it has logged.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// A key's position in this table is its identity: Event::index carries it and InputSystem::keys is
// indexed by it. A name added here enlarges the keys array through kKeyCount without further
// edits.
constexpr std::string_view kKeyNames[] = {"a",   "b",  "c",    "d",    "e",     "f",         "g",        "h",
                                          "i",   "j",  "k",    "l",    "m",     "n",         "o",        "p",
                                          "q",   "r",  "s",    "t",    "u",     "v",         "w",        "x",
                                          "y",   "z",  "0",    "1",    "2",     "3",         "4",        "5",
                                          "6",   "7",  "8",    "9",    "space", "escape",    "return",   "left shift",
                                          "tab", "up", "down", "left", "right", "backspace", "left alt", "left ctrl"};
constexpr int kKeyCount = static_cast<int>(std::size(kKeyNames));
constexpr int kButtonCount = 3;
constexpr float kAxisScale = 0.1f;
constexpr float kMultiTapSeconds = 0.3f;
constexpr float kMultiTapPixels = 30.0f;

// Matches the whole name exactly, case included, so "Space" gives -1 while "space" gives its
// index. Callers must handle -1 before indexing with the result.
int KeyIndex(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeyNames[i] == name) return i;
    return -1;
}

// held lasts across frames; down and up are edges that BeginFrame resets before the new events are
// applied.
struct Button {
    bool held = false, down = false, up = false;
};

// One record serves every kind, so fields change meaning: index is a key index, mouse button or
// finger id, and x holds the steps for Wheel. The Push calls fill the fields by position, so
// reordering them would silently change what those calls store.
struct Event {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        Move,
        Wheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Text
    };
    Kind kind;
    int index = 0;
    float x = 0.0f, y = 0.0f;
    std::string text = {};
};

class InputSystem final : public Subsystem {
public:
    // Built on first use, and the private constructor then registers the object with World, so the
    // per-frame hook exists only after something has called Get.
    static InputSystem& Get() {
        static InputSystem system;
        return system;
    }

    void BeginFrame() override {
        // This leaves the queue alone, so events waiting from before the first frame are still
        // applied below.
        if (Time::frameCount <= 1) ClearState();
        for (auto& k : keys) k.down = k.up = false;
        for (auto& b : buttons) b.down = b.up = false;
        mouseDelta = Vector2(0.0f, 0.0f);
        wheel = 0.0f;
        typed.clear();
        // Finished touches must go before the loop below, which sets every remaining touch to
        // Stationary and would otherwise bring them back to life.
        std::erase_if(touches,
                      [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
        for (auto& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vector2(0.0f, 0.0f);
        }
        // Taking the whole batch out first leaves the queue empty for the next frame; the clear is
        // needed because a moved-from vector has no guaranteed contents.
        auto events = std::move(queue);
        queue.clear();
        for (const Event& e : events) Apply(e);
    }

    void ClearState() {
        keys = {};
        buttons = {};
        mouse = mouseDelta = Vector2(0.0f, 0.0f);
        wheel = 0.0f;
        typed.clear();
        touches.clear();
        // A negative time means there is no earlier tap, so lastTapPosition can keep its old value
        // without being read.
        lastTapEnd = -1.0f;
        lastTapCount = 0;
    }

    void Apply(const Event& e) {
        switch (e.kind) {
            case Event::Kind::KeyDown:
            case Event::Kind::MouseDown: {
                Button& b = e.kind == Event::Kind::KeyDown ? keys[static_cast<std::size_t>(e.index)]
                                                           : buttons[static_cast<std::size_t>(e.index)];
                // A repeated press of a key already held, such as keyboard auto-repeat, gives no
                // second down edge. Likewise a release below counts only if the key was held.
                if (!b.held) b.down = true;
                b.held = true;
                break;
            }
            case Event::Kind::KeyUp:
            case Event::Kind::MouseUp: {
                Button& b = e.kind == Event::Kind::KeyUp ? keys[static_cast<std::size_t>(e.index)]
                                                         : buttons[static_cast<std::size_t>(e.index)];
                if (b.held) b.up = true;
                b.held = false;
                break;
            }
            case Event::Kind::Move:
                // Sums every step of the frame, each measured from the previous position. From x =
                // 10, moves to 15 and then 12 add 5 and -3, leaving a delta of 2.
                mouseDelta = mouseDelta + (Vector2(e.x, e.y) - mouse);
                mouse = Vector2(e.x, e.y);
                break;
            case Event::Kind::Wheel:
                wheel += e.x;
                break;
            case Event::Kind::Text:
                typed += e.text;
                break;
            case Event::Kind::TouchBegin: {
                // Drops any touch with the same finger id, keeping ids unique in the list so that
                // the lookup for later moves and ends finds the right one.
                std::erase_if(touches, [&](const Touch& t) { return t.fingerId == e.index; });
                Touch t;
                t.fingerId = e.index;
                t.position = Vector2(e.x, e.y);
                t.phase = TouchPhase::Began;
                // Example: a tap ends at 2.0 s with tapCount 1. A touch beginning at 2.25 s, 18 px
                // away, gets 2; one beginning at 2.4 s gets 1, because 0.4 s exceeds the limit.
                // Unscaled time keeps the window the same when game time is slowed.
                bool again = lastTapEnd >= 0.0f && Time::unscaledTime - lastTapEnd <= kMultiTapSeconds &&
                             glm::length(glm::vec2(t.position - lastTapPosition)) <= kMultiTapPixels;
                t.tapCount = again ? lastTapCount + 1 : 1;
                touches.push_back(t);
                break;
            }
            case Event::Kind::TouchMove:
            case Event::Kind::TouchEnd:
            case Event::Kind::TouchCancel: {
                auto it =
                    std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.index; });
                if (it == touches.end()) break;  // a move or end of a finger we never saw go down
                // A cancel carries no coordinates, so the touch keeps its last position.
                if (e.kind != Event::Kind::TouchCancel) {
                    Vector2 p(e.x, e.y);
                    it->deltaPosition = it->deltaPosition + (p - it->position);
                    it->position = p;
                }
                if (e.kind == Event::Kind::TouchMove) {
                    // A touch that began in this batch stays Began even if it also moved, so game
                    // code does not miss the start; the movement still shows in deltaPosition.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                } else if (e.kind == Event::Kind::TouchEnd) {
                    it->phase = TouchPhase::Ended;
                    lastTapEnd = Time::unscaledTime;
                    lastTapPosition = it->position;
                    lastTapCount = it->tapCount;
                } else {
                    it->phase = TouchPhase::Canceled;
                }
                break;
            }
        }
    }

    void Push(Event e) { queue.push_back(e); }

    void WarnUnknown(std::string_view what, std::string_view name) {
        std::string key = std::string(what) + ":" + std::string(name);
        // insert reports true only for a new entry, so a bad name polled every frame logs once.
        // The prefix keeps a key and an axis of the same name apart, and clearing the state does
        // not forget past warnings.
        if (warned.insert(key).second) Debug::LogErrorf("Input: unknown {} '{}'", what, name);
    }

    std::array<Button, kKeyCount> keys{};
    std::array<Button, kButtonCount> buttons{};
    Vector2 mouse{0.0f, 0.0f}, mouseDelta{0.0f, 0.0f};
    float wheel = 0.0f;
    std::string typed;
    std::vector<Touch> touches;
    float lastTapEnd = -1.0f;
    Vector2 lastTapPosition{0.0f, 0.0f};
    int lastTapCount = 0;
    std::vector<Event> queue;
    std::set<std::string> warned;

private:
    InputSystem() { World::Get().AddSubsystem(this, SubsystemOrder::Input); }
};

InputSystem& Sys() { return InputSystem::Get(); }

// The pointer refers into the shared keys array, so its contents change at the next BeginFrame;
// null means the name was unknown and has been reported.
const Button* KeyState(std::string_view name) {
    int i = KeyIndex(name);
    if (i < 0) {
        Sys().WarnUnknown("key name", name);
        return nullptr;
    }
    return &Sys().keys[static_cast<std::size_t>(i)];
}

const Button* ButtonState(int button) {
    if (button < 0 || button >= kButtonCount) {
        Sys().WarnUnknown("mouse button", std::to_string(button));
        return nullptr;
    }
    return &Sys().buttons[static_cast<std::size_t>(button)];
}

// Takes no unknown names: the index is used unchecked, so pass only names listed in kKeyNames.
float Held(std::string_view name) { return Sys().keys[static_cast<std::size_t>(KeyIndex(name))].held ? 1.0f : 0.0f; }

}  // namespace

bool Input::IsKeyName(std::string_view name) { return KeyIndex(name) >= 0; }

bool Input::GetKey(std::string_view name) {
    const Button* b = KeyState(name);
    return b && b->held;
}
bool Input::GetKeyDown(std::string_view name) {
    const Button* b = KeyState(name);
    return b && b->down;
}
bool Input::GetKeyUp(std::string_view name) {
    const Button* b = KeyState(name);
    return b && b->up;
}
bool Input::GetMouseButton(int button) {
    const Button* b = ButtonState(button);
    return b && b->held;
}
bool Input::GetMouseButtonDown(int button) {
    const Button* b = ButtonState(button);
    return b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
    const Button* b = ButtonState(button);
    return b && b->up;
}

Vector3 Input::mousePosition() { return Vector3(Sys().mouse.x, Sys().mouse.y, 0.0f); }

// Returns a reference to the live buffer, which BeginFrame empties; copy the text to keep it
// beyond this frame.
const std::string& Input::inputString() { return Sys().typed; }

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Mouse X") return Sys().mouseDelta.x * kAxisScale;
    if (name == "Mouse Y") return Sys().mouseDelta.y * kAxisScale;
    if (name == "Mouse ScrollWheel") return Sys().wheel * kAxisScale;
    // max makes two keys for one direction count once: d and right together give 1, and adding a
    // gives 1 - 1 = 0.
    if (name == "Horizontal") return std::max(Held("d"), Held("right")) - std::max(Held("a"), Held("left"));
    if (name == "Vertical") return std::max(Held("w"), Held("up")) - std::max(Held("s"), Held("down"));
    Sys().WarnUnknown("axis", name);
    return 0.0f;
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

int Input::touchCount() { return static_cast<int>(Sys().touches.size()); }

// index is a place in the current list, not a finger id, and can shift between frames as finished
// touches are removed. The result is a copy.
Touch Input::GetTouch(int index) {
    auto& t = Sys().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Debug::LogErrorf("Input.GetTouch: index {} is out of range (touchCount is {})", index, t.size());
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

bool Input::anyKey() {
    auto held = [](const Button& b) { return b.held; };
    return std::any_of(Sys().keys.begin(), Sys().keys.end(), held) ||
           std::any_of(Sys().buttons.begin(), Sys().buttons.end(), held);
}

bool Input::anyKeyDown() {
    auto down = [](const Button& b) { return b.down; };
    return std::any_of(Sys().keys.begin(), Sys().keys.end(), down) ||
           std::any_of(Sys().buttons.begin(), Sys().buttons.end(), down);
}

namespace {
// The name is resolved when the event is queued, which lets Apply index the array without a check
// of its own.
void PushKey(Event::Kind kind, std::string_view name) {
    int i = KeyIndex(name);
    if (i < 0) {
        Sys().WarnUnknown("key name", name);
        return;
    }
    Sys().Push(Event{kind, i});
}
void PushButton(Event::Kind kind, int button) {
    if (button >= 0 && button < kButtonCount) Sys().Push(Event{kind, button});
}
}  // namespace

void InputState::KeyDown(std::string_view name) { PushKey(Event::Kind::KeyDown, name); }
void InputState::KeyUp(std::string_view name) { PushKey(Event::Kind::KeyUp, name); }
void InputState::MouseDown(int button) { PushButton(Event::Kind::MouseDown, button); }
void InputState::MouseUp(int button) { PushButton(Event::Kind::MouseUp, button); }
void InputState::MoveMouse(float x, float y) { Sys().Push(Event{Event::Kind::Move, 0, x, y}); }
void InputState::Wheel(float steps) { Sys().Push(Event{Event::Kind::Wheel, 0, steps}); }
void InputState::TouchBegin(int id, float x, float y) { Sys().Push(Event{Event::Kind::TouchBegin, id, x, y}); }
void InputState::TouchMove(int id, float x, float y) { Sys().Push(Event{Event::Kind::TouchMove, id, x, y}); }
void InputState::TouchEnd(int id, float x, float y) { Sys().Push(Event{Event::Kind::TouchEnd, id, x, y}); }
void InputState::TouchCancel(int id) { Sys().Push(Event{Event::Kind::TouchCancel, id}); }
void InputState::TypeText(std::string_view utf8) {
    // The text is copied because the event outlives the caller's view.
    if (!utf8.empty()) Sys().Push(Event{Event::Kind::Text, 0, 0.0f, 0.0f, std::string(utf8)});
}

// Takes effect at once rather than through the queue. Both calls are needed, since ClearState does
// not touch waiting events.
void InputState::Clear() {
    Sys().queue.clear();
    Sys().ClearState();
}

}  // namespace engine
