#pragma once
// GLSL sources of SceneRenderer's programs (OpenGL 3.3 core).
//   mesh    lit, textured, shadowed and fogged meshes, one instanced draw per mesh and material look; built
//           in variants (MeshVariant) with and without the texture, the shadow lookup and the point
//           lights, world-space texture coordinates, soft or hard shadows and each fog mode, since a software
//           rasteriser pays for every branch it compiles in
//   shadow  depth only, into one layer of the shadow-map array
//   quad    sprites and particles: camera-facing or object-plane rectangles in placeholder shapes or
//           textured
//   strip   trails and lines: coloured triangles built on the CPU
#include <string>

namespace engine::render::shaders {

// Point and spot lights a mesh is lit by at most (the nearest and brightest of the view).
constexpr int kMaxLights = 8;
constexpr int kMaxCascades = 4;

// Mesh program variants: a sum of the flags and the fog mode (RenderSettings' FogMode, 0 without fog)
// times kFogModeUnit.
constexpr int kTextured = 1, kWorldUv = 2, kShadows = 4, kSoftShadows = 8, kLights = 16, kFogModeUnit = 32,
              kMeshVariants = 4 * kFogModeUnit;

// The mesh program's source (kMeshVertex or kMeshFragment, which have no #version line) for one variant.
std::string MeshVariant(const char* source, int variant);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kStripVertex;
extern const char* const kStripFragment;

}  // namespace engine::render::shaders
