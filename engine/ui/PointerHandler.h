#pragma once
// Pointer events of the retained UI. The event system (EventSystem.h) sends them to the components of
// the UI object under a pointer that implement PointerHandler: it starts at the top-most graphic hit and
// bubbles up the hierarchy to the first object that has an enabled component deriving PointerHandler;
// every such enabled component of that object gets the event.
//
//   class HoldButton : public engine::Component, public engine::PointerHandler {
//       void OnPointerDown(const engine::PointerEventData&) override { held = true; }
//       void OnPointerUp(const engine::PointerEventData&) override { held = false; }
//   };
//
// Per pointer: Enter/Exit when the handler object under it changes (touches enter on press and exit on
// release); Down on press; Drag, to the object that got Down, every later frame it stays pressed; Up
// on release, to that object; Click after Up when the release is over that same object.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    static constexpr int kMouse = -1;     // the mouse's left button
    static constexpr int kScripted = -2;  // clicks played by scripted input

    int pointerId = kMouse;  // kMouse, kScripted or a touch's finger id
    Vector2 position;        // screen pixels, origin bottom-left (as Input::mousePosition)
    Vector2 pressPosition;   // where the current press began
    Vector2 delta;           // movement since the last frame
    int clickCount = 1;
    Ref<GameObject> pointerEnter;  // handler object under the pointer
    Ref<GameObject> pointerPress;  // handler object that got the press
    Ref<GameObject> hovered;       // top-most graphic object hit (before bubbling)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
