/*
 * Draws a two-row grid of buttons that play a model's animation clips. Start collects the clip
 * names and stores the Animation, OnGUI draws from those names and hands a pressed one to
 * PlayClip. The stored Animation doubles as the ready flag: while it is unset, nothing is drawn.
 */
#include "battle/flow/buttons.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUI.h"

namespace kestrune {

namespace {
constexpr int kAnimationCount = 18;
constexpr float kLeft = 20.0f, kStep = 110.0f, kWidth = 100.0f, kHeight = 60.0f;
constexpr float kFirstRowY = 20.0f, kSecondRowY = 120.0f;
}  // namespace

void buttons::Reflect(engine::ClassBuilder<buttons>& c) { c.Field("go", &buttons::go); }

engine::Rect buttons::ButtonRect(int i) {
    const bool firstRow = i < kRowLength;
    // Clip 12 falls in the second row with column 2, so its button sits at x = 20 + 110 × 2 = 240,
    // y = 120.
    const int column = firstRow ? i : i - kRowLength;
    return engine::Rect{kLeft + kStep * static_cast<float>(column), firstRow ? kFirstRowY : kSecondRowY, kWidth,
                        kHeight};
}

void buttons::Start() {
    animationNames.clear();
    animationCount = kAnimationCount;
    engine::GameObject* model = go.get();
    engine::Animation* anim = model ? model->GetComponentInChildren<engine::Animation>(true) : nullptr;
    if (!anim) {
        engine::Debug::LogErrorf("buttons on '{}': {}; no clip buttons", gameObject()->name,
                                 model ? "'go' has no Animation" : "'go' is not set");
        return;
    }
    _animation = anim;
    // The names are read once here, so clips added to the Animation later get no button.
    for (const engine::AnimationClip& clip : anim->clips) animationNames.push_back(clip.name);
}

void buttons::OnGUI() {
    if (!_animation) return;
    // Buttons only for clips that exist, and none beyond animationCount.
    const int shown = std::min(animationCount, static_cast<int>(animationNames.size()));
    for (int i = 0; i < shown; ++i) {
        if (engine::GUI::Button(ButtonRect(i), animationNames[static_cast<std::size_t>(i)]))
            PlayClip(animationNames[static_cast<std::size_t>(i)]);
    }
}

void buttons::PlayClip(const std::string& name) {
    engine::Animation* anim = _animation.get();
    if (!anim) return;
    anim->CrossFade(name);
    // Looping is set on the state of this one clip; a name without a state is skipped.
    if (engine::AnimationState* state = anim->GetState(name)) state->wrapMode = engine::WrapMode::Loop;
}

}  // namespace kestrune
