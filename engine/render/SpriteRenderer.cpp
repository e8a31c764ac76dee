/*
 * Builds the sprite's flat local rectangle from its pivot and flips, then transforms it into a
 * world box.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Vector2 size = sprite->worldSize();
    Vector2 lo(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y);
    // Mirrors about the pivot, not the centre: width 2 with pivot 0.25 spans −0.5..1.5, and
    // flipped −1.5..0.5.
    if (flipX) lo.x = -(lo.x + size.x);
    if (flipY) lo.y = -(lo.y + size.y);
    Bounds local = Bounds::FromMinMax(Vector3(lo.x, lo.y, 0.0f), Vector3(lo.x + size.x, lo.y + size.y, 0.0f));
    return TransformBounds(local, transform()->localToWorldMatrix());
}

void SpriteRenderer::Reflect(ClassBuilder<SpriteRenderer>& c) {
    c.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
