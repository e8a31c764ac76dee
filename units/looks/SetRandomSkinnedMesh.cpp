/*
 * Shows one mesh of a list on a skinned renderer, drawn at random in Start or set by index from
 * outside. Index holds the last request, whether or not it could be applied.
 */
#include "units/looks/SetRandomSkinnedMesh.h"

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace kestrune {

void SetRandomSkinnedMesh::Reflect(engine::ClassBuilder<SetRandomSkinnedMesh>& c) {
    c.Field("_meshFilter", &SetRandomSkinnedMesh::_meshFilter)
        .Field("_meshes", &SetRandomSkinnedMesh::_meshes)
        .Field("_setRandomOnStart", &SetRandomSkinnedMesh::_setRandomOnStart);
    c.Method("SetSkinnedMesh", &SetRandomSkinnedMesh::SetSkinnedMesh);
}

void SetRandomSkinnedMesh::Start() {
    // Turning the flag off lets an index set before Start stand; otherwise the draw replaces it.
    if (!_setRandomOnStart) return;
    Index = engine::Random::Range(0, static_cast<int>(_meshes.size()));
    ApplyIndex();
}

void SetRandomSkinnedMesh::SetSkinnedMesh(int index) {
    Index = index;
    ApplyIndex();
}

void SetRandomSkinnedMesh::ApplyIndex() {
    engine::SkinnedMeshRenderer* renderer = _meshFilter.get();
    // Index is already stored by now, so a request for 5 with three meshes changes Index but not
    // the mesh.
    if (!renderer || Index < 0 || Index >= static_cast<int>(_meshes.size())) return;
    renderer->sharedMesh = _meshes[static_cast<std::size_t>(Index)];
}

}  // namespace kestrune
