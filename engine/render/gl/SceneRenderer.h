#pragma once
// SceneRenderer: draws what RenderSystem lists, as seen by Camera::main(), into the bound framebuffer
// with OpenGL 3.3 core. Needs a current context for its whole life (create it after the context, destroy
// it before); GPU copies of meshes are made on first use and kept while the mesh lives.
//
// One Render(width, height) call, in this order:
//   1. the camera's clear: SolidColor and Skybox clear colour (the background colour, alpha 1; there is
//      no sky yet) and depth; Depth clears depth only; Nothing clears nothing. Without a main camera
//      nothing at all is drawn or cleared.
//   2. opaque meshes (MeshFilter + MeshRenderer, and SkinnedMeshRenderer posed rigidly by its
//      poseTransform()): one instanced draw per mesh; each instance carries its model matrix and the
//      colour of its slot-0 material (`_Color`), so renderers with different materials or private
//      material copies still share one draw. Depth tested and written; back faces culled (front faces
//      are clockwise on screen, as the engine's meshes are wound).
//   3. transparent meshes (material `transparent`, or a render queue above 2500) back to front, alpha
//      blended, without depth writes; their colour is `_TintColor` when the material has one, else
//      `_Color`. Runs of the same mesh in that order share one draw.
//   4. sprites and particles together, one instanced draw, ordered by sortingOrder (particles count as
//      0), then back to front by camera-space depth; alpha blended, depth tested but not written, both
//      sides visible. A sprite is a rectangle of its world size in the object's xy plane around its
//      pivot, mirrored by flipX / flipY, coloured renderer colour × sprite colour, in the sprite's
//      placeholder shape (quad, circle, arrow towards +x, bar with a dark outline). A particle is a
//      camera-facing soft disc of its size and colour. A SpriteRenderer without a sprite draws nothing.
// Meshes are lit by the first enabled directional light (colour × intensity, Lambert, computed per
// vertex) plus RenderSettings::ambientLight × ambientIntensity, and fogged per pixel by the camera
// distance as RenderSettings says (RenderSettings::FogFactor's formulas). Sprites and particles are
// unlit and unfogged. Objects whose layer is not in the camera's cullingMask are left out, as are
// renderers that are not visible. Point and spot lights, textures and LineRenderer are not drawn yet.
// A shader that does not build logs an error once; the renderer then only clears.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace engine::render {

class GlProgram;

class SceneRenderer {
public:
    // What the last Render drew (benchmarks and tests).
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;
        int quads = 0;  // sprites and particles
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const;
    void Render(int width, int height);
    const Stats& stats() const { return _stats; }

    // The colour the window should clear to before drawing: the main camera's background (alpha 1) when
    // it clears to a colour, else `fallback`.
    static Color ClearColor(const Color& fallback);

    struct MeshInstance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct QuadInstance {
        glm::mat4 model;   // maps the unit square (0..1)² to world space
        glm::vec4 color;
        glm::vec4 params;  // shape, width, height (world units), unused
    };

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        const void* verticesData = nullptr;  // what the copy was made from, to notice new data
        std::size_t vertexCount = 0;
        std::uint32_t slot = 0, generation = 0;
        int lastUsed = 0;
    };
    struct Batch {
        GpuMesh* mesh;
        std::size_t first, count;  // in the mesh instance buffer
    };

    GpuMesh* Upload(const Mesh* mesh);
    void Collect(const Camera& camera);
    void DrawMeshes(const Camera& camera);
    void DrawQuads(const Camera& camera);
    void DrawBatch(const Batch& b);
    void PruneMeshes();

    std::unique_ptr<GlProgram> _meshProgram, _quadProgram;
    unsigned _meshInstanceVbo = 0, _quadVao = 0, _quadCornerVbo = 0, _quadInstanceVbo = 0;
    std::unordered_map<std::int64_t, GpuMesh> _meshes;
    int _frame = 0;
    Stats _stats;

    // Per-frame lists, kept to reuse their storage.
    std::unordered_map<GpuMesh*, std::size_t> _opaqueIndex;
    std::vector<std::pair<GpuMesh*, std::vector<MeshInstance>>> _opaque;
    struct Transparent {
        float depth;
        GpuMesh* mesh;
        MeshInstance instance;
    };
    std::vector<Transparent> _transparent;
    struct Quad {
        int order;
        float depth;
        QuadInstance instance;
    };
    std::vector<Quad> _quads;
    std::vector<MeshInstance> _meshUpload;
    std::vector<QuadInstance> _quadUpload;
    std::vector<Batch> _batches;
};

}  // namespace engine::render
