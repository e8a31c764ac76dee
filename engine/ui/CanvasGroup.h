#pragma once
// CanvasGroup: settings for the UI subtree below its object. Groups nest: alphas multiply and
// interactable / blocksRaycasts must hold for every enabled group up the chain, up to and including
// the first one with ignoreParentGroups.
//   alpha           multiplies the colours drawn below it
//   interactable    false: the selectables below do not respond (and draw their disabled tint)
//   blocksRaycasts  false: the graphics below are not hit by pointers (clicks pass through)
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(ClassBuilder<CanvasGroup>& c);
};

// What the groups above (and on) an object say.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

}  // namespace engine
