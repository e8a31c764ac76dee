#pragma once
// LocationObjectivesUIOnMapNew: the map's objectives panel with the mission's text and image.
// SetObjectives(location, image): the objectives view shown and the need-more-stars view hidden, the
// title on `_objectivesText` (its length in characters written to the debug log as a bare number) at
// font size 57, or 48 for a title of 31 characters or more, the image on `_objectiveIcon`, and
// "ObjectivesUIAppear" played. SetNeedMoreStars does nothing (the map sends that case to the other panel);
// CloseObjectives plays "ObjectivesUIClose" (for content to bind).
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace kestrune {

class LocationInfo;

class LocationObjectivesUIOnMapNew : public engine::Component {
public:
    static constexpr int kLongTitle = 31;
    static constexpr int kFontSize = 57;
    static constexpr int kLongTitleFontSize = 48;

    engine::Ref<engine::Animator> _UIAnimator;
    engine::Ref<engine::GameObject> _objectivesUI;
    engine::Ref<engine::GameObject> _needMoreStarsUI;
    engine::Ref<engine::Text> _objectivesText;
    engine::Ref<engine::Image> _objectiveIcon;

    void SetObjectives(const LocationInfo& location, engine::Sprite* missionImage);
    void SetNeedMoreStars() {}
    void CloseObjectives();

    // Characters of a UTF-8 text (code points).
    static int CharacterCount(std::string_view text);

    static void Reflect(engine::ClassBuilder<LocationObjectivesUIOnMapNew>& c);
};

}  // namespace kestrune
