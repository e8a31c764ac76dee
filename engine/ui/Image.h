#pragma once
// Image: a rectangle in `color` (× the sprite's colour when it has a sprite), showing the sprite's
// texture, or without one drawn as the sprite's placeholder shape (quad, circle, arrow, bar). Sliced
// draws like Simple until sprites have borders. A textured image fills horizontally only; other fill
// methods show the whole texture.
// Filled draws only the part given by fillAmount (0..1, clamped when drawn):
//   Horizontal: from the left (fillOrigin 0) or the right (1);
//   Vertical:   from the bottom (0) or the top (1);
//   Radial360:  a pie from the bottom (0), right (1), top (2) or left (3), clockwise when fillClockwise.
// preserveAspect fits the sprite's aspect ratio inside the rectangle, centred.
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Reflect(ClassBuilder<Image>& c);
};

}  // namespace engine
