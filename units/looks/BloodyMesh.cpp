/*
 * Swaps the mesh of one filter between a normal and a bloody version.
 */
#include "units/looks/BloodyMesh.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace kestrune {

void BloodyMesh::Reflect(engine::ClassBuilder<BloodyMesh>& c) {
    c.Field("_meshFilter", &BloodyMesh::_meshFilter)
        .Field("_mesh", &BloodyMesh::_mesh)
        .Field("_meshBloody", &BloodyMesh::_meshBloody);
    c.Method("SetBloody", &BloodyMesh::SetBloody);
}

// Start shows the normal mesh, so a SetBloody call made before it would be undone.
void BloodyMesh::Start() { Show(_mesh.get()); }

void BloodyMesh::SetBloody() { Show(_meshBloody.get()); }

void BloodyMesh::Show(engine::Mesh* mesh) {
    engine::MeshFilter* filter = _meshFilter.get();
    if (!filter) {
        // SetBloody comes at every attack: one line is enough.
        if (!_reported) engine::Debug::LogErrorf("BloodyMesh on '{}': no _meshFilter set", gameObject()->name);
        _reported = true;
        return;
    }
    // A mesh that is not set arrives as null and replaces the current one all the same.
    filter->sharedMesh = mesh;
}

}  // namespace kestrune
