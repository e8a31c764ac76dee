/*
 * Swaps in a randomly drawn mesh once, at Start, and keeps no record of which one was taken.
 */
#include "units/looks/SetRandomMesh.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace kestrune {

void SetRandomMesh::Reflect(engine::ClassBuilder<SetRandomMesh>& c) {
    c.Field("_meshFilter", &SetRandomMesh::_meshFilter).Field("_meshes", &SetRandomMesh::_meshes);
}

void SetRandomMesh::Start() {
    engine::MeshFilter* filter = _meshFilter.get();
    if (!filter || _meshes.empty()) {
        engine::Debug::LogErrorf("SetRandomMesh on '{}': {}; the mesh is left as it is", gameObject()->name,
                                 filter ? "_meshes is empty" : "no _meshFilter set");
        return;
    }
    // Range leaves out its upper bound, so four meshes give indices 0 to 3. The empty list was
    // ruled out above because it has no valid index.
    filter->sharedMesh = _meshes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_meshes.size())))];
}

}  // namespace kestrune
