#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its materials.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The MeshFilter's mesh, or nullptr.
    Mesh* mesh() const;
    // The mesh's box carried to world space; a point at the object without a mesh.
    Bounds bounds() const override;
};

}  // namespace engine
