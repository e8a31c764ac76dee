/*
 * Supplies a graphic's colour before canvas groups: each factor defaults to white or 1, so an
 * untouched graphic draws in plain `color`.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    Color c = color * _tint;
    c.a *= _fadeAlpha;
    return c;
}

void Graphic::Reflect(ClassBuilder<Graphic>& c) {
    c.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
