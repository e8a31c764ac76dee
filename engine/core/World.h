#pragma once
// The world: the live objects and the frame loop. One frame, in this order:
//   0. Subsystem::BeginFrame (input is sampled here)
//   1. Start of every enabled component on an active object that has not started, in creation order
//      (components created during this step start in the same step)
//   2. physics steps of Time::fixedDeltaTime scaled seconds (none at time scale 0): Subsystem::FixedStep,
//      which also delivers trigger and contact callbacks; then Subsystem::Simulate (navigation agents)
//   3. Update of every started, enabled component on an active object, in creation order
//   4. due timed invocations (also on inactive objects; dropped with their component) and routine resumptions, by due
//   time, ties in request order (work asked for
//      during a frame runs at the earliest in the next one: NextFrame means the next frame)
//   5. Subsystem::Animate (animation players and their clip events)
//   6. LateUpdate
//   7. Subsystem::Draw (immediate-mode GUI passes and drawing; window only)
//   8. pending destructions (OnDisable, OnDestroy, removal), then a pending scene load; Subsystem::EndFrame
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The engine's subsystems, in the order they run within each frame hook (lowest first): the one list of
// it. World::AddSubsystem sorts by these numbers; a game's or a test's own subsystem takes a number
// between them (before the input, below -1100, to see the frame before anything samples it).
enum class SubsystemOrder : int {
    ScriptedInput = -1100,  // plays a due scripted event into the input state before the input applies it
    Input = -1000,          // samples keys, mouse and touches, so every later BeginFrame sees this frame's input
    EventSystem = -900,     // the UI's pointer events, from the sampled input
    Physics = 0,            // the fixed steps with their trigger and contact callbacks
    Animation = 10,         // animation players and their clip events
    Navigation = 100,       // the crowd of navigation agents
    Render = 110,           // particle systems
    Audio = 200,            // sources follow their objects and the listener once everything has moved
};

// An engine service hooked into the frame (physics, navigation, animation, drawing, input).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Simulate(float /*dt*/) {}
    virtual void Animate(float /*dt*/) {}
    virtual void Draw() {}
    virtual void EndFrame() {}
    virtual void SceneUnloading() {}  // before the old scene's objects are destroyed
    virtual void SceneLoaded() {}     // after the new scene's objects exist
};

class World {
public:
    static World& Get();

    ObjectStore& objects() { return _live; }

    // Runs one frame of `unscaledDt` real seconds (capped at Time::maximumDeltaTime).
    void Frame(float unscaledDt);

    // Subsystems run in ascending `order` within each hook. The world does not own them.
    void AddSubsystem(Subsystem* s, int order = 0);
    void AddSubsystem(Subsystem* s, SubsystemOrder order) { AddSubsystem(s, static_cast<int>(order)); }
    void RemoveSubsystem(Subsystem* s);

    // Destroys every object with its callbacks, drops all timers and routines, and resets the clock and
    // the scene state (tests and shutdown).
    void Reset();

    // Loads the pending scene now (the drivers call this once before the first frame); false when the
    // scene's content failed to load.
    bool LoadPendingScene();

    // Scheduling (Component and the awaiters use these).
    void ScheduleInvoke(Component* c, const std::string& method, float delay, float rate);
    void CancelInvokes(Component* c, const std::string* method);
    bool IsInvoking(const Component* c, const std::string* method) const;
    RoutineHandle StartRoutine(Component* c, Coroutine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Component* c);
    void ScheduleResume(std::uint64_t routineId, float delay);
    void ScheduleDestroy(Object* o, float delay);
    void MarkDestroy(Object* o);

    // Lifecycle steps used by GameObject when objects appear, (de)activate or get components.
    void Register(Component* c);
    void Activate(GameObject* root);    // Awake / OnEnable of the subtree's components that need it
    void Deactivate(GameObject* root);  // OnDisable; routines stop
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    std::size_t componentCount() const { return _componentCount; }
    // How many live components of each class were created since the last Reset (destroyed ones still
    // count): the registered class name, or for a class nobody registered its C++ name without the
    // engine's and the application's namespace. Loaded templates' prototypes are not live and do not count.
    std::map<std::string, std::uint64_t> CreatedComponentsByClass() const;
    // Live components whose class has an OnGUI of its own: without one, no GUI pass is needed.
    std::size_t guiComponentCount() const { return _guiCount; }

private:
    World();
    void RunStarts();
    void RunTimers();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void ForEachSubsystem(const std::function<void(Subsystem*)>& f);
    static bool Runs(const Component* c);

    struct Timer {
        enum class Kind { Invoke, Resume, Destroy } kind;
        Ref<Component> owner;
        Ref<Object> target;         // Destroy
        std::string method;         // Invoke
        float rate = -1.0f;         // Invoke: repeat interval, < 0 once
        std::uint64_t routine = 0;  // Resume
        int minFrame = 0;           // work asked for during a frame waits at least for the next one
    };
    using TimerKey = std::pair<double, std::uint64_t>;
    struct Routine {
        Coroutine::Handle handle;
        Ref<Component> owner;
        Component* ownerPtr;
        bool waiting = false;  // a resumption is queued under `resumeKey`
        TimerKey resumeKey{};
    };

    void AddTimer(TimerKey key, Timer t);
    void EndRoutine(std::map<std::uint64_t, Routine>::iterator it);
    void ForgetTimerKey(Component* c, const TimerKey& key);
    void Unlist(Component* c);  // out of the frame's lists; the component is being destroyed

    ObjectStore _live{true};
    std::vector<Component*> _components;  // creation order; null where one was removed
    std::vector<Component*> _updaters;    // the same order, only those with an Update / LateUpdate
    std::vector<Component*> _lateUpdaters;
    std::size_t _componentCount = 0, _updaterCount = 0, _lateCount = 0, _guiCount = 0;
    // Keyed by the class's type_info, which is one object per class in this program: counting costs a
    // pointer hash, the names are looked up only when asked for.
    std::unordered_map<const std::type_info*, std::uint64_t> _created;
    std::vector<Component*> _pendingStart;  // null where one was destroyed before it started
    // Whether a waiting component may have become ready (it appeared, its object came active or it was
    // enabled) since the last start step; otherwise that step has nothing to look at.
    bool _startsMayRun = false;
    std::vector<Ref<Object>> _pendingDestroy;
    std::map<TimerKey, Timer> _timers;
    std::map<std::uint64_t, Routine> _routines;
    std::uint64_t _nextSeq = 1;
    std::uint64_t _nextRoutine = 1;
    double _time = 0.0, _unscaledTime = 0.0, _levelTime = 0.0, _fixedAccumulator = 0.0;
    std::vector<std::pair<int, Subsystem*>> _subsystems;
    bool _inFrame = false;
};

}  // namespace engine
