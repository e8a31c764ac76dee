#pragma once
// GLSL sources of SceneRenderer's programs (OpenGL 3.3 core).
//   mesh    lit, textured, shadowed and fogged meshes, one instanced draw per mesh and material look
//   shadow  depth only, into one layer of the shadow-map array
//   quad    sprites and particles: camera-facing or object-plane rectangles in placeholder shapes or
//           textured
//   strip   trails and lines: coloured triangles built on the CPU
namespace engine::render::shaders {

// Point and spot lights a mesh is lit by at most (the nearest and brightest of the view).
constexpr int kMaxLights = 8;
constexpr int kMaxCascades = 4;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kStripVertex;
extern const char* const kStripFragment;

}  // namespace engine::render::shaders
