#pragma once
// CanvasScaler: how many screen pixels one canvas unit covers on a screen-space canvas.
//   ConstantPixelSize:    scaleFactor.
//   ScaleWithScreenSize:  2^lerp(log2(Screen::width / reference.x), log2(Screen::height / reference.y),
//                         matchWidthOrHeight), so 0 scales with the width, 1 with the height.
// A reference component of zero or less, or a screen of zero size, gives 1 (and logs once per scaler).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    static void Reflect(ClassBuilder<CanvasScaler>& c);

private:
    mutable bool _warned = false;
};

}  // namespace engine
