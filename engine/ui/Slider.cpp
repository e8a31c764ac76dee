/*
 * Turns pointer positions and assigned numbers into a clamped value, and shows it by moving the
 * anchors of the fill and handle. Pointer input goes through SetFromPointer and SetNormalizedValue
 * to Set, where the value is stored, the visuals are refreshed and listeners are told, in that
 * order.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    const float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    if (std::isnan(v)) v = minValue;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    // Compares with the clamped reading, not the raw field: if 5 is stored and the range shrinks
    // to 0..3, setting 3 fires nothing.
    const float before = value();
    _value = ClampValue(v);
    Refresh();
    if (notify && _value != before) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide zero by zero.
    if (minValue == maxValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::Refresh() {
    Selectable::Refresh();
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        // Only the slider's axis is written; the other anchors keep their values. At t = 0.3 a
        // reversed fill spans 0.7..1 and the handle sits at 0.7.
        lo[axis] = reverse ? 1.0f - t : 0.0f;
        hi[axis] = reverse ? 1.0f : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[axis] = hi[axis] = reverse ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// Measures against the parent because the anchors are fractions of it, while the handle's own
// rectangle moves with the value. An area starting at x = 100 and 200 wide turns a press at 150
// into 0.25, or 0.75 when right to left.
void Slider::SetFromPointer(const Vector2& p) {
    RectTransform* area = nullptr;
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r && r->transform()->parent())
            if ((area = r->transform()->parent()->gameObject()->GetComponent<RectTransform>())) break;
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->screenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    // An area that is not on screen has an empty rectangle; the value then stays as it is.
    if (length <= 0.0f) return;
    float t = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

// Checked on every drag, as the slider may be disabled mid-press. Positions past the ends are
// clamped by SetNormalizedValue.
void Slider::OnDrag(const PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::Reflect(ClassBuilder<Slider>& c) {
    c.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
