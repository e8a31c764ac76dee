#pragma once
// Button: fires onClick once per click (press and release over it) while interactable.
// Press() fires it from code (as the registered method "Press" from content), interactable or not.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    void Press() { onClick.Invoke(); }
    void OnPointerClick(const PointerEventData& e) override;

    static void Reflect(ClassBuilder<Button>& c);
};

}  // namespace engine
