/*
 * Switches the objectives panel between its two views and plays the matching animation. Each
 * reference is optional: a missing view or animator is skipped and the rest still happens.
 */
#include "meta/campaign/LocationObjectivesUIOnMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace kestrune {

void PlayPanelState(engine::Animator* animator, const char* state) {
    // Passing the start time explicitly asks for the state from its beginning, so the panel can
    // appear again when it was already open.
    if (animator) animator->Play(state, 0, 0.0f);
}

void LocationObjectivesUIOnMap::SetObjectives() {
    if (_objectivesUI) _objectivesUI->SetActive(true);
    if (_needMoreStarsUI) _needMoreStarsUI->SetActive(false);
    PlayPanelState(_UIAnimator.get(), "ObjectivesUIAppear");
}

void LocationObjectivesUIOnMap::SetNeedMoreStars() {
    if (_objectivesUI) _objectivesUI->SetActive(false);
    if (_needMoreStarsUI) _needMoreStarsUI->SetActive(true);
    PlayPanelState(_UIAnimator.get(), "ObjectivesUIAppear");
}

// Only the animation is played: both views keep their active flags until the next SetObjectives or
// SetNeedMoreStars.
void LocationObjectivesUIOnMap::CloseObjectives() { PlayPanelState(_UIAnimator.get(), "ObjectivesUIClose"); }

void LocationObjectivesUIOnMap::Reflect(engine::ClassBuilder<LocationObjectivesUIOnMap>& c) {
    c.Field("_UIAnimator", &LocationObjectivesUIOnMap::_UIAnimator)
        .Field("_objectivesUI", &LocationObjectivesUIOnMap::_objectivesUI)
        .Field("_needMoreStarsUI", &LocationObjectivesUIOnMap::_needMoreStarsUI)
        .Method("SetObjectives", &LocationObjectivesUIOnMap::SetObjectives)
        .Method("SetNeedMoreStars", &LocationObjectivesUIOnMap::SetNeedMoreStars)
        .Method("CloseObjectives", &LocationObjectivesUIOnMap::CloseObjectives);
}

}  // namespace kestrune
