/*
 * Locks a tab button while the stored level is below the level set in content. The level is read
 * once, in Start, so a level gained afterwards changes nothing until the component starts anew.
 */
#include "battle/deployment/EnableTabOnLevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameModel.h"

namespace kestrune {

void EnableTabOnLevel::Reflect(engine::ClassBuilder<EnableTabOnLevel>& c) {
    c.Field("_neededLevel", &EnableTabOnLevel::_neededLevel);
}

void EnableTabOnLevel::Start() {
    if (GameModel::StoredLevel() >= _neededLevel) return;
    const engine::Color greyed{1.0f, 1.0f, 1.0f, 0.3f};
    if (engine::Button* button = GetComponent<engine::Button>()) button->interactable = false;
    // The child search can return this object's own Image too, so it is remembered here and
    // skipped in the loop.
    const engine::Image* own = GetComponent<engine::Image>();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true))
        if (image != own) image->color = greyed;
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true)) text->color = greyed;
}

}  // namespace kestrune
