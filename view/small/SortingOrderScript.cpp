/*
 * Recomputes a sprite's draw order from its object's x each frame. The sortingOrder field stays
 * the untouched base, so the offsets do not add up over time.
 */
#include "view/small/SortingOrderScript.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrune {

void SortingOrderScript::Reflect(engine::ClassBuilder<SortingOrderScript>& c) {
    c.Field("sortingOrder", &SortingOrderScript::sortingOrder);
}

int SortingOrderScript::OrderAt(int base, float x) {
    // Converting a float outside the int range is undefined; far-flung or broken positions are pinned.
    double order = static_cast<double>(base) + std::trunc(static_cast<double>(x));
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(order)) return base;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Base 2147483640 with x = 20 sums to 2147483660 in double and is pinned to 2147483647.
    return static_cast<int>(order < lo ? lo : (order > hi ? hi : order));
}

void SortingOrderScript::Start() { spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SortingOrderScript::Update() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get())
        renderer->sortingOrder = OrderAt(sortingOrder, transform()->position().x);
}

}  // namespace kestrune
