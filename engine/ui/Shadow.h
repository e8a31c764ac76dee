#pragma once
// Shadow: draws a copy of the graphic on its object (text or image) in effectColor, moved by
// effectDistance (canvas units, +y up), beneath it. useGraphicAlpha multiplies the copy's alpha by the
// graphic's.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    static void Reflect(ClassBuilder<Shadow>& c);
};

}  // namespace engine
