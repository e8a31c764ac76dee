#pragma once
// ColorSelectController: the colour-choice screen shown before the first battle. A colour press stores
// the player colour at once ("PLAYER_COLOR") and raises OnColorSelected; "next" loads the campaign map
// ("Map", where missions start the battle scene), shows the loading cover and stores "PLAYER_COLOR_SET",
// so every later start passes over the screen at its first frame. The mark starts on colour 0:
// SelectedColor is not loaded from the stored colour.
#include "engine/core/Component.h"
#include "model/GameModelEvent.h"
#include "model/PublishedState.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// Raised after every colour choice; parameterless, any number of subscribers.
using ColorSelectedHandler = GameModelEvent;

class ColorSelectController : public engine::Component {
public:
    static constexpr const char* kNextScene = "Map";

    inline static engine::Ref<ColorSelectController> Instance;
    inline static ColorSelectedHandler& OnColorSelected = ColorSelectState::OnColorSelected;

    int SelectedColor = 0;

    void Start() override;

    void OnSelectColor(int i);
    void OnButtonNext();

    static void Reflect(engine::ClassBuilder<ColorSelectController>& c);

private:
    engine::Ref<engine::GameObject> _loadingUI;
};

}  // namespace kestrune
