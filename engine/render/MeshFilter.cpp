/*
 * Exposes the mesh reference to content under the key sharedMesh.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::Reflect(ClassBuilder<MeshFilter>& c) { c.Field("sharedMesh", &MeshFilter::sharedMesh); }

}  // namespace engine
