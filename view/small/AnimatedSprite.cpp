/*
 * Runs a small state machine over a list of sprites. Start checks the content once and stores the
 * forward step, and Update runs whichever step is stored. In ping-pong mode each step hands over
 * to the other at its end of the list, with currentIndex and timer shared between them.
 */
#include "view/small/AnimatedSprite.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrune {

void AnimatedSprite::Reflect(engine::ClassBuilder<AnimatedSprite>& c) {
    c.Field("_spriteRenderer", &AnimatedSprite::_spriteRenderer)
        .Field("_sprites", &AnimatedSprite::_sprites)
        .Field("currentIndex", &AnimatedSprite::currentIndex)
        .Field("_timePerFrame", &AnimatedSprite::_timePerFrame)
        .Field("timer", &AnimatedSprite::timer)
        .Field("_pingPong", &AnimatedSprite::_pingPong);
}

void AnimatedSprite::Start() {
    // Decided once here, so Update relies on this flag and does not check the list again.
    _usable = _spriteRenderer && !_sprites.empty();
    if (!_usable)
        engine::Debug::LogErrorf("AnimatedSprite on '{}': {}; nothing is animated", gameObject()->name,
                                 _spriteRenderer ? "_sprites is empty" : "no _spriteRenderer set");
    _currentAction = engine::StoredAction<AnimatedSprite>(this, &AnimatedSprite::StepForward);
}

void AnimatedSprite::Update() {
    if (_usable) _currentAction();
}

void AnimatedSprite::Show(int index) {
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    // A content start index outside the list is only skipped; the steps bring it back in range.
    if (renderer && index >= 0 && index < static_cast<int>(_sprites.size()))
        renderer->sprite = _sprites[static_cast<std::size_t>(index)];
}

void AnimatedSprite::StepForward() {
    timer += engine::Time::deltaTime;
    if (timer <= _timePerFrame) return;
    // The overshoot is dropped rather than carried over: with 0.1 per sprite and frames of 0.04 s,
    // changes come every 0.12 s.
    timer = 0.0f;
    ++currentIndex;
    if (currentIndex <= static_cast<int>(_sprites.size()) - 1) {
        Show(currentIndex);
    } else if (_pingPong) {
        // currentIndex stays one past the end, so the first backward step lands on the last
        // sprite: with three sprites, 3 becomes 2.
        _currentAction = engine::StoredAction<AnimatedSprite>(this, &AnimatedSprite::StepBackward);
    } else {
        currentIndex = 0;
        Show(0);
    }
}

void AnimatedSprite::StepBackward() {
    timer += engine::Time::deltaTime;
    if (timer <= _timePerFrame) return;
    timer = 0.0f;
    --currentIndex;
    if (currentIndex >= 0) {
        Show(currentIndex);
    } else {
        _currentAction = engine::StoredAction<AnimatedSprite>(this, &AnimatedSprite::StepForward);
        // Set back from −1, so the next forward step shows sprite 1.
        currentIndex = 0;
    }
}

}  // namespace kestrune
