/*
 * Registers an obstacle component with the navigation service while it is enabled and turns its
 * local shape into a world-space carve. The service reads the pose back through WorldCenter and
 * WorldCarve, so nothing is cached here except whether the obstacle is registered.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    // OnDisable clears the flag, so this removes only a registration still open, and only while
    // the service exists.
    if (_registered && NavSystemAlive()) NavSystem::Get().RemoveObstacle(this);
}

void NavMeshObstacle::OnEnable() {
    NavSystem::Get().AddObstacle(this);
    _registered = true;
}

void NavMeshObstacle::OnDisable() {
    if (_registered) NavSystem::Get().RemoveObstacle(this);
    _registered = false;
}

Vector3 NavMeshObstacle::WorldCenter() const { return transform()->TransformPoint(center); }

NavMeshCarve NavMeshObstacle::WorldCarve() const {
    const Vector3 scale = transform()->lossyScale();
    const Vector3 abs(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // NaN or infinite dimensions become 0 and negative ones lose their sign.
    const auto sane = [](float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; };
    if (shape == NavMeshObstacleShape::Capsule) {
        // Radius 0.5 under scale (2, 1, 3) gives 0.5 * 3 = 1.5.
        const float r = sane(radius) * std::max(abs.x, abs.z);
        return NavMeshCarve::Cylinder(WorldCenter(), r, sane(height) * abs.y);
    }
    Vector3 s(sane(size.x) * abs.x, sane(size.y) * abs.y, sane(size.z) * abs.z);
    return NavMeshCarve::Box(WorldCenter(), s, transform()->rotation());
}

void NavMeshObstacle::Reflect(ClassBuilder<NavMeshObstacle>& c) {
    c.Field("carving", &NavMeshObstacle::carving)
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("moveThreshold", &NavMeshObstacle::moveThreshold);
}

}  // namespace engine
