#pragma once
// EventSystem: the UI's frame service (a Subsystem, created on first use).
//
// BeginFrame (after engine/input has applied the frame's events): refreshes every selectable's visuals,
// then for each pointer — the mouse's left button (id -1), each touch (its finger id), and clicks
// played by scripted input (id -2) — hit-tests the UI at its position and sends the pointer events of
// PointerHandler.h. A mouse press and release in the same frame give Down, Up and Click in that frame.
// Hit testing: graphics with raycastTarget whose screen rectangle contains the point, top-most first
// (canvas order, then hierarchy order: later siblings on top). Not hit: inactive objects, disabled
// graphics, graphics outside root canvases, graphics below a CanvasGroup with blocksRaycasts false.
// The top-most hit blocks everything below it; an open Dropdown list lies above all canvases.
//
// Draw: runs the immediate-mode GUI pass — OnGUI of every enabled component on every active live
// object, in the world's object order (GUI.h). This walks all live objects and their components once
// per frame: linear in the scene's size, cheap next to drawing, and it runs headless too so scripted
// clicks on OnGUI buttons work.
//
// Scripted clicks: ScriptedInput's click handler is this system's Click(name).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;
class Graphic;

class EventSystem : public Subsystem {
public:
    static EventSystem* current();

    // Whether the pointer (default: the mouse) is over a UI object that takes pointers: its current
    // position is hit-tested now. A finger id that is not down reads false.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouse) const;
    // Every graphic hit at a screen point (pixels, bottom-left), top-most first (only the first is
    // ever sent events).
    std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = go; }

    // Clicks the active UI object named `name` (a name or a path "Canvas/Panel/Play"; among several,
    // the first with a pointer handler) — or else the OnGUI button with that text drawn in the last
    // GUI pass — by a press and release at the centre of its screen rectangle at the start of the next
    // frame, through the same hit test as real pointers, so blocking and interactability apply (a click
    // whose object is destroyed before then is dropped).
    // Returns false when there is no such active object or button.
    bool Click(std::string_view name);

    void BeginFrame() override;
    void Draw() override;

private:
    EventSystem();
    struct Pointer {
        int id = 0;
        bool active = false;
        Vector2 position;
        Vector2 lastPosition;
        Vector2 pressPosition;
        Ref<GameObject> enter;
        Ref<GameObject> press;
        bool pressedInList = false;  // the press went to an open drop-down list
        int listItem = -1;
    };
    Pointer& PointerFor(int id);
    // A cancelled release sends Up but no Click.
    void Process(Pointer& p, const Vector2& position, bool down, bool up, bool hoverWhenUp, bool cancel);
    void SetEnter(Pointer& p, GameObject* handler, PointerEventData& e);
    bool PointerPosition(int id, Vector2& out) const;

    std::vector<Pointer> _pointers;
    struct PendingClick {
        Vector2 position;
        Ref<GameObject> target;  // dropped when it is gone before the click plays
        bool onObject = false;
    };
    std::vector<PendingClick> _pendingClicks;
    // This frame's pointers for the GUI pass (bottom-left pixels).
    std::vector<Vector2> _framePositions, _frameHeld, _frameReleases;
    Ref<GameObject> _selected;
};

}  // namespace engine
