/*
 * Polls the page's own active flag in LateUpdate and copies it to the mark, calling SetActive only
 * on a change.
 */
#include "engine/ui/TabMarker.h"

#include "engine/core/GameObject.h"

namespace engine {

void TabMarker::Reflect(ClassBuilder<TabMarker>& c) {
    c.Field("page", &TabMarker::page).Field("mark", &TabMarker::mark);
}

void TabMarker::LateUpdate() {
    GameObject* m = mark.get();
    if (!m) return;
    const GameObject* p = page.get();
    // A missing page counts as closed.
    const bool open = p && p->activeSelf();
    if (m->activeSelf() != open) m->SetActive(open);
}

}  // namespace engine
