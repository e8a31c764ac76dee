#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). A graphic is drawn, and hit by
// pointers when raycastTarget is set, when its component is enabled, its object active and it lies
// under a root canvas. The colour drawn is color × the selectable tint × the toggle fade alpha × the
// canvas-group alpha; the tint and fade are runtime state set by Selectable and Toggle, never content.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    Color tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    float fadeAlpha() const { return _fadeAlpha; }
    void SetFadeAlpha(float a) { _fadeAlpha = a; }
    // color × tint × fade alpha (without canvas groups).
    Color drawColor() const;

    static void Reflect(ClassBuilder<Graphic>& c);

private:
    Color _tint = Color::white;
    float _fadeAlpha = 1.0f;
};

}  // namespace engine
