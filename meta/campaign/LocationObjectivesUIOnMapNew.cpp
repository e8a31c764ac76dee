/*
 * Fills the objectives panel with one mission's title and image, then plays its appearance through
 * the PlayPanelState helper shared with the other panel. The title's character count decides the
 * font size.
 */
#include "meta/campaign/LocationObjectivesUIOnMapNew.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/campaign/LocationObjectivesUIOnMap.h"
#include "model/LocationInfo.h"

namespace kestrune {

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3 A9: C3
// counts, A9 masks to 80 and does not, giving 1. Empty text gives 0.
int LocationObjectivesUIOnMapNew::CharacterCount(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

void LocationObjectivesUIOnMapNew::SetObjectives(const LocationInfo& location, engine::Sprite* missionImage) {
    if (_objectivesUI) _objectivesUI->SetActive(true);
    if (_needMoreStarsUI) _needMoreStarsUI->SetActive(false);
    const int length = CharacterCount(location.Title());
    engine::Debug::Log(std::to_string(length));
    if (_objectivesText) {
        _objectivesText->text = location.Title();
        // The limit is inclusive: 30 characters give size 57, 31 give 48.
        _objectivesText->fontSize = length >= kLongTitle ? kLongTitleFontSize : kFontSize;
    }
    // A null image is assigned too, so the previous mission's picture does not stay.
    if (_objectiveIcon) _objectiveIcon->sprite = missionImage;
    PlayPanelState(_UIAnimator.get(), "ObjectivesUIAppear");
}

void LocationObjectivesUIOnMapNew::CloseObjectives() { PlayPanelState(_UIAnimator.get(), "ObjectivesUIClose"); }

// SetObjectives is not bound by name, since it takes a location and an image; code calls it
// directly.
void LocationObjectivesUIOnMapNew::Reflect(engine::ClassBuilder<LocationObjectivesUIOnMapNew>& c) {
    c.Field("_UIAnimator", &LocationObjectivesUIOnMapNew::_UIAnimator)
        .Field("_objectivesUI", &LocationObjectivesUIOnMapNew::_objectivesUI)
        .Field("_needMoreStarsUI", &LocationObjectivesUIOnMapNew::_needMoreStarsUI)
        .Field("_objectivesText", &LocationObjectivesUIOnMapNew::_objectivesText)
        .Field("_objectiveIcon", &LocationObjectivesUIOnMapNew::_objectiveIcon)
        .Method("SetNeedMoreStars", &LocationObjectivesUIOnMapNew::SetNeedMoreStars)
        .Method("CloseObjectives", &LocationObjectivesUIOnMapNew::CloseObjectives);
}

}  // namespace kestrune
