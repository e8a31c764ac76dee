/*
 * Runs the frame and carries components and game objects from registration to deletion. Each frame
 * advances the clocks, starts waiting components, then alternates subsystem hooks with component
 * callbacks, and only near its end deletes what was marked for destruction and loads a pending
 * scene. Components sit in flat lists and remember their own slots; removal nulls a slot, so loops
 * that are running keep their place. Timed calls, routine waits and delayed destructions share one
 * map sorted by due time. Callbacks can change nearly any of this state, so the code copies lists,
 * holds references and looks entries up again after calling out.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() = default;

ObjectStore& LiveObjects() { return World::Get().objects(); }

bool World::Runs(const Component* c) { return c->_enabled && c->_gameObject->_activeInHierarchy; }

// A subsystem added by a hook is first called at the next hook. One removed by a hook still gets
// its turn from the copy, so it has to outlive the pass.
void World::ForEachSubsystem(const std::function<void(Subsystem*)>& f) {
    auto list = _subsystems;  // a hook may add or remove subsystems
    for (auto& [order, s] : list) f(s);
}

// Removing first means that adding a subsystem twice moves it to the new order instead of listing
// it twice. The stable sort keeps subsystems of equal order in the order they were added.
void World::AddSubsystem(Subsystem* s, int order) {
    RemoveSubsystem(s);
    _subsystems.emplace_back(order, s);
    std::stable_sort(_subsystems.begin(), _subsystems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void World::RemoveSubsystem(Subsystem* s) {
    std::erase_if(_subsystems, [s](const auto& e) { return e.second == s; });
}

void World::Frame(float unscaledDt) {
    _inFrame = true;
    // A negative time counts as zero. The upper cap also bounds how many fixed steps one long
    // frame can ask for below.
    float udt = std::clamp(unscaledDt, 0.0f, Time::maximumDeltaTime);
    float dt = udt * std::max(Time::timeScale, 0.0f);
    _unscaledTime += udt;
    _time += dt;
    _levelTime += dt;
    Time::unscaledDeltaTime = udt;
    Time::deltaTime = dt;
    // The totals are summed in double and only published as float, so small frame times are not
    // rounded away once the totals grow large.
    Time::unscaledTime = static_cast<float>(_unscaledTime);
    Time::realtimeSinceStartup = Time::unscaledTime;
    Time::time = static_cast<float>(_time);
    Time::timeSinceLevelLoad = static_cast<float>(_levelTime);
    // Goes up before any hook or callback runs: work scheduled during frame N gets minFrame N + 1,
    // which RunTimers in frame N passes over.
    ++Time::frameCount;

    ForEachSubsystem([](Subsystem* s) { s->BeginFrame(); });
    RunStarts();

    _fixedAccumulator += dt;
    const double step = Time::fixedDeltaTime;
    // With a step of 0.02 and frames of 0.05, the first frame runs two steps and keeps 0.01, and
    // the next runs three. The tolerance lets a remainder that rounding left just short count as a
    // whole step. A step of zero or less would never use up the accumulator, hence the first test.
    while (step > 0.0 && _fixedAccumulator >= step - 1e-9) {
        _fixedAccumulator -= step;
        ForEachSubsystem([step](Subsystem* s) { s->FixedStep(static_cast<float>(step)); });
    }
    ForEachSubsystem([dt](Subsystem* s) { s->Simulate(dt); });

    // Index loops: a callback may add components (appended, they run this frame too).
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        // Null marks a component removed since the last compaction. One registered after this
        // frame's RunStarts is reached by the loop but not started yet, so its first Update comes
        // in a later frame.
        if (c && c->_started && Runs(c)) c->Update();
    }
    RunTimers();
    ForEachSubsystem([dt](Subsystem* s) { s->Animate(dt); });
    for (std::size_t i = 0; i < _lateUpdaters.size(); ++i) {
        Component* c = _lateUpdaters[i];
        if (c && c->_started && Runs(c)) c->LateUpdate();
    }
    ForEachSubsystem([](Subsystem* s) { s->Draw(); });

    ProcessDestroys();
    if (SceneManager::hasPendingLoad()) LoadPendingScene();
    ForEachSubsystem([](Subsystem* s) { s->EndFrame(); });

    // Drop the holes that removals left in the lists once they pile up.
    auto compact = [](std::vector<Component*>& list, std::size_t live, std::size_t Component::*index) {
        // A list is packed only when it has more than 64 slots and fewer than half are live: 100
        // slots with 49 live are packed, with 50 they are left alone.
        if (list.size() <= 64 || live >= list.size() / 2) return;
        std::size_t n = 0;
        for (Component* c : list)
            if (c) {
                // The stored slot has to follow the move, because Unlist finds a component through
                // it. Packing waits until here, when the frame's loops over these lists are done.
                c->*index = n;
                list[n++] = c;
            }
        list.resize(n);
    };
    compact(_components, _componentCount, &Component::_worldIndex);
    compact(_updaters, _updaterCount, &Component::_updateIndex);
    compact(_lateUpdaters, _lateCount, &Component::_lateIndex);
    _live.Compact(false);
    _inFrame = false;
}

void World::RunStarts() {
    if (!_startsMayRun) return;
    // Lowered before the loop, so that a component registered, activated or enabled by a Start
    // raises it again for the next frame.
    _startsMayRun = false;
    // Those that keep waiting move down in place, in order; components that appear during a Start are
    // appended and reached by the same loop.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c || c->_started) continue;
        if (c->_awoken && Runs(c)) {
            // Set before the call, so that Start cannot run twice for one component.
            c->_started = true;
            c->_startIndex = static_cast<std::size_t>(-1);
            c->Start();
        } else {
            // Cleared before the write below because kept may equal i, and then the component goes
            // back into the same slot. If A and C can start but B between them is disabled, B
            // moves to slot 0 and the list shrinks to one entry.
            _pendingStart[i] = nullptr;
            c->_startIndex = kept;
            _pendingStart[kept++] = c;
        }
    }
    _pendingStart.resize(kept);
}

// Stores the slot taken in each list so that Unlist can clear it without searching. The component
// must be fully constructed: typeid gives the dynamic class, which inside a base constructor would
// still be the base.
void World::Register(Component* c) {
    c->_worldIndex = _components.size();
    _components.push_back(c);
    ++_componentCount;
    ++_created[&typeid(*c)];
    if (c->_hooks & kHookUpdate) {
        c->_updateIndex = _updaters.size();
        _updaters.push_back(c);
        ++_updaterCount;
    }
    if (c->_hooks & kHookLateUpdate) {
        c->_lateIndex = _lateUpdaters.size();
        _lateUpdaters.push_back(c);
        ++_lateCount;
    }
    if (c->_hooks & kHookOnGUI) ++_guiCount;
    c->_startIndex = _pendingStart.size();
    _pendingStart.push_back(c);
    _startsMayRun = true;
}

std::map<std::string, std::uint64_t> World::CreatedComponentsByClass() const {
    std::map<std::string, std::uint64_t> out;
    for (auto& [type, count] : _created) {
        std::string name;
        if (const ClassInfo* info = Registry::Of(std::type_index(*type))) {
            name = info->name;
        } else {
            int status = 0;
            char* raw = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            // The demangled name is allocated with malloc and freed here, after the copy. When
            // demangling fails, the mangled name is used.
            name = status == 0 && raw ? raw : type->name();
            std::free(raw);
            for (std::string_view prefix :
                 {std::string_view("engine::"), std::string_view(Application::description().classPrefix)})
                if (!prefix.empty() && name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
        }
        out[name] += count;  // two classes of one name (one registered under another's) add up
    }
    return out;
}

// Clears slots instead of erasing them, which keeps the other components' stored slots right. A
// second call changes nothing, since the indices no longer point into the lists.
void World::Unlist(Component* c) {
    auto drop = [c](std::vector<Component*>& list, std::size_t& index, std::size_t& count) {
        if (index < list.size() && list[index] == c) {
            list[index] = nullptr;
            --count;
        }
        index = static_cast<std::size_t>(-1);
    };
    // Read before the drops below clear the slot. The GUI count has no list of its own, so this is
    // what keeps it from going down twice for one component.
    const bool listed = c->_worldIndex < _components.size() && _components[c->_worldIndex] == c;
    drop(_components, c->_worldIndex, _componentCount);
    drop(_updaters, c->_updateIndex, _updaterCount);
    drop(_lateUpdaters, c->_lateIndex, _lateCount);
    if (listed && (c->_hooks & kHookOnGUI)) --_guiCount;
    if (c->_startIndex < _pendingStart.size() && _pendingStart[c->_startIndex] == c)
        _pendingStart[c->_startIndex] = nullptr;
    c->_startIndex = static_cast<std::size_t>(-1);
}

// ---- activation ----

namespace {
// The components of a subtree, as references: callbacks may destroy some of them while we walk.
std::vector<Ref<Component>> SubtreeComponents(GameObject* root) {
    std::vector<Ref<Component>> comps;
    for (GameObject* go : Subtree(root))
        for (auto& c : go->components()) comps.emplace_back(c.get());
    return comps;
}
}  // namespace

// Each component gets Awake and then OnEnable before the next one's turn. Awake also runs on
// disabled components, once in their life; OnEnable waits until they are enabled. Both flags go up
// before their callback, so a nested activation does not repeat it.
void World::Activate(GameObject* root) {
    if (!root->isLive()) return;
    _startsMayRun = true;
    for (auto& ref : SubtreeComponents(root)) {
        Component* c = ref.get();
        if (!c || !c->_gameObject->_activeInHierarchy) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        // Activity is tested again because Awake may have switched the object off.
        if (c->_enabled && !c->_onEnableCalled && c->_gameObject->_activeInHierarchy) {
            c->_onEnableCalled = true;
            c->OnEnable();
        }
    }
}

// Expects the subtree's active flags to be updated already: components whose object still counts
// as active are skipped. Routines end here, but timed invocations stay queued.
void World::Deactivate(GameObject* root) {
    if (!root->isLive()) return;
    for (auto& ref : SubtreeComponents(root)) {
        Component* c = ref.get();
        if (!c || c->_gameObject->_activeInHierarchy) continue;
        StopRoutines(c);
        if (c->_onEnableCalled) {
            c->_onEnableCalled = false;
            c->OnDisable();
        }
    }
}

// The single-component counterpart of Activate. It tests the enabled flag rather than setting it,
// so a disabled component on an active object gets only its Awake.
void World::EnableComponent(Component* c) {
    if (!c->_gameObject->isLive() || !c->_gameObject->_activeInHierarchy) return;
    _startsMayRun = true;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    if (c->_enabled && !c->_onEnableCalled) {
        c->_onEnableCalled = true;
        c->OnEnable();
    }
}

// Unlike Deactivate, this leaves the component's routines running.
void World::DisableComponent(Component* c) {
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        c->OnDisable();
    }
}

// ---- timers and routines ----

void World::ScheduleInvoke(Component* c, const std::string& method, float delay, float rate) {
    const ClassInfo* info = Registry::Of(c);
    if (!info || !info->FindMethod(method)) {
        Debug::LogError("Invoke: " + std::string(info ? info->name : "component") + " on '" + c->gameObject()->name +
                        "' has no method '" + method + "'");
        return;
    }
    Timer t{Timer::Kind::Invoke, Ref<Component>(c), {}, method, rate, 0, Time::frameCount + 1};
    // The sequence number makes keys unique and runs timers due at the same moment in the order
    // they were requested.
    AddTimer({_time + std::max(delay, 0.0f), _nextSeq++}, std::move(t));
}

// Only invocations are listed on their component, for CancelInvokes and IsInvoking. A resumption
// is found through its routine's resumeKey instead.
void World::AddTimer(TimerKey key, Timer t) {
    if (t.kind == Timer::Kind::Invoke)
        if (Component* c = t.owner.get()) c->_timerKeys.push_back(key);
    _timers.emplace(key, std::move(t));
}

void World::ForgetTimerKey(Component* c, const TimerKey& key) {
    if (!c) return;
    auto& keys = c->_timerKeys;
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) keys.erase(it);
}

// A null method cancels all of the component's invocations. Keys whose timer no longer exists are
// dropped along the way.
void World::CancelInvokes(Component* c, const std::string* method) {
    std::erase_if(c->_timerKeys, [&](const TimerKey& key) {
        auto it = _timers.find(key);
        if (it == _timers.end()) return true;
        if (method && it->second.method != *method) return false;
        _timers.erase(it);
        return true;
    });
}

// Asked from inside the invoked method, this is false for a one-time call, whose key is already
// gone, and true for a repeating one, which has been queued again.
bool World::IsInvoking(const Component* c, const std::string* method) const {
    for (const TimerKey& key : c->_timerKeys) {
        auto it = _timers.find(key);
        if (it != _timers.end() && (!method || it->second.method == *method)) return true;
    }
    return false;
}

void World::ScheduleResume(std::uint64_t routineId, float delay) {
    auto r = _routines.find(routineId);
    if (r == _routines.end()) {
        Debug::LogError("a routine waited without being started by StartCoroutine");
        return;
    }
    // A routine has at most one resumption queued; a new wait replaces the old one.
    if (r->second.waiting) _timers.erase(r->second.resumeKey);
    Timer t{Timer::Kind::Resume, r->second.owner, {}, {}, -1.0f, routineId, Time::frameCount + 1};
    // Due times are in scaled time: at time scale 0 a positive delay does not run down, while a
    // zero delay still resumes in the next frame.
    const TimerKey key{_time + std::max(delay, 0.0f), _nextSeq++};
    r->second.waiting = true;
    r->second.resumeKey = key;
    AddTimer(key, std::move(t));
}

void World::ScheduleDestroy(Object* o, float delay) {
    Timer t{Timer::Kind::Destroy, {}, Ref<Object>(o), {}, -1.0f, 0, Time::frameCount + 1};
    AddTimer({_time + delay, _nextSeq++}, std::move(t));
}

RoutineHandle World::StartRoutine(Component* c, Coroutine routine) {
    // From here on the world owns the coroutine frame and must destroy it itself: in EndRoutine,
    // in Reset, or just below when the object is inactive.
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    if (!c->_gameObject->isLive() || !c->_gameObject->_activeInHierarchy) {
        Debug::LogError("StartCoroutine: '" + c->_gameObject->name + "' is inactive; the routine does not run");
        h.destroy();
        return {};
    }
    std::uint64_t id = _nextRoutine++;
    // The id and the map entry must exist before the first resume, because a wait in the body
    // reaches ScheduleResume, which looks the routine up by id.
    h.promise().id = id;
    _routines.emplace(id, Routine{h, Ref<Component>(c), c});
    c->_routineIds.push_back(id);
    // Runs the body up to its first wait within this call. A body that finishes without waiting is
    // ended just below, and the returned id then matches no routine.
    h.resume();
    auto it = _routines.find(id);
    if (it != _routines.end() && it->second.handle.done()) EndRoutine(it);
    return RoutineHandle{id};
}

// The entry is erased before the frame is destroyed: destroying it runs the destructors of the
// body's locals, and a stop request from one of them then finds nothing to end twice.
void World::EndRoutine(std::map<std::uint64_t, Routine>::iterator it) {
    const std::uint64_t id = it->first;
    Routine r = it->second;
    _routines.erase(it);
    if (r.waiting) _timers.erase(r.resumeKey);
    // The owner is alive: destroying or deactivating a component stops its routines first.
    std::erase(r.ownerPtr->_routineIds, id);
    r.handle.destroy();
}

void World::StopRoutine(std::uint64_t id) {
    auto it = _routines.find(id);
    if (it != _routines.end()) EndRoutine(it);
}

void World::StopRoutines(const Component* c) {
    // Copied because EndRoutine erases from the component's own list during the loop.
    const std::vector<std::uint64_t> ids = c->_routineIds;
    for (auto id : ids) StopRoutine(id);
}

// Collects the due keys first and then looks each one up again, so callbacks may add or cancel
// timers freely. Timers they add are not part of this pass.
void World::RunTimers() {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& [key, t] : _timers) {
        if (key.first > _time + 1e-9) break;
        if (t.minFrame <= Time::frameCount) due.push_back(key);
    }
    for (auto& key : due) {
        auto it = _timers.find(key);
        if (it == _timers.end()) continue;  // cancelled by an earlier one
        Timer t = std::move(it->second);
        _timers.erase(it);
        if (t.kind == Timer::Kind::Invoke) ForgetTimerKey(t.owner.get(), key);
        switch (t.kind) {
            case Timer::Kind::Destroy:
                if (Object* o = t.target.get()) MarkDestroy(o);
                break;
            case Timer::Kind::Invoke: {
                Component* c = t.owner.get();
                if (!c) break;  // its component is gone: dropped
                // Queued again before the method runs, so the method can cancel its own
                // repetition. The next due time counts from the planned one: at a rate of 0.5, a
                // call due at 1.0 but run at 1.02 is next due at 1.5. A repetition runs at most
                // once per frame, even when the rate is shorter than the frame.
                if (t.rate >= 0.0f) {
                    Timer again = t;
                    again.minFrame = Time::frameCount + 1;
                    AddTimer({key.first + std::max(t.rate, 1e-4f), _nextSeq++}, std::move(again));
                }
                // Asked for by the game itself, so it runs on inactive objects too (a component can switch
                // its own object back on); only a destroyed component drops it.
                Registry::Call(c, t.method);
                break;
            }
            case Timer::Kind::Resume: {
                auto r = _routines.find(t.routine);
                if (r == _routines.end()) break;
                // Lowered before resuming, because the body may wait again and raise it with a new
                // key.
                r->second.waiting = false;
                Component* c = r->second.owner.get();
                if (!c || !c->_gameObject->_activeInHierarchy) {
                    StopRoutine(t.routine);
                    break;
                }
                Coroutine::Handle h = r->second.handle;
                h.resume();
                auto again = _routines.find(t.routine);
                if (again != _routines.end() && again->second.handle.done()) EndRoutine(again);
                break;
            }
        }
    }
}

// ---- destruction ----

void World::MarkDestroy(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->_destroyed) return;
        go->_destroyed = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->_destroyed) return;
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroy: the Transform of '" + c->_gameObject->name + "' cannot be destroyed on its own");
            return;
        }
        c->_destroyed = true;
    } else {
        return;  // assets belong to the content store
    }
    _pendingDestroy.emplace_back(o);
}

void World::ProcessDestroys() {
    // Held by reference: what a batch destroys may have been asked for again, or go with a subtree.
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out because OnDisable and OnDestroy may ask for more destructions. Those go into
        // the emptied list and are handled by the next turn of the outer loop.
        batch.swap(_pendingDestroy);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;  // went with an earlier one's subtree
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
}

void World::DestroyNow(Component* c) {
    Ref<Component> ref(c);
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        c->OnDisable();
    }
    // OnDestroy is paired with Awake, so a component that never woke gets none. The reference is
    // tested around it because either callback may already have destroyed the component.
    if (c->_awoken && ref) c->OnDestroy();
    if (!ref) return;
    StopRoutines(c);
    CancelInvokes(c, nullptr);
    Unlist(c);
    auto& list = c->_gameObject->_components;
    // The object owns its components through unique_ptr, so this deletes c. The steps above use
    // the component and must come first.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::DestroyNow(GameObject* go) {
    // Objects outside the live world are erased without any callbacks.
    if (!go->isLive()) {
        go->store().Erase(go);
        return;
    }
    // Marks the whole subtree, so a callback asking to destroy one of these objects again is
    // ignored.
    for (GameObject* n : Subtree(go)) n->_destroyed = true;
    std::vector<Ref<Component>> comps = SubtreeComponents(go);
    // All OnDisable calls in the subtree come before the first OnDestroy.
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->_onEnableCalled) {
            c->_onEnableCalled = false;
            c->OnDisable();
        }
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->_awoken) c->OnDestroy();
    Ref<GameObject> alive(go);
    if (!alive) return;
    // Callbacks may have added children to the dying tree; take them along.
    for (GameObject* n : Subtree(go))
        for (auto& c : n->components()) {
            // The frame lists and routines hold raw pointers to the component, so they must let go
            // before Erase below.
            Component* p = c.get();
            StopRoutines(p);
            CancelInvokes(p, nullptr);
            Unlist(p);
        }
    _live.Erase(go);
}

// ---- scenes and reset ----

bool World::LoadPendingScene() {
    std::string name = SceneManager::TakePendingLoad();
    ForEachSubsystem([](Subsystem* s) { s->SceneUnloading(); });
    std::vector<Ref<GameObject>> roots;
    for (auto& go : _live.objects())
        if (go && !go->transform()->parent() && !go->_dontDestroyOnLoad) roots.emplace_back(go.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyNow(go);
    // Finishes the destructions requested by the old scene's callbacks before the new scene loads.
    ProcessDestroys();
    _live.Compact(true);
    _levelTime = 0.0;
    Time::timeSinceLevelLoad = 0.0f;
    bool loaded = SceneManager::Load(name);
    // Runs even when loading failed; only the return value tells the two apart.
    ForEachSubsystem([](Subsystem* s) { s->SceneLoaded(); });
    return loaded;
}

void World::Reset() {
    // OnDestroy may create new objects, so the sweep repeats, but at most four times in case they
    // keep coming. Whatever is left then goes with Clear.
    for (int pass = 0; pass < 4 && !_live.objects().empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (auto& go : _live.objects())
            if (go && !go->transform()->parent()) roots.emplace_back(go.get());
        for (auto& r : roots)
            if (GameObject* go = r.get()) DestroyNow(go);
        ProcessDestroys();
        _live.Compact(true);
    }
    _live.Clear();
    // A coroutine handle does not free its frame by itself, so clearing the map alone would leak
    // it. The routine counter is not reset, which keeps ids from before the reset from matching
    // new routines.
    for (auto& [id, r] : _routines) r.handle.destroy();
    _routines.clear();
    _timers.clear();
    _components.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _componentCount = _updaterCount = _lateCount = _guiCount = 0;
    _created.clear();
    _pendingStart.clear();
    _pendingDestroy.clear();
    _time = _unscaledTime = _levelTime = _fixedAccumulator = 0.0;
    Time::deltaTime = Time::unscaledDeltaTime = Time::time = Time::unscaledTime = 0.0f;
    Time::timeSinceLevelLoad = Time::realtimeSinceStartup = 0.0f;
    Time::timeScale = 1.0f;
    Time::frameCount = 0;
    SceneManager::ResetState();
}

}  // namespace engine
