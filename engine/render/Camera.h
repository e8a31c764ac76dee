#pragma once
// Camera: a view of the world from its object, looking along the object's forward (+z), +y up.
//
// Spaces (left-handed throughout, like the world):
//   camera space: the object's local space without scale: +x right, +y up, +z forward (the view
//     direction); worldToCameraMatrix() maps world points into it.
//   clip space: projectionMatrix() maps camera space to clip coordinates whose x/w, y/w lie in −1..1
//     across the view and z/w in −1..1 from the near to the far plane (OpenGL's depth range).
//   viewport: (0, 0) bottom-left to (1, 1) top-right of the view; z is the distance along the view
//     direction (camera-space z) in world units.
//   screen: pixels, (0, 0) bottom-left to (pixelWidth, pixelHeight) top-right, z as in the viewport.
// A point straight ahead lands at the centre of the screen; points to the camera's right have larger x,
// points above it larger y. The camera fills the whole screen (Screen::width × Screen::height).
//
// Camera::main() is the first enabled camera, on an active object tagged "MainCamera", in the order the
// cameras were enabled; allCameras() lists every enabled camera on an active object.
// Content fields: "clearFlags", "backgroundColor", "fieldOfView", "nearClipPlane", "farClipPlane",
// "orthographic", "orthographicSize", "depth", "cullingMask".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0.0f;             // cameras draw in ascending depth
    int cullingMask = -1;           // layers drawn

    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through the point (z ignored), pointing away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Camera>& c);

private:
    Vector3 ScreenToViewport(const Vector3& s) const;
    Vector3 ViewportToScreen(const Vector3& v) const;
};

}  // namespace engine
