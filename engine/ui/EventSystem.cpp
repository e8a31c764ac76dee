/*
 * Turns mouse, touch and scripted input into pointer events for UI objects, then runs the OnGUI
 * pass with the same frame's positions. BeginFrame feeds each pointer through Process, which
 * hit-tests once, finds the nearest handler at or above the top hit, and sends hover, press, drag
 * and release events in that order. Per-pointer state remembers who was entered and pressed
 * between frames. BeginFrame also fills the frame lists that Draw converts for GUI, so it has to
 * run before Draw. Click only queues a position, which the next BeginFrame plays.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIGraphics.h"

namespace engine {
namespace {

bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// The first object from `go` upwards with an enabled pointer handler.
GameObject* Bubble(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Collects the handlers as Refs before calling any, because a callback may add, remove or disable
// components on the same object. Each one is looked up and checked again just before its turn.
template <class F>
void Send(GameObject* go, F&& f) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<PointerHandler*>(c.get())) targets.emplace_back(c.get());
    for (Ref<Component>& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<PointerHandler*>(c));
}

// The open drop-down whose list is on top (the last one opened among those enabled).
Dropdown* OpenDropdown() {
    Dropdown* open = nullptr;
    for (Selectable* s : Selectable::allSelectables())
        if (auto* d = dynamic_cast<Dropdown*>(s); d && d->isExpanded() && d->isActiveAndEnabled()) open = d;
    return open;
}

// Flips y between the bottom-left and top-left origins: at height 720, y 700 becomes 20. The flip
// is its own inverse, so Click uses it to turn GUI rectangles back into screen points.
Vector2 TopLeft(const Vector2& p) { return {p.x, static_cast<float>(Screen::height) - p.y}; }

}  // namespace

EventSystem* EventSystem::current() {
    static EventSystem system;
    return &system;
}

// Registering with the world is what gets BeginFrame and Draw called. The first call of current()
// runs this, so scripted clicks have no handler before then.
EventSystem::EventSystem() {
    World::Get().AddSubsystem(this, SubsystemOrder::EventSystem);
    ScriptedInput::SetClickHandler([](const std::string& name) { return EventSystem::current()->Click(name); });
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& p) const {
    std::vector<Graphic*> out;
    // The graphics come in draw order, so walking them backwards puts the top-most first.
    const auto drawn = ui::detail::CollectGraphicsAt(p);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) out.push_back(it->graphic);
    return out;
}

bool EventSystem::PointerPosition(int id, Vector2& out) const {
    if (id == PointerEventData::kMouse) {
        const Vector3 m = Input::mousePosition();
        out = {m.x, m.y};
        return true;
    }
    // The scripted pointer has no device behind it, so its position is the one stored by its last
    // Process call.
    if (id == PointerEventData::kScripted) {
        for (const Pointer& p : _pointers)
            if (p.id == id) {
                out = p.position;
                return true;
            }
        return false;
    }
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Touch t = Input::GetTouch(i); t.fingerId == id) {
            out = t.position;
            return true;
        }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 p;
    if (!PointerPosition(pointerId, p)) return false;
    // The items of an open list are not graphics, so RaycastAll would miss them.
    if (Dropdown* d = OpenDropdown(); d && d->ItemAt(p) >= 0) return true;
    return !RaycastAll(p).empty();
}

// The returned reference holds until the next new id is added, since push_back may move the
// vector.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return p;
    _pointers.push_back({});
    _pointers.back().id = id;
    return _pointers.back();
}

// Sends Exit to the old object before Enter to the new one, and nothing when the handler is
// unchanged. During Exit, e.pointerEnter still names the object being left.
void EventSystem::SetEnter(Pointer& p, GameObject* handler, PointerEventData& e) {
    if (p.enter.get() == handler) return;
    if (GameObject* old = p.enter.get()) Send(old, [&](PointerHandler& h) { h.OnPointerExit(e); });
    p.enter = handler;
    e.pointerEnter = handler;
    if (handler) Send(handler, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

// down and up are tested separately, so a call with both set runs a whole click. hoverWhenUp is
// true for the mouse, which keeps hovering with no button held, and false for fingers and scripted
// clicks.
void EventSystem::Process(Pointer& p, const Vector2& position, bool down, bool up, bool hoverWhenUp, bool cancel) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = position;
    // A pointer's first call reports no movement, so a new touch does not appear to jump from an
    // old position.
    e.delta = p.active ? position - p.lastPosition : Vector2{0.0f, 0.0f};
    p.lastPosition = p.position = position;
    p.active = true;

    const std::vector<Graphic*> hits = RaycastAll(position);
    GameObject* hitGo = hits.empty() ? nullptr : hits.front()->gameObject();
    GameObject* handler = Bubble(hitGo);
    e.hovered = hitGo;
    e.pointerEnter = p.enter;
    e.pointerPress = p.press;
    e.pressPosition = p.pressPosition;

    if (hoverWhenUp || down || p.press) SetEnter(p, handler, e);

    if (down) {
        // An open list takes the whole press: no Down is sent to what lies beneath, and the item
        // hit, or -1 outside the list, is kept for the release.
        if (Dropdown* open = OpenDropdown()) {
            p.pressedInList = true;
            p.listItem = open->ItemAt(position);
        } else {
            p.pressPosition = e.pressPosition = position;
            GameObject* selectable = nullptr;
            // Looks for a Selectable on the hit object or its ancestors. Pressing anything outside
            // the selected one clears the selection; a press does not set a new one here.
            for (Transform* t = hitGo ? hitGo->transform() : nullptr; t && !selectable; t = t->parent())
                if (t->gameObject()->GetComponent<Selectable>()) selectable = t->gameObject();
            if (selectable != _selected.get()) _selected.reset();
            p.press = handler;
            e.pointerPress = handler;
            Send(handler, [&](PointerHandler& h) { h.OnPointerDown(e); });
        }
    } else if (!up && p.press) {
        // The object that took the press gets OnDrag on every held frame after the press, wherever
        // the pointer is and even if it has not moved.
        Send(p.press.get(), [&](PointerHandler& h) { h.OnDrag(e); });
    }

    if (up) {
        if (p.pressedInList) {
            if (Dropdown* open = OpenDropdown()) {
                const int item = open->ItemAt(position);
                // Press and release must land on the same item. Pressing item 2 and letting go on
                // item 3, or outside, closes the list without a choice.
                if (item >= 0 && item == p.listItem) open->SetValue(item);
                open->Hide();
            }
            p.pressedInList = false;
            p.listItem = -1;
        } else if (GameObject* pressed = p.press.get()) {
            Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
            // Up goes to the pressed object wherever the release happens, but Click needs the
            // release to hit the same handler.
            if (handler == pressed && !cancel) Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        p.press.reset();
        // A lifted finger or finished scripted click hovers over nothing, so it leaves its object
        // and its next delta starts from zero.
        if (!hoverWhenUp) {
            SetEnter(p, nullptr, e);
            p.active = false;
        }
    }
}

void EventSystem::BeginFrame() {
    if (Time::frameCount <= 1) {  // the first frame after World::Reset: nothing is held or hovered
        _pointers.clear();
        _selected.reset();
    }
    const std::vector<Selectable*> selectables = Selectable::allSelectables();
    for (Selectable* s : selectables) s->Refresh();

    _frameReleases.clear();
    _framePositions.clear();
    _frameHeld.clear();

    const Vector3 m = Input::mousePosition();
    const Vector2 mouse{m.x, m.y};
    const bool mouseUp = Input::GetMouseButtonUp(0);
    Process(PointerFor(PointerEventData::kMouse), mouse, Input::GetMouseButtonDown(0), mouseUp, true, false);
    _framePositions.push_back(mouse);
    if (Input::GetMouseButton(0)) _frameHeld.push_back(mouse);
    if (mouseUp) _frameReleases.push_back(mouse);

    std::vector<int> fingers;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        fingers.push_back(t.fingerId);
        // A cancelled touch counts as a release for Process but is kept out of _frameReleases, so
        // it triggers neither OnPointerClick nor an OnGUI button.
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Pointer& p = PointerFor(t.fingerId);
        Process(p, t.position, t.phase == TouchPhase::Began, ended, false, t.phase == TouchPhase::Canceled);
        _framePositions.push_back(t.position);
        if (!ended) _frameHeld.push_back(t.position);
        if (t.phase == TouchPhase::Ended) _frameReleases.push_back(t.position);
    }
    // Fingers that vanished without an end (input cleared) let go of what they held.
    std::erase_if(_pointers, [&](const Pointer& p) {
        // Real fingers have ids from 0 up; the mouse (-1) and the scripted pointer (-2) keep their
        // state between frames. A finger that ended this frame is still in the list and goes next
        // frame.
        return p.id >= 0 && std::find(fingers.begin(), fingers.end(), p.id) == fingers.end();
    });

    // Taking the queue first means that a click queued by a handler during this loop waits for the
    // next frame.
    const std::vector<PendingClick> clicks = std::move(_pendingClicks);
    _pendingClicks.clear();
    for (const PendingClick& c : clicks) {
        if (c.onObject && !c.target) continue;
        // Press and release in one call send Down, Up and Click through the normal hit test, so an
        // object lying on top receives them instead of the target.
        Process(PointerFor(PointerEventData::kScripted), c.position, true, true, false, false);
        _frameReleases.push_back(c.position);
    }

    // A second refresh lets the selectables show what this frame's events changed.
    for (Selectable* s : Selectable::allSelectables()) s->Refresh();
}

void EventSystem::Draw() {
    GUI::PassInput input;
    for (const Vector2& p : _framePositions) input.positions.push_back(TopLeft(p));
    for (const Vector2& p : _frameHeld) input.held.push_back(TopLeft(p));
    for (const Vector2& p : _frameReleases) input.releases.push_back(TopLeft(p));
    GUI::BeginPass(std::move(input));
    // Index loops: OnGUI may create objects or components. Without a class that draws, no walk at all.
    const auto& objects = LiveObjects().slots();
    const bool anyDraws = World::Get().guiComponentCount() > 0;
    for (std::size_t i = 0; anyDraws && i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        if (!go || !go->activeInHierarchy() || go->isPendingDestroy()) continue;
        for (std::size_t j = 0; j < go->components().size(); ++j) {
            Component* c = go->components()[j].get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // Automatic layout starts afresh for each component, so an area left open by one OnGUI
            // does not shift the next.
            GUILayout::Reset();
            c->OnGUI();
        }
    }
    GUI::EndPass();
}

bool EventSystem::Click(std::string_view name) {
    GameObject* target = nullptr;
    if (name.find('/') != std::string_view::npos) {
        target = GameObject::Find(name);
        if (target && !target->GetComponent<RectTransform>()) target = nullptr;
    } else {
        GameObject* any = nullptr;
        for (auto& go : LiveObjects().objects()) {
            if (!go || go->name != name || !go->activeInHierarchy() || go->isPendingDestroy()) continue;
            if (!go->GetComponent<RectTransform>()) continue;
            if (HasHandler(go.get())) {
                target = go.get();
                break;
            }
            // Keeps the first match without a handler as a fallback. Its click can still bubble up
            // to a parent that has one, as with a label inside a button.
            if (!any) any = go.get();
        }
        if (!target) target = any;
    }
    if (target) {
        // The centre is taken now, so a target that moves before the next frame is clicked at its
        // old place.
        _pendingClicks.push_back({target->GetComponent<RectTransform>()->screenRect().center(), target, true});
        return true;
    }
    // With no matching object, an option of the open list can be clicked by its text. The position
    // goes through the list branch of Process, which chooses the item.
    if (Dropdown* open = OpenDropdown())
        for (std::size_t i = 0; i < open->options.size(); ++i)
            if (open->options[i] == name) {
                _pendingClicks.push_back(
                    {open->itemScreenRect(static_cast<int>(i)).center(), open->gameObject(), true});
                return true;
            }
    for (const GUIItem& item : GUI::items())
        if (item.kind == GUIItem::Kind::Button && item.text == name) {
            _pendingClicks.push_back({TopLeft(item.rect.center()), {}, false});
            return true;
        }
    return false;
}

}  // namespace engine
