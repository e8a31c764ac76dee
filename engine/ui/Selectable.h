#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider, Dropdown). It takes pointer events
// (PointerHandler) and tints its targetGraphic by state: disabled when not interactable (its own flag
// or a CanvasGroup above it), else pressed while held down, highlighted while the pointer is over it,
// selected while it is the event system's selected object, normal otherwise. The tint is
// colors.<state> × colorMultiplier and applies at once (fadeDuration is kept for content only).
// A selectable that is not interactable still blocks pointers where its graphics are, but gets no
// events and fires nothing. A press on an interactable selectable makes it the selected object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static void Reflect(RecordBuilder<ColorBlock>& r);
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // unset: the Graphic on the same object, found on enable

    // interactable, and every CanvasGroup above allows it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed && IsInteractable(); }
    bool IsHighlighted() const { return _hovered && IsInteractable(); }
    SelectionState currentSelectionState() const;

    // Brings the visuals in step with the state (tint; a slider's fill and handle; a toggle's mark).
    // The event system calls it for every selectable at the start of each frame and before drawing.
    virtual void Refresh();

    // Enabled selectables on active objects, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    static void Reflect(ClassBuilder<Selectable>& c);

protected:
    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace engine
