#pragma once
// MoreAppsButton: promotes another game with a picture and a store link picked at random from content
// (`_sprites` and `_urls`, in the same order). Every set-up of a MoreAppsButton in the process counts;
// the first three hide the button's object whatever the level, and later ones hide it below saved level
// 5; otherwise a new entry is drawn (engine::Random) and its picture shown. OnPressMoreApps opens the
// entry's link and logs the event "OPEN MOREAPPS <link>". Instance is the last one set up. Content with
// no pictures, or fewer links than pictures, is logged and the button hidden.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace kestrune {

class MoreAppsButton : public engine::Component {
public:
    static constexpr int kFirstShownSetUp = 4;
    static constexpr int kMinLevel = 5;

    inline static engine::Ref<MoreAppsButton> Instance;
    inline static int _levelLoadCounter = 0;

    engine::Ref<engine::GameObject> _buttonGO;
    engine::Ref<engine::Image> _image;
    std::vector<engine::Ref<engine::Sprite>> _sprites;
    std::vector<std::string> _urls;
    int currentIndex = 0;

    void Start() override;
    void OnPressMoreApps();
    void SetButtonActive(bool active);

    static void Reflect(engine::ClassBuilder<MoreAppsButton>& c);
};

}  // namespace kestrune
