/*
 * Walks the children once with a running offset, placing each by its pivot so that its edge, not
 * its pivot, lands on that offset.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void LayoutGroup::Reflect(ClassBuilder<LayoutGroup>& c) {
    c.Field("axis", &LayoutGroup::axis).Field("spacing", &LayoutGroup::spacing).Field("padding", &LayoutGroup::padding);
}

void LayoutGroup::LateUpdate() { Arrange(); }

void LayoutGroup::Arrange() {
    float at = padding;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        // Skipped children take neither room nor spacing, so the list closes up over them.
        if (!go->activeSelf() || go->isPendingDestroy()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->rect();
        if (axis == RectTransform::Axis::Horizontal) {
            rt->anchoredPosition.x = at + r.width * rt->pivot.x;
            at += r.width + spacing;
        } else {
            // With padding 10, height 40 and pivot 0.5, y is -(10 + 20) = -30.
            rt->anchoredPosition.y = -(at + r.height * (1.0f - rt->pivot.y));
            at += r.height + spacing;
        }
    }
}

}  // namespace engine
