/*
 * Turns horizontal swipes into panning with a glide after release. Update checks the markers and
 * picks the touch or mouse path; either one reads the pointer, updates `swiping`, `speed` and
 * `avgSpeed`, applies the limits and ends in MoveRef. The limits are tested on this object's world
 * x, while the movement goes to `refObject`.
 */
#include "view/camera/Inertia.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune {

using engine::Input;
using engine::Vector3;

namespace {

// The platform's pointer: the first touch while a finger is down, else the mouse.
struct Pointer {
    // In pixels, as InsideSwipeArea divides it by the screen size.
    engine::Vector2 position;
    bool down = false;  // the primary button (or the first finger) went down this frame
    bool up = false;    // ... was released this frame
    bool held = false;
};

Pointer ReadPointer() {
    Pointer p;
    if (Input::touchCount() > 0) {
        const engine::Touch t = Input::GetTouch(0);
        p.position = t.position;
        p.down = t.phase == engine::TouchPhase::Began;
        p.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        // A finger counts as held from its first frame until the one in which it ends or is
        // cancelled.
        p.held = !p.up;
    } else {
        const Vector3 m = Input::mousePosition();
        p.position = engine::Vector2(m.x, m.y);
    }
    // Mouse button 0 is merged in even while a touch is present, so either can set a flag.
    p.down = p.down || Input::GetMouseButtonDown(0);
    p.up = p.up || Input::GetMouseButtonUp(0);
    p.held = p.held || Input::GetMouseButton(0);
    return p;
}

bool InsideSwipeArea(const engine::Vector2& p) {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    // Protects the divisions below; a screen without size has no swipe area.
    if (!(w > 0.0f) || !(h > 0.0f)) return false;
    return p.x / w > Inertia::kAreaMinX && p.y / h < Inertia::kAreaMaxY;
}

}  // namespace

void Inertia::Reflect(engine::ClassBuilder<Inertia>& c) {
    c.Field("lerpSpeed", &Inertia::lerpSpeed)
        .Field("refObject", &Inertia::refObject)
        .Field("_minXPos", &Inertia::_minXPos)
        .Field("_maxXPos", &Inertia::_maxXPos);
}

bool Inertia::CameraNearEnemyCastle() const {
    // Without the marker there is no castle to be near, so the answer is no.
    if (!_maxXPos) return false;
    return transform()->position().x > _maxXPos->position().x - kNearEnemyCastle;
}

bool Inertia::CameraNearPlayerCastle() const {
    if (!_minXPos) return false;
    return transform()->position().x < _minXPos->position().x + kNearPlayerCastle;
}

void Inertia::Awake() {
    swiping = false;
    // The component that woke last is the one reachable through `Instance`.
    Instance = this;
}

void Inertia::Start() { swiping = false; }

void Inertia::OnDestroy() {
    // Cleared only by its current holder, so destroying an older component leaves a newer one
    // registered.
    if (Instance.get() == this) Instance = nullptr;
}

void Inertia::Update() {
    if (!_minXPos || !_maxXPos) {
        // The error is logged once, but the markers are tested each frame, so swiping starts as
        // soon as both are set.
        if (!_warnedMarkers)
            engine::Debug::LogError("Inertia: the pan markers _minXPos and _maxXPos are not set; no swiping");
        _warnedMarkers = true;
        return;
    }
    const float dt = engine::Time::deltaTime;
    const float minX = _minXPos->position().x;
    const float maxX = _maxXPos->position().x;
    // A platform that has never delivered a touch is driven like the engine's editor, by mouse drags.
    if (Input::touchSupported)
        UpdateTouch(dt, minX, maxX);
    else
        UpdateMouse(dt, minX, maxX);
}

void Inertia::UpdateMouse(float dt, float minX, float maxX) {
    const Pointer p = ReadPointer();
    const bool inside = InsideSwipeArea(p.position);
    // Runs before the press test, so a press inside the area in this same frame can still begin a
    // swipe.
    if (p.up || !inside) swiping = false;
    if (inside && p.down) swiping = true;
    if (p.held && swiping) {
        speed = Vector3(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), 0.0f);
        avgSpeed = Vector3::Lerp(avgSpeed, speed, kMouseEase * dt);
    } else {
        if (!p.held && swiping) {
            speed = avgSpeed;
            swiping = false;
        }
        // Glide: with `lerpSpeed` 5 and dt 0.02 a tenth is lost per frame, so 10 becomes 9.
        speed = Vector3::Lerp(speed, Vector3::zero, dt * lerpSpeed);
    }
    const float ownX = transform()->position().x;
    // Positive speed moves toward smaller x. Past a marker the outward part is dropped, while a
    // drag back inside still works.
    if (ownX < minX && speed.x > 0.0f) speed.x = 0.0f;
    if (ownX > maxX && speed.x < 0.0f) speed.x = 0.0f;
    MoveRef(-speed.x);
}

void Inertia::UpdateTouch(float dt, float minX, float maxX) {
    const Pointer p = ReadPointer();
    const bool inside = InsideSwipeArea(p.position);
    if (inside && p.down) swiping = true;
    engine::Transform* own = transform();
    if (Input::touchCount() == 1 && swiping && inside) {
        lastTouch = Input::GetTouch(0);
        speed = Vector3(lastTouch.deltaPosition.x, lastTouch.deltaPosition.y, 0.0f);
        const float ownX = own->position().x;
        // Near a marker the average restarts each frame, which keeps the glide after release
        // short: at dt 0.02 a finger speed of 50 leaves an average of 1.
        if (ownX < minX + kEdgeSlowdown || ownX > maxX - kEdgeSlowdown) avgSpeed = Vector3::zero;
        avgSpeed = Vector3::Lerp(avgSpeed, speed, dt);
    } else {
        // On release, or on leaving the area, the glide starts from the averaged speed instead of
        // the last frame's. A second finger inside the area does not end the swipe; the speed just
        // decays meanwhile.
        if ((Input::touchCount() == 0 || !inside) && swiping) {
            speed = avgSpeed;
            swiping = false;
        }
        // `lerpSpeed` plays no part on the touch path: at dt 0.02 the speed loses 2 percent per
        // frame.
        speed = Vector3::Lerp(speed, Vector3::zero, dt);
    }
    const float ownX = own->position().x;
    auto snapTo = [&](float x) {
        speed.x = 0.0f;
        avgSpeed = Vector3::zero;
        Vector3 pos = own->position();
        pos.x = x;
        own->SetPosition(pos);
    };
    // After a snap the speed is 0 and x equals the marker, so the strict test below skips MoveRef
    // for this frame.
    if (ownX < minX && speed.x > 0.0f)
        snapTo(minX);
    else if (ownX > maxX && speed.x < 0.0f)
        snapTo(maxX);
    // A move that would reach or pass a marker is skipped whole rather than shortened.
    const float next = own->position().x - kTouchMoveFactor * speed.x;
    if (minX < next && next < maxX) MoveRef(-kTouchMoveFactor * speed.x);
}

void Inertia::MoveRef(float dx) {
    // An unset or destroyed `refObject` makes the move a no-op.
    if (engine::Transform* ref = refObject.get()) ref->Translate(Vector3(dx, 0.0f, 0.0f));
}

}  // namespace kestrune
