/*
 * Sorts a cover's points into a low-x and a high-x side, then hands them out to units one at a
 * time. A timed call by name runs AssignCoverPoints, which sizes the taken flags to the final
 * lists and then registers the cover. GetCoverPoint relies on those flags: until they exist both
 * sides count as used up, and a unit gets a random spot beside the cover.
 */
#include "units/character/CrouchCover.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"

namespace kestrune {

using engine::Random;
using engine::Vector3;

void CrouchCover::Start() { Invoke("AssignCoverPoints", kAssignDelay); }

void CrouchCover::AssignCoverPoints() {
    if (_assignLRPointsAtStart) {
        const float x = transform()->position().x;
        std::vector<engine::Ref<engine::Transform>> low, high;
        for (const auto& point : CoverPointsToAssign) {
            // A missing or exactly level point goes to the low side: with the cover at x 10,
            // points at 12, 10 and 8 give high {12} and low {10, 8}.
            if (point && point->position().x > x)
                high.push_back(point);
            else
                low.push_back(point);
        }
        CoverPointsL = std::move(low);
        CoverPointsR = std::move(high);
    }
    // Sized only after the sort, so that flag i belongs to point i of the list finally in use.
    CoverPointsTakenL.assign(CoverPointsL.size(), false);
    CoverPointsTakenR.assign(CoverPointsR.size(), false);

    auto missing = [](const std::vector<engine::Ref<engine::Transform>>& points) {
        for (const auto& p : points)
            if (!p) return true;
        return false;
    };
    if (CoverPointsL.empty() || CoverPointsR.empty())
        engine::Debug::LogError("CrouchCover: '" + gameObject()->name + "' has a side without cover points (" +
                                std::to_string(CoverPointsL.size()) + " low-x, " + std::to_string(CoverPointsR.size()) +
                                " high-x); units are sent beside the cover instead");
    if (missing(CoverPointsL) || missing(CoverPointsR))
        engine::Debug::LogError("CrouchCover: '" + gameObject()->name +
                                "' has a missing cover point; it stands for the cover's position");

    GameModel::CrouchCovers.emplace_back(this);
}

bool CrouchCover::CoverPointsAvailable() const {
    // An empty side has nothing to hand out: it counts as used up.
    if (CoverPointsTakenL.empty() || CoverPointsTakenR.empty()) return false;
    // TakePoint fills the flags from the front, so the last flag alone tells whether a side is
    // used up. With flags {true, true, false} one point is left.
    return !CoverPointsTakenL.back() && !CoverPointsTakenR.back();
}

Vector3 CrouchCover::PointPosition(const engine::Ref<engine::Transform>& point) const {
    return point ? point->position() : transform()->position();
}

bool CrouchCover::TakePoint(std::vector<engine::Ref<engine::Transform>>& points, std::vector<bool>& taken,
                            Vector3& result) {
    // The shorter length bounds the loop, because the public lists can change after the flags were
    // sized.
    const std::size_t n = points.size() < taken.size() ? points.size() : taken.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        result = PointPosition(points[i]);
        return true;
    }
    return false;
}

Vector3 CrouchCover::GetCoverPoint(const engine::Transform* unit, const engine::Transform*) {
    const Vector3 cover = transform()->position();
    Vector3 result = CoverPointsL.empty() ? cover : PointPosition(CoverPointsL.front());
    // Without a unit the x counts as level with the cover, so no point gets taken.
    const float unitX = unit ? unit->position().x : cover.x;

    if (!CoverPointsAvailable()) {
        // With the cover at x 10 and a unit at x 4, the spot lies between x 7 and 8, on the unit's
        // side.
        const float v = 2.0f + Random::value();
        const float w = Random::value();
        return {cover.x > unitX ? cover.x - v : cover.x + v, cover.y, cover.z + 2.0f + 2.0f * w};
    }
    // The side facing away from the unit.
    if (cover.x < unitX)
        TakePoint(CoverPointsL, CoverPointsTakenL, result);
    else if (cover.x > unitX)
        TakePoint(CoverPointsR, CoverPointsTakenR, result);
    return result;
}

void CrouchCover::Reflect(engine::ClassBuilder<CrouchCover>& c) {
    c.Field("CoverPointsToAssign", &CrouchCover::CoverPointsToAssign)
        .Field("CoverPointsL", &CrouchCover::CoverPointsL)
        .Field("CoverPointsR", &CrouchCover::CoverPointsR)
        .Field("_assignLRPointsAtStart", &CrouchCover::_assignLRPointsAtStart);
    c.Method("AssignCoverPoints", &CrouchCover::AssignCoverPoints);
}

}  // namespace kestrune
