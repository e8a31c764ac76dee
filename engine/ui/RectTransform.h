#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's rectangle. Every UI object
// carries one beside its Transform; the object's Transform is not used for layout except localScale
// (x, y), which scales the rectangle and its subtree about the pivot.
//
// Layout (canvas units; +y up; a rectangle's local origin is its pivot):
//   anchor rectangle = parent rect min + parent size × anchorMin .. parent rect min + parent size × anchorMax
//   size             = anchor rectangle size + sizeDelta
//   pivot position   = anchor rectangle min + anchor rectangle size × pivot + anchoredPosition
//   rect()           = (−pivot × size, size)
// The root of a canvas is driven by the canvas: on a screen-space canvas its size is the screen divided
// by the canvas scale factor and its lower-left corner is the screen's; on a world-space canvas its size
// is sizeDelta and the canvas object's Transform places it in the world. A UI object outside any canvas
// lays out inside a zero rectangle at its parent's origin and is not drawn.
// Screen positions are pixels with the origin bottom-left (as Input::mousePosition).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Local rectangle in canvas units, relative to the pivot (no localScale).
    Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors (setting them changes anchoredPosition
    // and sizeDelta and keeps the other corner).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Makes the size along one axis `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners bottom-left, top-left, top-right, bottom-right: screen pixels (z = 0) on screen-space
    // canvases, world points on world-space canvases.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The rectangle on screen (pixels, bottom-left origin): the bounds of the corners, projected
    // through Camera::main() on world-space canvases. Empty when not on a canvas, or on a world canvas
    // with no main camera or behind it.
    Rect screenRect() const;
    // Whether a screen point (pixels, bottom-left origin) is inside screenRect().
    bool Contains(const Vector2& screenPoint) const { return screenRect().Contains(screenPoint); }
    // The root canvas this object is drawn on, or null.
    Canvas* canvas() const;

    static void Reflect(ClassBuilder<RectTransform>& c);
};

}  // namespace engine
