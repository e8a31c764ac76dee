#pragma once
// CrouchCover: a cover object of the scenery that ranged units run to and camp behind.
//
// 0.1 s after its start the cover sorts its points (when `_assignLRPointsAtStart`: points with a world x
// greater than the cover's go to the high-x side CoverPointsR, the others to CoverPointsL, in content
// order), clears the taken flags of both sides and joins GameModel::CrouchCovers (never leaving it: the
// model makes a new list per battle).
//
// GetCoverPoint hands out points one per unit, in array order, from the side facing away from the unit
// (a unit at a higher x than the cover gets a low-x point and the other way round); a taken point stays
// taken for the battle. Once either side is used up every unit gets a random spot beside the cover on
// its own side: 2 to 3 from the cover's x and 2 to 4 beyond it in z. A unit exactly level with the cover
// in x takes nothing and is sent to the first low-x point.
//
// Content that breaks the one-point-per-side rule (an empty side, a missing point) is logged once when
// the points are assigned; an empty side counts as used up, and a missing point reads as the cover's own
// position.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Transform;
}

namespace kestrune {

class CrouchCover : public engine::Component {
public:
    static constexpr float kAssignDelay = 0.1f;

    std::vector<engine::Ref<engine::Transform>> CoverPointsToAssign;  // content
    std::vector<engine::Ref<engine::Transform>> CoverPointsL;         // content or built
    std::vector<engine::Ref<engine::Transform>> CoverPointsR;         // content or built
    std::vector<bool> CoverPointsTakenL;
    std::vector<bool> CoverPointsTakenR;

    void Start() override;

    // The point the unit is to run to (marks it taken). `target` is not used.
    engine::Vector3 GetCoverPoint(const engine::Transform* unit, const engine::Transform* target);
    // True while neither side is used up.
    bool CoverPointsAvailable() const;
    // The target of the timed invocation made at start.
    void AssignCoverPoints();

    static void Reflect(engine::ClassBuilder<CrouchCover>& c);

private:
    engine::Vector3 PointPosition(const engine::Ref<engine::Transform>& point) const;
    // Takes the first free point of a side; false when the side is used up.
    bool TakePoint(std::vector<engine::Ref<engine::Transform>>& points, std::vector<bool>& taken,
                   engine::Vector3& result);

    bool _assignLRPointsAtStart = false;  // content
};

}  // namespace kestrune
