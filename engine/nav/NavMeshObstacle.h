#pragma once
// NavMeshObstacle: a volume that agents must keep out of. With `carving` set, the volume is cut out of
// the navigation mesh (grown by the agent radius), so paths go round it; the tiles under it are rebuilt
// when it appears, vanishes (disabled or destroyed), moves farther than `moveThreshold` from where it
// was last carved, turns or changes size. Without carving it leaves the mesh alone (agents do not see it).
//
// Shape: Box (`center`, `size`, in the object's space: scaled by lossyScale, turned with the object) or
// Capsule (`center`, `radius`, `height`; carved as an upright cylinder, radius scaled by the larger of the
// x and z scales, height by y).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
public:
    bool carving = false;
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center;
    Vector3 size = Vector3::one;
    float radius = 0.5f;
    float height = 2.0f;
    float moveThreshold = 0.1f;

    ~NavMeshObstacle() override;

    // The world volume as the transform is now.
    NavMeshCarve WorldCarve() const;
    // The world centre of the volume.
    Vector3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<NavMeshObstacle>& c);

private:
    bool _registered = false;
};

}  // namespace engine
