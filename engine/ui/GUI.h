#pragma once
// The immediate-mode GUI for OnGUI (debug buttons, simple overlays). Call these only from
// Component::OnGUI: the event system's Draw step runs every OnGUI once a frame, and each call both
// records an item to draw (DrawLists.h draws the last pass, on top of the canvases) and answers input.
// Coordinates are pixels with the origin top-left, y down, as immediate-mode GUIs use.
//   GUI::Button is true in the frame a pointer (mouse, touch or scripted click) is released over its
//   rectangle, while GUI::enabled.
//   GUI::color multiplies everything drawn; GUI::backgroundColor boxes and buttons; GUI::contentColor text.
// A style's fontSize 0 means the default font's 13 px.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

// Both are records content can set ("textColor", "background"; "fontSize", "alignment", "fontStyle",
// "normal", "hover", "active", "wordWrap").
struct GUIStyleState {
    Color textColor = Color::white;
    Color background = Color::clear;
    static void Reflect(RecordBuilder<GUIStyleState>& r);
};

struct GUIStyle {
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;  // while pressed
    bool wordWrap = false;

    static constexpr int kDefaultFontSize = 13;
    int resolvedFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    static void Reflect(RecordBuilder<GUIStyle>& r);
};

struct GUISkin {
    GUIStyle box;
    GUIStyle label;
    GUIStyle button;
    GUIStyle textField;
    static GUISkin Default();
};

// One item recorded by a GUI call.
struct GUIItem {
    enum class Kind { Box, Label, Button };
    Kind kind = Kind::Label;
    Rect rect;  // top-left origin
    std::string text;
    GUIStyle style;
    Color color = Color::white;       // GUI::color × contentColor for text
    Color background = Color::clear;  // GUI::color × backgroundColor × the style state's background
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
};

class GUI {
public:
    GUI() = delete;

    static inline Color color = Color::white;
    static inline Color backgroundColor = Color::white;
    static inline Color contentColor = Color::white;
    static inline bool enabled = true;
    static inline GUISkin skin = GUISkin::Default();

    static void Box(const Rect& r, std::string_view text) { Box(r, text, skin.box); }
    static void Box(const Rect& r, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& r, std::string_view text) { Label(r, text, skin.label); }
    static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& r, std::string_view text) { return Button(r, text, skin.button); }
    static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
    // A one-line text field, drawn as a box with its text. A release inside it gives it the keyboard
    // focus, a release anywhere else takes the focus away; while focused, the text typed this frame
    // (Input::inputString, control characters left out) is added up to maxLength bytes, backspace takes
    // the last character off, and a caret follows the text. Returns the text as edited. Fields are told
    // apart by their order in the pass.
    static std::string TextField(const Rect& r, const std::string& text, std::size_t maxLength = 64) {
        return TextField(r, text, maxLength, skin.textField);
    }
    static std::string TextField(const Rect& r, const std::string& text, std::size_t maxLength, const GUIStyle& style);

    // The items of the last finished pass, in call order (none once World::Reset has run since).
    static const std::vector<GUIItem>& items();

    // The event system's side of a pass. Points are top-left pixels: where pointers are (for hover),
    // where they are held, and where they were released this frame.
    struct PassInput {
        std::vector<Vector2> positions;
        std::vector<Vector2> held;
        std::vector<Vector2> releases;
    };
    static void BeginPass(PassInput input);
    static void EndPass();
};

// Automatic placement for OnGUI: items stack downwards from the top-left corner of the screen (or of
// the area opened by BeginArea); the stack restarts for each component's OnGUI.
class GUILayout {
public:
    GUILayout() = delete;
    static void Label(std::string_view text) { Label(text, GUI::skin.label); }
    static void Label(std::string_view text, const GUIStyle& style);
    static bool Button(std::string_view text) { return Button(text, GUI::skin.button); }
    static bool Button(std::string_view text, const GUIStyle& style);
    static void Space(float pixels);
    static void BeginArea(const Rect& area);
    static void EndArea();
    // Restarts the stack at the screen's top-left (the event system calls it before each OnGUI).
    static void Reset();
};

}  // namespace engine
