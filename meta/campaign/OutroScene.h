#pragma once
// OutroScene: the controller of an outro scene. Before its first frame it hides `_fade` (when there is
// one), shows it `_startFadeTime` seconds later (ShowFade) and loads `_nextSceneName`
// `_startNextSceneTime` seconds after set-up (LoadNextScene). With a fade time past the next-scene time
// the next scene loads first and the fade never shows.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class OutroScene : public engine::Component {
public:
    engine::Ref<engine::GameObject> _fade;
    float _startFadeTime = 2.5f;
    float _startNextSceneTime = 7.0f;
    std::string _nextSceneName = "Outro1";

    void Start() override;
    void ShowFade();
    void LoadNextScene();

    static void Reflect(engine::ClassBuilder<OutroScene>& c);
};

}  // namespace kestrune
