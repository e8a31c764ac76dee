#pragma once
// LayoutGroup: lines up the active children of its UI object one after another, so that a list made at
// run time (buttons from a template, notices) does not pile up in one place.
//   Horizontal: left to right from the parent's left edge, `padding` in, `spacing` apart; children are
//               expected to be anchored at the left (anchorMin.x = anchorMax.x = 0).
//   Vertical:   top to bottom from the parent's top edge likewise; children anchored at the top.
// Only the position along the axis is set (anchoredPosition.x, or .y), from each child's own size and
// pivot; the other axis stays as content put it. It runs in LateUpdate, so children added during a
// frame are in place when the frame is drawn.
// Content: "axis" (Horizontal or Vertical), "spacing", "padding".
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutGroup : public Component {
public:
    RectTransform::Axis axis = RectTransform::Axis::Horizontal;
    float spacing = 0.0f;
    float padding = 0.0f;

    void LateUpdate() override;
    // Places the children now.
    void Arrange();

    static void Reflect(ClassBuilder<LayoutGroup>& c);
};

}  // namespace engine
