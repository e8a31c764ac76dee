#pragma once
// AnimatedSprite: steps a SpriteRenderer through `_sprites`, one change each time `timer` exceeds
// `_timePerFrame` strictly (at most one per frame, however long the frame). The renderer keeps its own
// sprite until the first change. Steps, stored in `_currentAction`:
//   StepForward: index + 1; shown while in range; past the end it starts over at 0 (loop), or with
//                `_pingPong` turns back, the display unchanged in that step.
//   StepBackward: index − 1; shown while ≥ 0; below 0 it turns forward at index 0, display unchanged.
// So three sprites loop as 1, 2, 0, 1, …; ping-pong shows 1, 2, –, 2, 1, 0, –, 1, 2, … (– no change).
// An empty `_sprites` or a missing renderer is logged at Start and nothing is shown.
// Content: "_spriteRenderer", "_sprites", "currentIndex" (0), "_timePerFrame" (0.1), "timer" (0),
// "_pingPong".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/StoredAction.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kestrune {

class AnimatedSprite : public engine::Component {
public:
    int currentIndex = 0;
    float timer = 0.0f;

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<AnimatedSprite>& c);

private:
    void StepForward();
    void StepBackward();
    void Show(int index);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::Sprite>> _sprites;
    float _timePerFrame = 0.1f;
    engine::StoredAction<AnimatedSprite> _currentAction;
    bool _pingPong = false;
    bool _usable = false;
};

}  // namespace kestrune
