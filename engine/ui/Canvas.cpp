/*
 * Keeps a process-wide list of enabled canvases and derives drawing order and scale from it and
 * from the transform hierarchy. OnEnable and OnDisable maintain the list, and RootCanvases filters
 * and sorts it afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct CanvasList {
    std::vector<Canvas*> canvases;
    std::uint64_t nextSeq = 1;
};
CanvasList& List() {
    static CanvasList list;
    return list;
}

}  // namespace

// A nested canvas takes the factor of its root, even when it overrides sorting, because it is
// still laid out in that root's tree. Its own scaler is consulted only when no such root is found.
float Canvas::scaleFactor() const {
    if (!isRootCanvas())
        for (const Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas())
                return c->scaleFactor();
    if (isWorldSpace()) return 1.0f;
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(Screen::width, Screen::height);
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent and ignores disabled canvases, so disabling an outer canvas
    // can turn a nested one into a root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : List().canvases)
        if (c->isActiveAndEnabled() && !c->gameObject()->isPendingDestroy() && c->sortsOnItsOwn()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->_enableSeq < b->_enableSeq;
    });
    return out;
}

void Canvas::OnEnable() {
    EventSystem::current();  // pointers reach canvases only through it
    // A new number at every enable puts a re-enabled canvas above others of equal sortingOrder.
    _enableSeq = List().nextSeq++;
    auto& v = List().canvases;
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::OnDisable() {
    auto& v = List().canvases;
    // The list holds raw pointers, so a canvas has to leave it here before it goes away.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Canvas::Reflect(ClassBuilder<Canvas>& c) {
    c.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace engine
