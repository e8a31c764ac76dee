/*
 * Starts two independent timers, both counted from Start: with the defaults the fade appears at
 * 2.5 s and the next scene loads at 7 s, 4.5 s later.
 */
#include "meta/campaign/OutroScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace kestrune {

void OutroScene::Start() {
    if (_fade) _fade->SetActive(false);
    Invoke("ShowFade", _startFadeTime);
    Invoke("LoadNextScene", _startNextSceneTime);
}

void OutroScene::ShowFade() {
    if (_fade) _fade->SetActive(true);
}

// The name is read when the timer fires, so each outro scene can lead to another through its own
// field value.
void OutroScene::LoadNextScene() { engine::SceneManager::LoadScene(_nextSceneName); }

void OutroScene::Reflect(engine::ClassBuilder<OutroScene>& c) {
    c.Field("_fade", &OutroScene::_fade)
        .Field("_startFadeTime", &OutroScene::_startFadeTime)
        .Field("_startNextSceneTime", &OutroScene::_startNextSceneTime)
        .Field("_nextSceneName", &OutroScene::_nextSceneName)
        .Method("ShowFade", &OutroScene::ShowFade)
        .Method("LoadNextScene", &OutroScene::LoadNextScene);
}

}  // namespace kestrune
