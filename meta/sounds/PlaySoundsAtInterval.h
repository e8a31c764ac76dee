#pragma once
// PlaySoundsAtInterval: ambient attack sounds. The first plays in the first frame whose summed scaled
// time exceeds a whole number drawn from 1, 2, 3; after each sound the count restarts and the next wait
// is drawn from `_timerMin` … `_timerMax` (both included). Each sound is attack group `_soundsGroup` of
// the sound board at pitch 1, under the board's own rate limit.
#include "engine/core/Component.h"

namespace kestrune {

class PlaySoundsAtInterval : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<PlaySoundsAtInterval>& c);

    // Content.
    int _soundsGroup = 0;
    float _timerMin = 3.0f;
    float _timerMax = 7.0f;

    float nextPlayTime = 0.0f;

private:
    float timer = 0.0f;
};

}  // namespace kestrune
