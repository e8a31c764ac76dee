/*
 * Records what OnGUI code draws as a list of items and answers its buttons and text fields at once
 * from the frame's pointer positions. EventSystem calls BeginPass, then the components' OnGUI,
 * then EndPass, which publishes the items for drawing and for scripted clicks. Items are collected
 * apart from the published list, so items() gives the previous pass until the current one ends.
 * GUILayout only works out rectangles and hands them to GUI. All coordinates here have a top-left
 * origin.
 */
#include "engine/ui/GUI.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawLists.h"

namespace engine {
namespace {

struct PassState {
    GUI::PassInput input;
    std::vector<GUIItem> building;
    std::vector<GUIItem> last;
    int lastFrame = 0;      // Time::frameCount of the pass that made `last`
    int fields = 0;         // text fields so far in this pass
    int focusedField = -1;  // survives passes
    bool releaseInField = false;
};
PassState& State() {
    static PassState s;
    return s;
}

bool AnyIn(const std::vector<Vector2>& points, const Rect& r) {
    return std::any_of(points.begin(), points.end(), [&](const Vector2& p) { return r.Contains(p); });
}

// Copies the text and style, so the caller's strings need not outlive the pass. The returned
// reference is good only until the next Add, which may move the vector.
GUIItem& Add(GUIItem::Kind kind, const Rect& r, std::string_view text, const GUIStyle& style) {
    GUIItem item;
    item.kind = kind;
    item.rect = r;
    item.text = std::string(text);
    item.style = style;
    item.enabled = GUI::enabled;
    // Tints multiply per channel, so a white GUI::color leaves the style's own colour unchanged.
    item.color = GUI::color * GUI::contentColor * style.normal.textColor;
    item.background = GUI::color * GUI::backgroundColor * style.normal.background;
    State().building.push_back(std::move(item));
    return State().building.back();
}

struct LayoutState {
    Rect area{0.0f, 0.0f, 0.0f, 0.0f};
    bool inArea = false;
    float y = 0.0f;
};
LayoutState& Layout() {
    static LayoutState l;
    return l;
}

// Stacks rectangles downwards with a 2 pixel gap: text 16 high with padding 6 gives a height of 28
// and moves y on by 30. Inside an area the item takes the area's full width, otherwise the width
// of its text plus padding.
Rect NextLayoutRect(std::string_view text, const GUIStyle& style, float padding) {
    LayoutState& l = Layout();
    const Vector2 size = ui::MeasureText(text, static_cast<float>(style.resolvedFontSize()));
    const float width = l.inArea ? l.area.width : size.x + 2.0f * padding;
    const Rect r{l.area.x, l.area.y + l.y, width, size.y + 2.0f * padding};
    l.y += r.height + 2.0f;
    return r;
}

}  // namespace

void GUIStyleState::Reflect(RecordBuilder<GUIStyleState>& r) {
    r.Field("textColor", &GUIStyleState::textColor).Field("background", &GUIStyleState::background);
}

void GUIStyle::Reflect(RecordBuilder<GUIStyle>& r) {
    r.Field("fontSize", &GUIStyle::fontSize)
        .Field("alignment", &GUIStyle::alignment)
        .Field("fontStyle", &GUIStyle::fontStyle)
        .Field("normal", &GUIStyle::normal)
        .Field("hover", &GUIStyle::hover)
        .Field("active", &GUIStyle::active)
        .Field("wordWrap", &GUIStyle::wordWrap);
}

GUISkin GUISkin::Default() {
    GUISkin s;
    s.box.alignment = TextAnchor::UpperCenter;
    s.box.normal.background = Color(0.0f, 0.0f, 0.0f, 0.55f);
    s.label.wordWrap = true;
    s.button.alignment = TextAnchor::MiddleCenter;
    s.button.normal.background = Color(0.3f, 0.3f, 0.3f, 0.9f);
    s.button.hover.background = Color(0.4f, 0.4f, 0.4f, 0.9f);
    s.button.active.background = Color(0.2f, 0.2f, 0.2f, 0.9f);
    s.button.hover.textColor = s.button.active.textColor = Color::white;
    s.textField.alignment = TextAnchor::MiddleLeft;
    s.textField.normal.background = Color(0.08f, 0.08f, 0.1f, 0.95f);
    return s;
}

void GUI::Box(const Rect& r, std::string_view text, const GUIStyle& style) { Add(GUIItem::Kind::Box, r, text, style); }

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    Add(GUIItem::Kind::Label, r, text, style);
}

bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
    GUIItem& item = Add(GUIItem::Kind::Button, r, text, style);
    const PassInput& in = State().input;
    item.hovered = AnyIn(in.positions, r);
    item.pressed = AnyIn(in.held, r);
    // Held wins over hovered. The state's colours replace the normal ones that Add filled in.
    const GUIStyleState& st = item.pressed ? style.active : item.hovered ? style.hover : style.normal;
    item.color = GUI::color * GUI::contentColor * st.textColor;
    item.background = GUI::color * GUI::backgroundColor * st.background;
    // True only in the pass that carries a release inside the rectangle. A disabled button is
    // still drawn but never reports a click.
    return item.enabled && AnyIn(in.releases, r);
}

std::string GUI::TextField(const Rect& r, const std::string& text, std::size_t maxLength, const GUIStyle& style) {
    PassState& st = State();
    // A field is known by its place in the call order, so focus stays with the right one only
    // while the same fields are called in the same order each pass.
    const int index = st.fields++;
    if (AnyIn(st.input.releases, r) && GUI::enabled) {
        st.focusedField = index;
        st.releaseInField = true;
    }
    std::string edited = text;
    const bool focused = st.focusedField == index && GUI::enabled;
    if (focused) {
        // Control characters are dropped, while bytes from 0x80 up pass, which lets UTF-8 text
        // through byte by byte.
        for (char ch : Input::inputString())
            if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F && edited.size() < maxLength) edited += ch;
        if (Input::GetKeyDown("backspace") && !edited.empty()) {
            // Whole characters: drop UTF-8 continuation bytes with their lead byte.
            while (!edited.empty() && (static_cast<unsigned char>(edited.back()) & 0xC0) == 0x80) edited.pop_back();
            // Removes the lead byte or a plain ASCII character. For 61 C3 A9 the loop drops A9 and
            // this drops C3, leaving 61.
            if (!edited.empty()) edited.pop_back();
        }
    }
    // The cursor bar is added to the drawn text only; the caller gets the edited text without it.
    GUIItem& item = Add(GUIItem::Kind::Box, r, focused ? edited + "|" : edited, style);
    item.hovered = AnyIn(st.input.positions, r);
    return edited;
}

const std::vector<GUIItem>& GUI::items() {
    // World::Reset restarts the frame count: a pass from before it drew objects that are gone.
    if (State().lastFrame > Time::frameCount) State().last.clear();
    return State().last;
}

void GUI::BeginPass(PassInput input) {
    State().input = std::move(input);
    State().building.clear();
    State().fields = 0;
    State().releaseInField = false;
}

void GUI::EndPass() {
    // A release that landed in no enabled field takes the focus away. This has to wait for the end
    // of the pass, when all fields have been tried.
    if (!State().input.releases.empty() && !State().releaseInField) State().focusedField = -1;
    State().last = std::move(State().building);
    State().lastFrame = Time::frameCount;
    State().building.clear();
    // Without input, a button called outside a pass cannot report a click.
    State().input = {};
}

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
    GUI::Label(NextLayoutRect(text, style, 2.0f), text, style);
}

bool GUILayout::Button(std::string_view text, const GUIStyle& style) {
    return GUI::Button(NextLayoutRect(text, style, 6.0f), text, style);
}

void GUILayout::Space(float pixels) { Layout().y += pixels; }

void GUILayout::BeginArea(const Rect& area) {
    Layout().area = area;
    Layout().inArea = true;
    Layout().y = 0.0f;
}

void GUILayout::EndArea() { Reset(); }

// Puts the next item back at the top-left corner with no area, which is also how EndArea ends one.
void GUILayout::Reset() { Layout() = LayoutState{}; }

}  // namespace engine
