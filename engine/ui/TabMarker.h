#pragma once
// TabMarker: marks a tab button while its page is the open one. After each frame's work its `mark`
// object is shown exactly while the `page` object is active (tab bars switch pages by activating them),
// so the open tab stands out however the page was opened. Content fields: "page", "mark".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class TabMarker : public Component {
public:
    Ref<GameObject> page;
    Ref<GameObject> mark;

    void LateUpdate() override;

    static void Reflect(ClassBuilder<TabMarker>& c);
};

}  // namespace engine
