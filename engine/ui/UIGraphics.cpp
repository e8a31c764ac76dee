#include "engine/ui/UIGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {
namespace {

// `at`: only the graphics a pointer there hits.
void Walk(GameObject* go, Canvas* canvas, GroupState group, std::vector<DrawnGraphic>& out, const Vector2* at) {
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
    // A nested canvas that sorts on its own is drawn in its own place.
    if (auto* c = go->GetComponent<Canvas>(); c && c != canvas && c->enabled() && c->overrideSorting) return;
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) group = GroupState{};
        group.alpha *= g->alpha;
        group.interactable = group.interactable && g->interactable;
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    for (Graphic* graphic : go->GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        if (at && !(graphic->raycastTarget && group.blocksRaycasts)) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect screen = rt->screenRect();
        if (at && !screen.Contains(*at)) continue;
        out.push_back({graphic, canvas, screen, group});
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), canvas, group, out, at);
}

std::vector<DrawnGraphic> Collect(const Vector2* at) {
    std::vector<DrawnGraphic> out;
    for (Canvas* c : Canvas::RootCanvases()) {
        // Groups above the canvas object count too (a nested canvas's parents' among them).
        GroupState above;
        if (Transform* p = c->transform()->parent()) above = GroupStateOf(p->gameObject());
        Walk(c->gameObject(), c, above, out, at);
    }
    return out;
}

}  // namespace

std::vector<DrawnGraphic> CollectGraphics() { return Collect(nullptr); }

std::vector<DrawnGraphic> CollectGraphicsAt(const Vector2& point) { return Collect(&point); }

}  // namespace engine::ui::detail
