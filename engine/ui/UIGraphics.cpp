#include "engine/ui/UIGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {
namespace {

void Walk(GameObject* go, Canvas* canvas, GroupState group, std::vector<DrawnGraphic>& out) {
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
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        out.push_back({graphic, canvas, rt->screenRect(), group});
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), canvas, group, out);
}

}  // namespace

std::vector<DrawnGraphic> CollectGraphics() {
    std::vector<DrawnGraphic> out;
    for (Canvas* c : Canvas::RootCanvases()) {
        // Groups above the canvas object count too (a nested canvas's parents' among them).
        GroupState above;
        if (Transform* p = c->transform()->parent()) above = GroupStateOf(p->gameObject());
        Walk(c->gameObject(), c, above, out);
    }
    return out;
}

}  // namespace engine::ui::detail
