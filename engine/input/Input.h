#pragma once
// The engine's input state, read by game code, and the backend-independent sink that feeds it.
//
// Semantics:
// - Backends (the SDL window driver, scripted input, tests) call InputState; the calls are queued and
//   applied, in call order, at the start of the next frame (a Subsystem::BeginFrame hook that runs
//   before every other service), so the whole frame, Start to LateUpdate, sees one consistent state.
// - GetKeyDown/GetKeyUp and the mouse button equivalents are true for exactly the frame their event
//   was applied in. A press and a release queued for the same frame give Down and Up in that frame
//   and leave the key up.
// - Key names: "a".."z", "0".."9", "space", "escape", "return", "left shift", "tab", "up", "down",
//   "left", "right", "backspace". An unknown name reads as not pressed and logs one error per name.
// - Mouse buttons 0 (left), 1 (right), 2 (middle). mousePosition is in pixels, origin bottom-left,
//   y up; InputState::MoveMouse takes the same coordinates.
// - Axes: "Mouse X"/"Mouse Y" = pointer movement this frame in pixels × 0.1; "Mouse ScrollWheel" =
//   wheel steps this frame × 0.1; "Horizontal" = (d or right) − (a or left), "Vertical" =
//   (w or up) − (s or down), each in −1..1. GetAxis applies no smoothing: it equals GetAxisRaw.
// - Touches: TouchBegin adds a touch in phase Began; the next frames see it Stationary unless it moved
//   (Moved, with deltaPosition the movement that frame) until TouchEnd (Ended for one frame, then it is
//   gone). A touch that begins within 0.3 s and 30 px of the previous touch's end counts one more tap.
// - inputString: the text typed this frame (UTF-8, as the keyboard layout gives it), for text fields; keys
//   still report their own presses.
// - The first frame after World::Reset() starts with nothing held; events queued before it still apply.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    Input() = delete;

    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static const std::string& inputString();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static int touchCount();
    static Touch GetTouch(int index);  // an out-of-range index logs an error and gives a default Touch
    static bool anyKey();              // some key or mouse button is held
    static bool anyKeyDown();          // some key or mouse button went down this frame

    static inline bool touchSupported = false;  // set by a backend that delivers touches
    static inline bool multiTouchEnabled = true;

    // True when name is one of the key names above.
    static bool IsKeyName(std::string_view name);
};

// Where backends put their events. Every call is queued for the next frame.
class InputState {
public:
    InputState() = delete;

    static void KeyDown(std::string_view name);  // unknown names are logged and dropped
    static void KeyUp(std::string_view name);
    static void MouseDown(int button);  // buttons outside 0..2 are ignored
    static void MouseUp(int button);
    static void MoveMouse(float x, float y);
    static void Wheel(float steps);
    static void TouchBegin(int id, float x, float y);
    static void TouchMove(int id, float x, float y);
    static void TouchEnd(int id, float x, float y);
    static void TouchCancel(int id);
    static void TypeText(std::string_view utf8);

    // Drops queued events and everything held (tests, shutdown).
    static void Clear();
};

}  // namespace engine
