/*
 * Computes a canvas's pixels per unit from its settings and the screen size, falling back to 1 for
 * unusable settings.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    const char* problem = nullptr;
    float s = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0.0f && std::isfinite(scaleFactor))
            s = scaleFactor;
        else
            problem = "scaleFactor must be above 0";
    } else if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
        // The negated test above also catches NaN, which a plain "<= 0" would let through.
        problem = "referenceResolution must be above 0 in both directions";
    } else if (screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;  // a minimised window: nothing is drawn, nothing to report
    } else {
        const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        // Blending logarithms makes doubling and halving cancel out. With reference 800 x 600, a
        // 1600 x 600 screen and match 0.5, logW is 1 and logH is 0, so the factor is 2^0.5, about
        // 1.41.
        s = std::exp2(logW + (logH - logW) * Mathf::Clamp01(matchWidthOrHeight));
    }
    if (problem && !_warned) {
        // Mutable, so this const method can report once and not on every call.
        _warned = true;
        Debug::LogErrorf("CanvasScaler on '{}': {}; using 1", gameObject() ? gameObject()->name : "?", problem);
    }
    return s;
}

void CanvasScaler::Reflect(ClassBuilder<CanvasScaler>& c) {
    c.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace engine
