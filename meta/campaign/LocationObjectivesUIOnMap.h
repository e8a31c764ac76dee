#pragma once
// LocationObjectivesUIOnMap: the map's objectives panel that switches between the objectives view and
// the need-more-stars view. SetObjectives and SetNeedMoreStars show one view, hide the other and play the
// panel animator's "ObjectivesUIAppear"; CloseObjectives plays "ObjectivesUIClose" (the map closes it
// whenever it shows a zone). States are played on layer 0 from time 0.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace kestrune {

class LocationObjectivesUIOnMap : public engine::Component {
public:
    engine::Ref<engine::Animator> _UIAnimator;
    engine::Ref<engine::GameObject> _objectivesUI;
    engine::Ref<engine::GameObject> _needMoreStarsUI;

    void SetObjectives();
    void SetNeedMoreStars();
    void CloseObjectives();

    static void Reflect(engine::ClassBuilder<LocationObjectivesUIOnMap>& c);
};

// Plays `state` on layer 0 from time 0 when there is an animator.
void PlayPanelState(engine::Animator* animator, const char* state);

}  // namespace kestrune
