#pragma once
// Inside the UI module: the graphics of every root canvas in drawing order, shared by hit testing and
// drawing so that what is on top is also what gets the pointer.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::ui::detail {

struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // root canvas
    Rect screen;               // pixels, bottom-left origin
    GroupState group;
};

// Bottom first: root canvases in order, each depth first (parents before children, siblings in order).
std::vector<DrawnGraphic> CollectGraphics();
// The same list cut to what a pointer at `point` hits: raycast targets in groups that block raycasts,
// whose screen rectangle holds the point (only theirs are computed).
std::vector<DrawnGraphic> CollectGraphicsAt(const Vector2& point);

}  // namespace engine::ui::detail
