/*
 * Resolves a UI object's rectangle from its anchors by recursing up the hierarchy to the root
 * canvas, then maps it to screen pixels or world points. Nothing is cached: each query walks the
 * parents again, so a change to a field or a parent shows at once and repeated queries repeat the
 * cost. The corners come from the resolved layout, and the screen rectangle is the bounds of those
 * corners. The offset setters are pure arithmetic on anchoredPosition and sizeDelta and need no
 * canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A node's rectangle and the map from its local space (origin at its pivot) to its root canvas's
// local space: canvasPoint = offset + scale × localPoint.
struct Layout {
    Rect rect;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    Canvas* canvas = nullptr;
};

// The walk goes on after a hit, so the outermost enabled canvas wins over nested ones; disabled
// canvases are passed over.
Canvas* RootCanvasOf(const GameObject* go) {
    Canvas* root = nullptr;
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Rect PivotRect(const Vector2& pivot, const Vector2& size) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The root of a canvas: screen-space roots cover the screen; a canvas object without a RectTransform
// counts as one with a centred pivot.
Layout RootLayout(Canvas* canvas, const RectTransform* rt) {
    Layout l;
    l.canvas = canvas;
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Vector2 size = rt ? rt->sizeDelta : Vector2{0.0f, 0.0f};
    if (!canvas->isWorldSpace()) {
        const float s = canvas->scaleFactor();
        // Screen-space roots ignore sizeDelta. A 1920×1080 screen at scale factor 2 gives a root
        // of 960×540 canvas units.
        size = {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
    }
    l.rect = PivotRect(pivot, size);
    return l;
}

// Null for a canvas that is disabled or not a root, so Compute lays such an object out like an
// ordinary child.
Canvas* OwnRootCanvas(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

// Recurses to the root first, since a child's anchors are fractions of its parent's finished
// rectangle. Example: in an 800×600 parent with centred pivot (min −400, −300), anchors (0,
// 0)..(1, 0), sizeDelta (0, 50), pivot (0.5, 0) and anchoredPosition (0, 10) give size 800×50 and
// a pivot at (0, −290).
Layout Compute(const RectTransform* rt) {
    GameObject* go = rt->gameObject();
    if (Canvas* own = OwnRootCanvas(go)) return RootLayout(own, rt);
    Layout parent;
    // A parent with neither a RectTransform nor a root canvas leaves the default layout: a zero
    // rectangle and a null canvas, whatever lies further up.
    if (Transform* pt = go->transform()->parent()) {
        if (auto* prt = pt->gameObject()->GetComponent<RectTransform>())
            parent = Compute(prt);
        else if (Canvas* c = OwnRootCanvas(pt->gameObject()))
            parent = RootLayout(c, nullptr);
    }
    const Vector2 pmin{parent.rect.x, parent.rect.y};
    const Vector2 psize{parent.rect.width, parent.rect.height};
    const Vector2 amin{pmin.x + psize.x * rt->anchorMin.x, pmin.y + psize.y * rt->anchorMin.y};
    const Vector2 amax{pmin.x + psize.x * rt->anchorMax.x, pmin.y + psize.y * rt->anchorMax.y};
    const Vector2 asize = amax - amin;
    const Vector2 size = asize + rt->sizeDelta;
    const Vector2 pivotPos{amin.x + asize.x * rt->pivot.x + rt->anchoredPosition.x,
                           amin.y + asize.y * rt->pivot.y + rt->anchoredPosition.y};
    const Vector3 ls = go->transform()->localScale();
    Layout l;
    l.canvas = parent.canvas;
    l.rect = PivotRect(rt->pivot, size);
    // The pivot position is in the parent's units, so only the parent's scale applies to it. The
    // object's own localScale goes into scale alone, which is what keeps the pivot fixed while the
    // rectangle and its subtree grow around it.
    l.offset = {parent.offset.x + parent.scale.x * pivotPos.x, parent.offset.y + parent.scale.y * pivotPos.y};
    l.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    return l;
}

// Canvas-local point to screen pixels (screen-space) or world (world-space).
Vector3 CanvasToWorld(const Canvas* canvas, const Vector2& p) {
    if (canvas->isWorldSpace()) return canvas->transform()->TransformPoint(Vector3(p.x, p.y, 0.0f));
    // Subtracting the root's minimum puts its lower-left corner at pixel (0, 0) whatever its
    // pivot. With a 960-unit wide root and centred pivot, r.x is −480, so p.x = 0 at scale 2 lands
    // on pixel 960.
    const Rect r = RootLayout(const_cast<Canvas*>(canvas), canvas->GetComponent<RectTransform>()).rect;
    const float s = canvas->scaleFactor();
    return {(p.x - r.x) * s, (p.y - r.y) * s, 0.0f};
}

}  // namespace

Rect RectTransform::rect() const { return Compute(this).rect; }

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x), anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

// The size shrinks by d and the pivot moves by d × (1 − pivot), which cancel out at the
// upper-right corner. With pivot 0.5, position 10 and size 100 the offsets are −40 and 60; setting
// the minimum to −20 gives size 80 and position 20, and the maximum is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = {anchoredPosition.x + d.x * (1.0f - pivot.x), anchoredPosition.y + d.y * (1.0f - pivot.y)};
}

// Mirror of SetOffsetMin: the pivot moves by d × pivot, so the lower-left corner stays put.
void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = {anchoredPosition.x + d.x * pivot.x, anchoredPosition.y + d.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize{0.0f, 0.0f};
    if (Transform* pt = transform()->parent())
        if (auto* prt = pt->gameObject()->GetComponent<RectTransform>()) {
            const Rect r = prt->rect();
            parentSize = {r.width, r.height};
        }
    // Solves size = anchor span + sizeDelta for sizeDelta. Anchors 0..1 in an 800-unit parent need
    // −500 for a size of 300. With spread anchors the size still follows later changes of the
    // parent.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Layout l = Compute(this);
    const Rect& r = l.rect;
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vector3, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const Vector2 c{l.offset.x + l.scale.x * local[i].x, l.offset.y + l.scale.y * local[i].y};
        // Without a canvas there is no screen or world mapping, so the point stays in layout
        // units.
        out[static_cast<std::size_t>(i)] = l.canvas ? CanvasToWorld(l.canvas, c) : Vector3(c.x, c.y, 0.0f);
    }
    return out;
}

Rect RectTransform::screenRect() const {
    const Layout l = Compute(this);
    if (!l.canvas) return {};
    const std::array<Vector3, 4> corners = GetWorldCorners();
    // Starts inverted so that the first corner sets both bounds; min and max also cope with
    // corners mirrored by a negative localScale.
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (Vector3 p : corners) {
        if (l.canvas->isWorldSpace()) {
            Camera* cam = Camera::main();
            if (!cam) return {};
            p = cam->WorldToScreenPoint(p);
            // One corner at or behind the camera plane empties the whole rectangle, because its
            // projection would not give a usable bound.
            if (p.z <= 0.0f) return {};
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }

void RectTransform::Reflect(ClassBuilder<RectTransform>& c) {
    c.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
