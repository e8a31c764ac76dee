/*
 * Keeps an index into a list of texts, copies the chosen text into a caption and works out where
 * the items of the open list lie. Set clamps the index, refreshes the caption and then notifies.
 * Clicks on the control toggle the open flag, while EventSystem handles presses on the open list
 * through ItemAt, SetValue and Hide.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
    const int before = _value;
    const int last = static_cast<int>(options.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    _value = last < 0 ? 0 : Mathf::Clamp(v, 0, last);
    RefreshShownValue();
    if (notify && _value != before) onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text =
            _value >= 0 && _value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(_value)] : "";
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable() && !options.empty()) _expanded = true;
}

Rect Dropdown::itemScreenRect(int i) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->screenRect();
    const float below = r.y - r.height * static_cast<float>(options.size());
    // With four options on a control at y 50 and height 30, below is -70, so the list flips up if
    // its top, 80 + 120 = 200, fits the screen. Item 0 then sits highest at 170 and item 3 touches
    // the control at 80. If neither side fits, the list stays below.
    if (below < 0.0f && r.yMax() + r.height * static_cast<float>(options.size()) <= static_cast<float>(Screen::height))
        return {r.x, r.yMax() + r.height * static_cast<float>(options.size() - 1 - static_cast<std::size_t>(i)),
                r.width, r.height};
    return {r.x, r.y - r.height * static_cast<float>(i + 1), r.width, r.height};
}

Color Dropdown::ItemColor(bool chosen) const {
    const Graphic* g = targetGraphic.get();
    if (!g) g = GetComponent<Graphic>();
    Color c = g ? g->color : Color::white;
    c.a = 1.0f;
    if (chosen) c = Color::Lerp(c, ItemTextColor(), 0.22f), c.a = 1.0f;
    return c;
}

Color Dropdown::ItemTextColor() const {
    const Text* caption = captionText.get();
    Color c = caption ? caption->color : Color(0.2f, 0.2f, 0.2f);
    c.a = 1.0f;
    return c;
}

int Dropdown::ItemAt(const Vector2& p) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (itemScreenRect(i).Contains(p)) return i;
    return -1;
}

void Dropdown::Awake() {
    Selectable::Awake();
    // Brings a value that was set before Awake into range, without firing the event.
    Set(_value, false);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    _expanded = false;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (_expanded)
        Hide();
    else
        Show();
}

void Dropdown::Reflect(ClassBuilder<Dropdown>& c) {
    c.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value)
        .Field("captionText", &Dropdown::captionText)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue);
}

}  // namespace engine
