/*
 * Converts points and rays between world, viewport and screen space, and registers cameras with
 * RenderSystem as they are enabled and disabled. The matrices are rebuilt on every call from the
 * transform, the public fields and the screen size, so a changed field takes effect at once, but
 * converting many points repeats the matrix inversions. The screen functions only rescale x and y
 * and leave the projection work to the viewport ones.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Scans the registered cameras on each call and gives null when none qualifies, so callers must
// check the result.
Camera* Camera::main() {
    for (Camera* c : RenderSystem::Get().cameras())
        if (c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderSystem::Get().cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// At least 1, so a zero-sized screen can't cause a division by zero in aspect() or
// ScreenToViewport().
int Camera::pixelWidth() const { return std::max(Screen::width, 1); }
int Camera::pixelHeight() const { return std::max(Screen::height, 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Rotates first, then translates. The object's scale is left out so that camera-space distances
// stay in world units.
glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return glm::translate(glm::mat4(1.0f), glm::vec3(t->position())) * glm::mat4_cast(glm::quat(t->rotation()));
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Measured from the clamped near plane, so the depth range can't collapse: near 0 and far 0
    // become 0.0001 and 0.0011.
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    float fov = Mathf::Clamp(fieldOfView, 1e-2f, 179.0f) * Mathf::Deg2Rad;
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(glm::vec3(world), 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point behind a perspective camera has w < 0 and comes out mirrored, as on the screen's far side.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps −1..1 to 0..1, so a point straight ahead (x/w = 0) lands at 0.5. Depth comes from
    // camera space, which ViewportToWorldPoint() needs to reverse this.
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Back-project the viewport point onto the near plane, then slide it along the view to depth z.
    glm::vec4 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, -1.0f, 1.0f);
    glm::vec4 onNear = glm::inverse(projectionMatrix()) * ndc;
    glm::vec3 p = glm::vec3(onNear) / onNear.w;
    // Orthographic view lines are parallel, so only z changes. Perspective ones meet at the
    // camera, so the whole point is scaled: from near 0.3 to depth 3, by 10. Depth 0 gives the
    // camera's own position.
    if (orthographic)
        p.z = viewport.z;
    else
        p *= viewport.z / p.z;
    return Vector3(glm::vec3(cameraToWorldMatrix() * glm::vec4(p, 1.0f)));
}

Vector3 Camera::ScreenToViewport(const Vector3& s) const {
    return Vector3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z);
}

Vector3 Camera::ViewportToScreen(const Vector3& v) const {
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreen(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Must match the near clamp in projectionMatrix(), or the ray would not start on the near
    // plane.
    float n = std::max(nearClipPlane, 1e-4f);
    Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, n));
    Vector3 direction = orthographic ? transform()->forward() : onNear - transform()->position();
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewport(screen)); }

void Camera::OnEnable() { RenderSystem::Get().Add(this); }
void Camera::OnDisable() { RenderSystem::Get().Remove(this); }

// Content refers to fields by these strings, so renaming one breaks content that uses it.
void Camera::Reflect(ClassBuilder<Camera>& c) {
    c.Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
