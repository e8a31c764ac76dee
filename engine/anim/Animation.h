#pragma once
// Animation: the legacy clip player. It keeps the play time of named clips, fires their events and says
// which clip plays; there is no skeleton to pose.
//
// Content fields:
//   "clips":             [AnimationClip, ...] (AnimationClip.h); read at first use, later additions too;
//                        edit a clip already in use with AddClip
//   "clip":              the default clip's name
//   "playAutomatically": play the default clip when the component is enabled (or at Start, when the
//                        fields were set in code after AddComponent); default true
//
// Rules:
//   - One clip plays at a time. Play(name) of another clip stops the others and starts it at time 0;
//     Play of the clip that is already playing keeps it going where it is (looping walk and idle clips
//     are asked for every frame); Rewind restarts it.
//   - A Once clip stops at its end: IsPlaying is false from the frame in which length / speed seconds
//     have passed. Loop and PingPong clips play until Stop or another Play. ClampForever holds its end
//     and stays playing.
//   - A name without a clip (the empty name included) plays nothing: Play returns false, the current
//     clip keeps playing, and a warning naming the object and the clip is logged once per name.
//   - Play time advances at the Animate step of the frame by Time::deltaTime × the state's speed.
//     Events fire once each time play crosses them (ClipTimeline.h): once per loop, an event at 0 at the
//     start of every loop, an event at the length at the end of a Once clip. An event whose function no
//     component has logs an error once per function name.
//   - CrossFade switches at once like Play and remembers the fade (fadingFrom, fadeLength, fadeElapsed)
//     for whoever draws.
//   - Curves (AnimationClip.h) pose the transforms below the object at the Animate step: the playing
//     clip's curves set their properties at the clip's local time. Each transform that a curve of any
//     clip names goes back to its rest pose (the pose it had when first animated) before the curves
//     apply, so what one clip moved does not stay moved under the next, and it rests while no clip
//     with curves plays. A path that names no transform logs a warning once and is skipped.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;
    bool playAutomatically = true;

    static void Reflect(ClassBuilder<Animation>& c);

    bool Play();  // the default clip
    bool Play(const std::string& name);
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();  // every clip; times go back to 0
    void Stop(const std::string& name);
    void Rewind();  // play times of every clip back to 0; playing clips go on playing
    void Rewind(const std::string& name);

    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Adds a clip, or replaces the one of the same name (its play state stays).
    void AddClip(const AnimationClip& clip);
    int GetClipCount() const;
    // The clip as played (checked length and event times); nullptr for an unknown name.
    const AnimationClip* GetClip(const std::string& name) const;
    // The clip's play state; nullptr for an unknown name (no log).
    AnimationState* GetState(const std::string& name);
    const AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    // For the renderer: the playing state (nullptr when none), every state, and the last cross-fade
    // (fadingFrom is empty once fadeLength seconds have passed, or after Play / Stop).
    const AnimationState* currentState() const;
    const std::vector<AnimationState>& states() const;
    const std::string& fadingFrom() const { return _fadeFrom; }
    float fadeLength() const { return _fadeLength; }
    float fadeElapsed() const { return _fadeElapsed; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // One frame of play (AnimationSystem). The pose of the frame is left to AnimationSystem, which sets
    // it before the next clip event or player state machine runs (ApplyPose).
    void Advance(float dt);

private:
    friend class AnimationSystem;
    void PlayDefaultClip() { Play(); }
    void StopAll() { Stop(); }
    void RewindAll() { Rewind(); }
    void Sync() const;  // states for the clips not yet seen
    static void Prepare(AnimationState& state, const AnimationClip& source, const std::string& owner);
    // Lists the transforms of clips not yet seen (their rest pose is read now) and binds the curves to
    // them; true when there is a pose to set.
    bool PreparePose();
    // Sets the transforms the playing clip's curves move (and rests the others), after PreparePose.
    // Touches only this player's pose targets, so players under different roots may pose at once.
    void ApplyPose();
    AnimationState* Find(const std::string& name) const;
    void Begin(AnimationState& state);
    void WarnUnknown(const std::string& name) const;
    std::string Owner() const;

    mutable std::vector<AnimationState> _states;  // parallel to `clips`
    mutable std::size_t _synced = 0;
    mutable std::uint64_t _serial = 0;  // bumped by every change that should cut short an event burst
    mutable std::set<std::string> _warnedClips;
    std::set<std::string> _warnedEvents;
    std::string _fadeFrom;
    float _fadeLength = 0.0f;
    float _fadeElapsed = 0.0f;
    bool _asked = false;  // Play, CrossFade or Stop ran since the component was enabled

    // The transforms curves move, with their rest pose; built at the first frame that has curves.
    struct PoseTarget {
        std::string path;
        Transform* transform = nullptr;
        Vector3 position, euler, scale;
        Vector3 nowPosition, nowEuler, nowScale;  // this frame's pose, while it is computed
    };
    std::vector<PoseTarget> _pose;
    std::size_t _posedClips = 0;  // clips whose curve paths are in _pose
    // For each state, the _pose entry each curve of its clip moves (-1: a path not listed); rebuilt
    // when states or their clips change.
    std::vector<std::vector<int>> _curveTargets;
    mutable bool _bindingsStale = true;
};

}  // namespace engine
