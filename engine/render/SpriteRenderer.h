#pragma once
// SpriteRenderer: draws a sprite in the object's xy plane, tinted by `color` (multiplied with the
// sprite's own colour), mirrored by flipX / flipY. Renderers draw in ascending `sortingOrder`.
// Content fields: "sprite", "color", "flipX", "flipY" and the Renderer's.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    // The sprite's rectangle around its pivot, scaled and placed by the transform.
    Bounds bounds() const override;

    static void Reflect(ClassBuilder<SpriteRenderer>& c);
};

}  // namespace engine
