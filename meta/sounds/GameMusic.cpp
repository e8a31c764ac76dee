/*
 * Fades the music between two volumes: the event handlers only set a target, and the per-frame
 * update walks the source's volume towards it.
 */
#include "meta/sounds/GameMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "model/GameModel.h"

namespace kestrune {

void GameMusic::OnEnable() {
    GameModel::OnBattleWon.Subscribe(this, &GameMusic::Duck);
    GameModel::OnBattleSceneStarted.Subscribe(this, &GameMusic::Restore);
}

// Mirrors OnEnable, so a disabled object no longer receives the two events and each enabling
// subscribes afresh.
void GameMusic::OnDisable() {
    GameModel::OnBattleWon.Unsubscribe(this);
    GameModel::OnBattleSceneStarted.Unsubscribe(this);
}

void GameMusic::Start() {
    if (!_audio)
        engine::Debug::LogErrorf("GameMusic on '{}': _audio is not set; the music volume is left alone",
                                 gameObject()->name);
}

void GameMusic::Duck() { targetVolume = kDuckedVolume; }

void GameMusic::Restore() { targetVolume = kNormalVolume; }

void GameMusic::Update() {
    engine::AudioSource* audio = _audio.get();
    if (!audio) return;
    // A frame of 0.02 s moves the volume by at most 0.5 × 0.02 = 0.01, so 0.6 to 0.1 takes about
    // 50 such frames.
    audio->SetVolume(engine::Mathf::MoveTowards(audio->volume(), targetVolume, kFadeSpeed * engine::Time::deltaTime));
}

void GameMusic::Reflect(engine::ClassBuilder<GameMusic>& c) {
    c.Field("_audio", &GameMusic::_audio).Method("Duck", &GameMusic::Duck).Method("Restore", &GameMusic::Restore);
}

}  // namespace kestrune
