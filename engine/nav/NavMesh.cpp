/*
 * Answers one-off questions about the navigation mesh and forwards building and settings to
 * NavSystem, which owns the mesh, the query and the filter. The queries share a pattern: reset the
 * result, call CheckStale, refuse unusable numbers, snap the input to the mesh, then ask Detour.
 * Because the result is reset first, a failed call leaves a defined answer and nothing from an
 * earlier one. No state is kept here between calls.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Size of the polygon buffers and of the corner buffer. A path over more polygons than this comes
// back cut short, so CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 1024;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavMesh::Build() { return NavSystem::Get().BuildFromScene(); }

bool NavMesh::Build(NavMeshGeometry geometry) { return NavSystem::Get().BuildFromGeometry(std::move(geometry)); }

void NavMesh::Clear() { NavSystem::Get().Clear(); }

bool NavMesh::isBuilt() {
    NavSystem::Get().CheckStale();
    return NavSystem::Get().hasMesh();
}

void NavMesh::SetGroundTag(const std::string& tag) { NavSystem::Get().SetGroundTag(tag); }

const std::string& NavMesh::groundTag() { return NavSystem::Get().groundTag(); }

int NavMesh::pathRequestsPerFrame() { return NavSystem::Get().pathRequestsPerFrame; }

// A budget of 0 would let no queued destination through.
void NavMesh::SetPathRequestsPerFrame(int n) { NavSystem::Get().pathRequestsPerFrame = std::max(1, n); }

bool NavMesh::SamplePosition(const Vector3& pos, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    hit.position = pos;
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    // The negated comparison in the inner test is also true for NaN, which a plain maxDistance <=
    // 0 would miss.
    if (!Finite(pos) || !std::isfinite(maxDistance) || maxDistance <= 0.0f) {
        if (!(maxDistance > 0.0f) || !Finite(pos))
            Debug::LogError("NavMesh.SamplePosition: the position or distance is not a usable number");
        return false;
    }
    Vector3 nearest;
    // The search area is a box, so hit.distance can exceed maxDistance: with 0.1, a point 0.9
    // straight below is still inside the vertical half size of 1.
    const Vector3 extents(maxDistance, std::max(maxDistance, 1.0f), maxDistance);
    if (!sys.FindNearest(pos, extents, nearest)) return false;
    hit.position = nearest;
    hit.distance = Vector3::Distance(pos, nearest);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path = NavMeshPath{};
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    if (!Finite(source) || !Finite(target)) return false;
    Vector3 from, to;
    // A reference of 0 is Detour's "no polygon", hence the plain truth test below.
    std::uint32_t startRef = sys.FindNearest(source, NavSystem::kDestinationExtents, from);
    std::uint32_t endRef = sys.FindNearest(target, NavSystem::kDestinationExtents, to);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    dtStatus st =
        sys.query()->findPath(startRef, endRef, &from.x, &to.x, sys.filter(), polys.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // A partial path ends at the polygon nearest the goal: aim at the closest point on it.
    Vector3 end = to;
    // findPath also succeeds when the goal cannot be reached, so the last polygon is what tells a
    // complete path from a partial one.
    const bool partial = polys[npolys - 1] != endRef;
    if (partial) sys.query()->closestPointOnPoly(polys[npolys - 1], &to.x, &end.x, nullptr);
    std::vector<float> pts(kMaxPathPolys * 3);
    int n = 0;
    if (dtStatusFailed(sys.query()->findStraightPath(&from.x, &end.x, polys.data(), npolys, pts.data(), nullptr,
                                                     nullptr, &n, kMaxPathPolys)))
        return false;
    for (int i = 0; i < n; ++i) path.corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = source;
    NavSystem& sys = NavSystem::Get();
    sys.CheckStale();
    if (!Finite(source) || !Finite(target)) return false;
    Vector3 from;
    std::uint32_t startRef = sys.FindNearest(source, NavSystem::kPlacementExtents, from);
    if (!startRef) return false;
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    if (dtStatusFailed(sys.query()->raycast(startRef, &from.x, &target.x, sys.filter(), &t, normal, polys.data(),
                                            &npolys, kMaxPathPolys)))
        return false;
    const bool blocked = t <= 1.0f;  // Detour reports FLT_MAX when the ray reaches the target
    // Detour casts the ray on the ground plane, so this height is only interpolated: from height 0
    // to 4 with t = 0.25 it is 1, whatever the ground does there.
    Vector3 end = blocked ? Vector3::LerpUnclamped(from, target, t) : target;
    // Put the end point on the surface of the last polygon the ray crossed.
    if (npolys > 0) {
        // Where the polygon gives no height, the interpolated one stays.
        float h = end.y;
        if (dtStatusSucceed(sys.query()->getPolyHeight(polys[npolys - 1], &end.x, &h))) end.y = h;
    }
    hit.position = end;
    hit.normal = Vector3(normal[0], normal[1], normal[2]);
    // Measured from the snapped start, not from source.
    hit.distance = Vector3::Distance(from, end);
    hit.hit = blocked;
    return blocked;
}

}  // namespace engine
