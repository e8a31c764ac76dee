/*
 * Owns the navigation mesh, its query and the crowd, and keeps them in step with the scene, the
 * obstacles and the agents. A build replaces all three and places the registered agents again.
 * Each simulation step then runs in a fixed order: obstacles mark tiles dirty, some tiles are
 * rebuilt, agents prepare, queued path requests are served, the crowd moves and the agents follow
 * it. Entry points first drop a stale mesh, and every change to the polygons raises the generation
 * number by which a failed placement can be told from one worth trying again.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Jobs.h"
#include "engine/core/ParallelPose.h"
#include "engine/core/Time.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
// Size of the node pool that dtNavMeshQuery::init allocates; it bounds how many nodes one search
// can visit.
constexpr int kQueryNodes = 4096;
// Kept outside the singleton so that it can still be read after the singleton is destroyed.
bool gAlive = false;

// The walk starts at the parent, so the object's own tag does not count.
bool HasTaggedAncestor(const GameObject* go, const std::string& tag) {
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->CompareTag(tag)) return true;
    return false;
}
}  // namespace

bool NavSystemAlive() { return gAlive; }

void NavSystem::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavSystem::MeshDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavSystem::MeshDeleter::operator()(Crowd* c) const { delete c; }
void NavSystem::FilterDeleter::operator()(dtQueryFilter* f) const { delete f; }

NavSystem& NavSystem::Get() {
    static NavSystem system;
    return system;
}

// The builder takes the settings in the initialiser list, so _settings must stay declared before
// _builder in the class.
NavSystem::NavSystem() : _builder(_settings) {
    gAlive = true;
    World::Get().AddSubsystem(this, SubsystemOrder::Navigation);
}

NavSystem::~NavSystem() {
    gAlive = false;
    World::Get().RemoveSubsystem(this);
    // Components outliving the service must not reach back into it.
    for (NavMeshAgent* a : _agents) a->_crowdIndex = -1, a->_registered = false;
}

int NavSystem::tileCount() const {
    if (!_mesh) return 0;
    int n = 0;
    const dtNavMesh* m = _mesh.get();
    // getMaxTiles counts slots, not tiles: a slot without a header is empty.
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

// ---- building ----

bool NavSystem::BuildFromScene() {
    CheckStale();
    NavMeshGeometry geometry;
    std::vector<Ref<Object>> sources;
    if (_groundTag.empty()) {
        Debug::LogError("NavMesh: no ground tag is set (NavMesh::SetGroundTag); no navigation mesh");
        Clear();
        return false;
    }
    for (GameObject* go : GameObject::FindGameObjectsWithTag(_groundTag)) {
        // A tagged object below another tagged one is already covered by the child search of the
        // upper one; taking it again would add its triangles twice.
        if (go->isPendingDestroy() || HasTaggedAncestor(go, _groundTag)) continue;
        sources.emplace_back(go);
        for (Collider* c : go->GetComponentsInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger) continue;
            c->AppendTriangles(geometry.vertices, geometry.triangles);
        }
    }
    if (geometry.empty()) {
        Debug::LogErrorf("NavMesh: no collider under an object tagged '{}'; no navigation mesh", _groundTag);
        Clear();
        return false;
    }
    bool ok = BuildMesh(std::move(geometry));
    _fromScene = ok;
    // The sources are kept only for a mesh that was really built, since CheckStale uses them to
    // tell when the ground has gone.
    _sources = ok ? std::move(sources) : std::vector<Ref<Object>>{};
    return ok;
}

bool NavSystem::BuildFromGeometry(NavMeshGeometry geometry) {
    CheckStale();
    bool ok = BuildMesh(std::move(geometry));
    // With this flag off, CheckStale does not look at source objects, so a mesh from raw triangles
    // is not dropped for having none.
    _fromScene = false;
    _sources.clear();
    return ok;
}

// Tears down the old mesh before trying the new one, so a failure leaves no mesh rather than the
// previous one. The new mesh stays in a local until it is known to hold polygons.
bool NavSystem::BuildMesh(NavMeshGeometry geometry) {
    UnplaceAllAgents();
    // The crowd and the query hold pointers to the mesh, so they go before it.
    _crowd.reset();
    _query.reset();
    _mesh.reset();
    _dirtyTiles.clear();
    ++_meshGeneration;
    _lastFrame = Time::frameCount;
    // A fresh builder picks up settings changed since the last build. It keeps the geometry
    // afterwards, because RebuildDirtyTiles builds single tiles from it.
    _builder = NavMeshBuilder(_settings);
    if (!_builder.SetGeometry(std::move(geometry))) return false;

    dtNavMeshParams params;
    _builder.FillMeshParams(params);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Debug::LogError("NavMesh: could not set up the tile grid");
        return false;
    }
    // Obstacles that carve now are cut out of the first build.
    for (ObstacleRecord& r : _obstacles) {
        // Recording the pose together with the carve lets the next UpdateObstacles see no change,
        // so tiles just built are not marked dirty again.
        r.applied = r.obstacle->carving;
        if (r.applied) {
            r.carve = r.obstacle->WorldCarve();
            r.position = r.obstacle->WorldCenter();
            r.rotation = r.obstacle->transform()->rotation();
            r.size = r.obstacle->transform()->lossyScale();
        }
    }
    const auto carves = AppliedCarves();
    int polys = 0;
    for (int z = 0; z < _builder.tilesZ(); ++z)
        for (int x = 0; x < _builder.tilesX(); ++x) {
            int size = 0;
            unsigned char* data = _builder.BuildTile(x, z, carves, size);
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds; on failure it
            // is still ours and has to be freed here.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            polys += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
        }
    if (polys == 0) {
        Debug::LogError("NavMesh: the ground has no walkable surface; no navigation mesh");
        return false;
    }
    _mesh = std::move(mesh);
    _query.reset(dtAllocNavMeshQuery());
    _query->init(_mesh.get(), kQueryNodes);
    _filter.reset(new dtQueryFilter());
    _filter->setIncludeFlags(0xffff);
    _filter->setExcludeFlags(0);
    if (!CreateCrowd()) {
        Clear();
        return false;
    }
    // Agents kept their destinations through the rebuild, but their corridors went with the old
    // crowd, so each one placed again needs a new search.
    for (NavMeshAgent* a : _agents)
        if (PlaceAgent(a, a->transform()->position()) && a->_hasDestination) EnqueueRequest(a);
    return true;
}

bool NavSystem::CreateCrowd() {
    auto crowd = std::unique_ptr<Crowd, MeshDeleter>(new Crowd());
    if (!crowd->Init(_mesh.get(), _filter.get())) {
        Debug::LogError("NavMesh: could not make the crowd");
        return false;
    }
    _crowd = std::move(crowd);
    return true;
}

// Forgets crowd indices and polygon references, which mean nothing without the crowd and mesh they
// came from. Destinations are kept for the next build. The -1 matches no real generation, as those
// count up from 0.
void NavSystem::UnplaceAllAgents() {
    for (NavMeshAgent* a : _agents) {
        a->_crowdIndex = -1;
        a->_targetRef = 0;
        a->_lastPlaceTryGeneration = -1;
    }
}

// Drops the mesh and all that depends on it, while agents and obstacles stay registered for the
// next build. The request queue is left alone: ProcessRequests discards entries whose agent is not
// placed. Storing the current frame number keeps CheckStale from clearing again for the same
// reset.
void NavSystem::Clear() {
    UnplaceAllAgents();
    _crowd.reset();
    _query.reset();
    _mesh.reset();
    _builder = NavMeshBuilder(_settings);
    _dirtyTiles.clear();
    _sources.clear();
    _fromScene = false;
    _lazyTried = false;
    for (ObstacleRecord& r : _obstacles) r.applied = false;
    ++_meshGeneration;
    _lastFrame = Time::frameCount;
}

void NavSystem::CheckStale() {
    if (Time::frameCount < _lastFrame) {
        // The World was reset since the last frame this service saw: whatever it held belongs to the past.
        Clear();
        return;
    }
    // One surviving ground object is enough to keep the mesh.
    if (_mesh && _fromScene &&
        std::none_of(_sources.begin(), _sources.end(), [](const Ref<Object>& r) { return r.get() != nullptr; }))
        Clear();
}

// Returns 0 and leaves `nearest` untouched when there is no mesh or nothing lies in the box, so
// callers must test the result before using the point.
std::uint32_t NavSystem::FindNearest(const Vector3& pos, const Vector3& extents, Vector3& nearest) const {
    if (!_query) return 0;
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(_query->findNearestPoly(&pos.x, &extents.x, _filter.get(), &ref, out)) || !ref) return 0;
    // Detour clamps the search box to each tile's bounds, so a box wholly above or below a tile still
    // finds its polygons: keep only points inside the box.
    const Vector3 found(out[0], out[1], out[2]);
    const Vector3 d = found - pos;
    // The slack absorbs rounding at the faces of the box: with a half height of 4, a point 4.0005
    // away passes and one 4.002 away does not.
    const float tol = 1e-3f;
    if (std::fabs(d.x) > extents.x + tol || std::fabs(d.y) > extents.y + tol || std::fabs(d.z) > extents.z + tol)
        return 0;
    nearest = found;
    return ref;
}

// ---- agents ----

void NavSystem::AddAgent(NavMeshAgent* a) {
    CheckStale();
    if (std::find(_agents.begin(), _agents.end(), a) == _agents.end()) _agents.push_back(a);
    a->_registered = true;
    a->_crowdIndex = -1;
    a->_lastPlaceTryGeneration = -1;
    // Without a crowd the agent only joins the list; BuildMesh places it when a mesh comes.
    if (_crowd && PlaceAgent(a, a->transform()->position()) && a->_hasDestination) EnqueueRequest(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
    if (a->placed() && _crowd) _crowd->RemoveAgent(a->_crowdIndex);
    a->_crowdIndex = -1;
    a->_registered = false;
    // The queue entry itself stays behind. ProcessRequests skips it because this flag is off,
    // which saves searching the queue here.
    a->_queued = false;
    std::erase(_agents, a);
}

// Leaves the crowd first and joins it again at the snapped point, so on failure the agent is in no
// crowd at all. The position and generation of the attempt are stored before anything can fail, so
// that failed attempts are recorded too.
bool NavSystem::PlaceAgent(NavMeshAgent* a, const Vector3& pos) {
    if (a->placed() && _crowd) _crowd->RemoveAgent(a->_crowdIndex);
    a->_crowdIndex = -1;
    a->_lastPlaceTry = pos;
    a->_lastPlaceTryGeneration = _meshGeneration;
    if (!_crowd) return false;
    Vector3 snapped;
    if (!FindNearest(pos, kPlacementExtents, snapped)) return false;
    CrowdAgentParams params;
    a->FillParams(params);
    const int idx = _crowd->AddAgent(&snapped.x, nullptr, params);
    if (idx < 0) return false;
    a->_crowdIndex = idx;
    a->_offMeshReported = false;
    a->_arrived = false;
    // Either way _lastWritten ends up equal to the transform's real position; with updatePosition
    // off, the transform is not moved to the snapped point.
    if (a->updatePosition) {
        a->transform()->SetPosition(snapped);
        a->_lastWritten = snapped;
    } else {
        a->_lastWritten = a->transform()->position();
    }
    return true;
}

void NavSystem::EnqueueRequest(NavMeshAgent* a) {
    // One pending request per agent is enough, since the target is read when the request is
    // served, not when it is queued.
    if (a->_queued) return;
    a->_queued = true;
    _queue.emplace_back(a);
}

void NavSystem::ProcessRequests() {
    // Which requests are served is settled here, in queue order; their searches then run together.
    int budget = std::max(1, pathRequestsPerFrame);
    std::vector<Crowd::PathRequest> batch;
    while (budget > 0 && !_queue.empty()) {
        NavMeshAgent* a = _queue.front().get();
        _queue.pop_front();
        if (!a || !a->_queued) continue;  // gone, or its request was withdrawn
        a->_queued = false;
        if (!a->placed() || !a->_hasDestination) continue;  // asked again once it is placed
        // Only requests that reach this point use up budget. With a budget of 32 and 40 entries of
        // which the first 5 were withdrawn, 37 are popped, 32 are served and 3 wait.
        --budget;
        // Rebuilding a tile invalidates the references to its old polygons, so a target stored
        // earlier may have to be looked up again near the same point.
        if (!_query->isValidPolyRef(a->_targetRef, _filter.get())) {
            Vector3 t;
            a->_targetRef = FindNearest(a->_target, kDestinationExtents, t);
            if (!a->_targetRef) {
                Debug::LogErrorf(
                    "NavMeshAgent '{}': destination ({:.2f}, {:.2f}, {:.2f}) is no longer near the "
                    "navigation mesh; path dropped",
                    a->gameObject()->name, a->_target.x, a->_target.y, a->_target.z);
                a->_hasDestination = false;
                _crowd->ResetMoveTarget(a->_crowdIndex);
                continue;
            }
            a->_target = t;
        }
        a->_arrived = false;
        batch.push_back({a->_crowdIndex, a->_targetRef, {a->_target.x, a->_target.y, a->_target.z}, false});
    }
    // The whole search runs here, within the request budget, and the crowd gets a finished corridor:
    // a search spread over frames starved thousands of units on a long field.
    _crowd->SearchPaths(batch);
    // Requests for which the batch found no path are handed to the crowd's own target request
    // instead.
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (!batch[i].found) _crowd->RequestMoveTarget(batch[i].agent, batch[i].target, batch[i].targetPos);
}

// ---- obstacles ----

void NavSystem::AddObstacle(NavMeshObstacle* o) {
    CheckStale();
    for (auto& r : _obstacles)
        if (r.obstacle == o) return;
    ObstacleRecord r;
    r.obstacle = o;
    _obstacles.push_back(std::move(r));
}

void NavSystem::RemoveObstacle(NavMeshObstacle* o) {
    for (auto it = _obstacles.begin(); it != _obstacles.end(); ++it)
        if (it->obstacle == o) {
            // The hole has to be marked before the record goes, because the record holds the only
            // copy of the carve as it was applied.
            if (it->applied) MarkDirty(it->carve);
            _obstacles.erase(it);
            return;
        }
}

// The pointers lead into _obstacles, so the result is good only until an obstacle is added,
// removed or carved anew.
std::vector<const NavMeshCarve*> NavSystem::AppliedCarves() const {
    std::vector<const NavMeshCarve*> out;
    for (const auto& r : _obstacles)
        if (r.applied) out.push_back(&r.carve);
    return out;
}

void NavSystem::MarkDirty(const NavMeshCarve& c) {
    if (!_mesh || c.footprint.empty()) return;
    // A carve reaches as far as erosion spreads it, and into the border cells of neighbouring tiles.
    const float cs = _settings.cellSize;
    // With a radius of 0.5 and cells of 0.2, the radius takes ceil(2.5) = 3 cells, 4 more are
    // added, and the reach is 0.5 + 7 * 0.2 = 1.9.
    const float reach = _settings.agentRadius + (std::ceil(_settings.agentRadius / cs) + 4.0f) * cs;
    const Vector3 pad(reach, 0.0f, reach);
    // Neighbouring obstacles often touch the same tile; listing it once saves building it twice
    // and using up budget for nothing.
    for (NavTileCoord t : _builder.TilesTouching(c.boundsMin() - pad, c.boundsMax() + pad))
        if (std::find(_dirtyTiles.begin(), _dirtyTiles.end(), t) == _dirtyTiles.end()) _dirtyTiles.push_back(t);
}

void NavSystem::UpdateObstacles() {
    for (ObstacleRecord& r : _obstacles) {
        NavMeshObstacle* o = r.obstacle;
        if (!o->carving) {
            if (r.applied) MarkDirty(r.carve), r.applied = false;
            continue;
        }
        const Vector3 pos = o->WorldCenter();
        const Quaternion rot = o->transform()->rotation();
        const Vector3 scale = o->transform()->lossyScale();
        if (r.applied) {
            // Distance is measured from the last carved position, not from the last frame, so slow
            // drift adds up: at 0.04 a step with a threshold of 0.1, the third step (0.12) carves
            // again.
            bool moved = Vector3::Distance(pos, r.position) > o->moveThreshold;
            bool turned = Quaternion::Angle(rot, r.rotation) > 0.5f;
            NavMeshCarve now = o->WorldCarve();
            bool resized =
                (scale - r.size).magnitude() > 1e-4f ||
                (now.boundsMax() - now.boundsMin() - (r.carve.boundsMax() - r.carve.boundsMin())).magnitude() > 1e-3f;
            if (!moved && !turned && !resized) continue;
            // The old footprint is marked before it is overwritten and the new one below; without
            // the first, the old hole would stay in the mesh.
            MarkDirty(r.carve);
            r.carve = std::move(now);
        } else {
            r.carve = o->WorldCarve();
        }
        r.applied = true;
        r.position = pos;
        r.rotation = rot;
        r.size = scale;
        MarkDirty(r.carve);
    }
}

// Needs a mesh, which Simulate checks beforehand. Each tile is built with all applied carves, so
// removing one obstacle leaves the holes of others intact. With 20 dirty tiles and a budget of 16,
// 4 are left for the next step.
void NavSystem::RebuildDirtyTiles(int budget) {
    if (_dirtyTiles.empty()) return;
    const auto carves = AppliedCarves();
    int n = std::min(budget, static_cast<int>(_dirtyTiles.size()));
    for (int i = 0; i < n; ++i) {
        NavTileCoord t = _dirtyTiles[static_cast<std::size_t>(i)];
        if (dtTileRef old = _mesh->getTileRefAt(t.x, t.z, 0)) _mesh->removeTile(old, nullptr, nullptr);
        int size = 0;
        // No data means that nothing walkable is left in the tile, and its slot then stays empty.
        if (unsigned char* data = _builder.BuildTile(t.x, t.z, carves, size))
            if (dtStatusFailed(_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
    }
    _dirtyTiles.erase(_dirtyTiles.begin(), _dirtyTiles.begin() + n);
    ++_meshGeneration;
}

// ---- frame ----

void NavSystem::BeginFrame() {
    CheckStale();
    _lastFrame = Time::frameCount;
    if (!_mesh && !_agents.empty() && !_lazyTried) {
        _lazyTried = true;
        BuildFromScene();
    }
}

void NavSystem::SceneUnloading() { Clear(); }

void NavSystem::SceneLoaded() {
    Clear();
    // A scene without ground is a menu: no mesh, and nothing to say about it.
    if (!_groundTag.empty() && !GameObject::FindGameObjectsWithTag(_groundTag).empty()) BuildFromScene();
    // Set last because Clear resets it, including the Clear inside a failed build; BeginFrame then
    // leaves a scene without ground alone.
    _lazyTried = true;
}

void NavSystem::Simulate(float dt) {
    CheckStale();
    if (!_mesh) return;
    // Runs before the rebuild so that an obstacle's change can reach the mesh in the same step,
    // ahead of the path searches.
    UpdateObstacles();
    RebuildDirtyTiles(kMaxTileRebuildsPerFrame);

    // The crowd's phases follow the agents' serial preparation: have the workers up by then.
    if (dt > 0.0f && static_cast<int>(_agents.size()) >= minParallelAgents) Jobs::WakeUp();
    // BeforeStep may place, warp or drop agents; walk a copy.
    std::vector<Ref<NavMeshAgent>> agents(_agents.begin(), _agents.end());
    for (auto& ref : agents)
        if (NavMeshAgent* a = ref.get()) a->BeforeStep();
    ProcessRequests();
    if (dt > 0.0f && _crowd) _crowd->Update(dt);
    // Each agent follows its crowd agent (on the worker threads); the path requests they raise are
    // queued afterwards in the agents' order.
    std::vector<NavMeshAgent*> placed;
    // Holds one root per placed agent at the same index as `placed`; the two must be filled
    // together.
    std::vector<const Transform*> roots;
    for (auto& ref : agents)
        if (NavMeshAgent* a = ref.get(); a && a->placed()) {
            placed.push_back(a);
            roots.push_back(a->transform()->root());
        }
    // Chars rather than vector<bool>, whose packed bits cannot be written from several threads at
    // once.
    std::vector<char> ask(placed.size(), 0);
    ParallelUnderRoots(roots, minParallelAgents, [&](int i) {
        ask[static_cast<std::size_t>(i)] = placed[static_cast<std::size_t>(i)]->AfterStep(dt);
    });
    // Queued on this thread because neither the queue nor the agents' queued flags are locked.
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (ask[i]) EnqueueRequest(placed[i]);
}

}  // namespace engine
