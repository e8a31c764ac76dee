#pragma once
// Slider: a value between minValue and maxValue (either order), rounded to a whole number when
// wholeNumbers is set. value() reads the stored value clamped to the current range, so changing the
// range re-clamps it; SetValue stores the clamped value and fires onValueChanged(value) when it changed
// (a NaN reads as minValue). The fill rectangle's anchors span 0..normalizedValue along the direction,
// and the handle's anchors sit at normalizedValue. Pressing and dragging an interactable slider sets
// the value from the pointer's position along the handle's (else the fill's, else its own) parent
// rectangle.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return ClampValue(_value); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Refresh() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    static void Reflect(ClassBuilder<Slider>& c);

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const Vector2& screenPoint);
    float _value = 0.0f;
};

}  // namespace engine
