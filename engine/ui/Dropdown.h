#pragma once
// Dropdown: one of a list of texts. A click on the closed control opens its list; while open, the
// list lies on top of every canvas, one item per option straight below the control (above it when the
// list would run off the bottom of the screen), each as wide and as high as the control. Items are
// drawn opaque in the control's own colour (ItemColor; the chosen one shaded towards the caption's
// colour) with their text in the caption's colour (ItemTextColor), so the list reads like the control.
// A click on an item chooses it; any press elsewhere closes the list and goes no further. SetValue clamps to the
// options (0 when there are none), shows the option's text in captionText and fires onValueChanged(value) when it
// changed.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    UIEvent<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    bool isExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    // Screen rectangle of item i of the open list (pixels, bottom-left origin).
    Rect itemScreenRect(int i) const;
    Color ItemColor(bool chosen) const;
    Color ItemTextColor() const;
    static constexpr float kItemPadding = 8.0f;  // pixels before an item's text
    // The item under a screen point, or -1.
    int ItemAt(const Vector2& screenPoint) const;

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

    static void Reflect(ClassBuilder<Dropdown>& c);

private:
    void Set(int v, bool notify);
    int _value = 0;
    bool _expanded = false;
};

}  // namespace engine
