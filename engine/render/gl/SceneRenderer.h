#pragma once
// SceneRenderer: draws what RenderSystem lists, as seen by Camera::main(), into the bound framebuffer
// with OpenGL 3.3 core, following QualitySettings as they are at each Render. Needs a current context for
// its whole life (create it after the context, destroy it before); GPU copies of meshes and textures are
// made on first use and kept while their asset lives.
//
// One Render(width, height) call, in this order:
//   1. anti-aliasing: with QualitySettings::antiAliasing of 2 or more (a sample count; the driver's most
//      when it offers fewer) and a camera that clears to a colour, the frame is drawn into a multisampled
//      framebuffer of that many samples and resolved into the bound one at the end. Otherwise (0 or 1,
//      or a camera that keeps the old picture) it is drawn straight into the bound framebuffer.
//   2. the camera's clear: SolidColor and Skybox clear colour (the background colour, alpha 1; there is
//      no sky yet) and depth; Depth clears depth only; Nothing clears nothing. Without a main camera
//      nothing at all is drawn or cleared.
//   3. shadows: when the first enabled directional light has shadows (Hard or Soft),
//      QualitySettings::shadowDistance > 0 and something casts, the view out to the shadow distance is
//      cut into QualitySettings::shadowCascades slices (1, 2 or 4) fitted as shadowProjection says
//      (ShadowCascades.h); each slice's depth is drawn from the light into a shadow map (2048² texels for
//      one slice, 1024² each for two or four: the memory of one 2048² map) by every opaque mesh whose shadowCastingMode
//      is On and whose bounds reach the slice. Soft shadows filter the map over 2 × 2 texels, hard ones do not.
//   4. opaque meshes (MeshFilter + MeshRenderer, and SkinnedMeshRenderer posed rigidly by its
//      poseTransform()) whose bounds are in the view: one instanced draw per mesh and look (texture and
//      texture coordinates of the slot-0 material); each instance carries its model matrix and its
//      material's `_Color`, so renderers with different colours or private material copies still share
//      a draw. Depth tested and written; back faces culled (front faces are clockwise on screen, as the
//      engine's meshes are wound).
//   5. transparent meshes (material `transparent`, or a render queue above 2500) back to front, alpha
//      blended, without depth writes; their colour is `_TintColor` when the material has one, else
//      `_Color`. Runs of the same mesh and look in that order share one draw.
//   6. trails (TrailRenderer) and lines (LineRenderer) as camera-facing strips, alpha blended, depth
//      tested, not written, in one draw.
//   7. sprites and particles together, ordered by sortingOrder (particles count as 0), then back to front
//      by camera-space depth; alpha blended, depth tested but not written, both sides visible; runs with
//      the same texture share one draw. A sprite is a rectangle of its world size in the object's xy
//      plane around its pivot, mirrored by flipX / flipY, coloured renderer colour × sprite colour, showing
//      its texture, or without one its placeholder shape (quad, circle, arrow towards +x, bar with a dark
//      outline). A particle is a camera-facing soft disc of its size and colour. A SpriteRenderer without
//      a sprite draws nothing.
// Lighting, per pixel: RenderSettings::ambientLight × ambientIntensity, plus the first enabled
// directional light (colour × intensity, Lambert, darkened by its shadows × shadowStrength where the
// renderer receives shadows), plus up to 8 point and spot lights of the view (those whose range reaches
// the view, the brightest for their distance first; an object whose bounds none of them reaches is
// drawn without them): each fades smoothly to nothing at its range, a spot
// light also from the edge of a cone of spotAngle degrees about its forward. The material's texture
// multiplies the colour. Meshes are fogged by their distance to the camera as RenderSettings says
// (RenderSettings::FogFactor's formulas). Sprites, particles, trails and lines are unlit and unfogged.
// Objects whose layer is not in the camera's cullingMask are left out, as are renderers that are not
// visible. A shader that does not build logs an error once; the renderer then only clears.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShadowCascades.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine {
class Camera;
class Mesh;
class Texture;
}  // namespace engine

namespace engine::render {

class GlProgram;
class GlTextures;

class SceneRenderer {
public:
    // What the last Render drew (benchmarks and tests).
    struct Stats {
        int drawCalls = 0;      // colour passes: meshes, strips, sprites and particles
        int meshInstances = 0;  // meshes drawn in the view
        int quads = 0;          // sprites and particles
        int stripQuads = 0;     // segments of trails and lines
        int shadowDrawCalls = 0;
        int shadowCasters = 0;  // mesh instances drawn into shadow maps, counted once per slice
        int cascades = 0;       // shadow-map slices drawn (0: no shadows this frame)
        int lights = 0;         // point and spot lights used
        int samples = 0;        // anti-aliasing samples of the frame (0: none)
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const;
    void Render(int width, int height);
    const Stats& stats() const { return _stats; }
    // The slices of the last frame's shadows (tests).
    const std::vector<ShadowCascade>& cascades() const { return _cascades; }

    // The colour the window should clear to before drawing: the main camera's background (alpha 1) when
    // it clears to a colour, else `fallback`.
    static Color ClearColor(const Color& fallback);

    struct MeshInstance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // x: receives shadows
    };
    struct QuadInstance {
        glm::mat4 model;  // maps the unit square (0..1)² to world space
        glm::vec4 color;
        glm::vec4 params;  // shape, width, height (world units), unused
    };
    struct StripVertex {
        glm::vec3 position;
        glm::vec4 color;
    };

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        // Positions only, equal corners merged whatever their normals: what the shadow pass draws.
        unsigned shadowVao = 0, shadowVbo = 0, shadowEbo = 0;
        const void* verticesData = nullptr;  // what the copy was made from, to notice new data
        std::size_t vertexCount = 0;
        std::uint32_t slot = 0, generation = 0;
        int lastUsed = 0;
        glm::vec3 boundsCentre{0.0f};
        float boundsRadius = 0.0f;
        std::vector<std::size_t> groups;  // this mesh's opaque groups (indices into _opaque)
    };
    // How a material's surface is looked up (the texture and its coordinates), whether the point and
    // spot lights of the view are summed for it (only where one reaches the object's bounds) and whether
    // the shadow map is looked up (only for a receiver that reaches into the shadow distance).
    struct Look {
        const Texture* texture = nullptr;
        bool worldUv = false;
        glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
        bool lit = false;
        bool shadowed = false;
        bool operator==(const Look&) const = default;
    };
    struct Batch {
        GpuMesh* mesh;
        Look look;
        std::size_t first, count;  // in the mesh instance buffer
    };
    struct OpaqueGroup {
        GpuMesh* mesh;
        Look look;
        std::vector<MeshInstance> instances;
    };
    struct Caster {
        GpuMesh* mesh;
        glm::mat4 model;
        glm::vec3 centre;  // world bounding sphere
        float radius;
    };

    GpuMesh* Upload(const Mesh* mesh);
    void Collect(const Camera& camera, int width, int height);
    void CollectLights(const Camera& camera);
    void DrawShadows(const Camera& camera, int width, int height);
    void DrawMeshes(const Camera& camera);
    void DrawStrips(const Camera& camera);
    void DrawQuads(const Camera& camera);
    void DrawBatch(const Batch& b);
    void BindLook(GlProgram& program, const Look& look);
    bool BeginMultisample(int width, int height, int samples);
    void PruneMeshes();
    void ForgetGroups();
    static void DeleteCopy(GpuMesh& g);

    GlProgram& MeshProgram(int variant);  // a sum of shaders::kTextured, kShadows ... (SceneShaders.h)

    std::array<std::unique_ptr<GlProgram>, shaders::kMeshVariants> _meshPrograms;
    GlProgram* _meshProgram = nullptr;  // the plainest variant, which says whether the shaders build
    std::unique_ptr<GlProgram> _shadowProgram, _quadProgram, _stripProgram;
    std::shared_ptr<GlTextures> _textures;
    unsigned _meshInstanceVbo = 0, _quadVao = 0, _quadCornerVbo = 0, _quadInstanceVbo = 0;
    unsigned _stripVao = 0, _stripVbo = 0;
    unsigned _shadowFbo = 0, _shadowMap = 0;
    int _shadowResolution = 0, _shadowLayers = 0;
    unsigned _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
    int _msaaWidth = 0, _msaaHeight = 0, _msaaSamples = 0, _maxSamples = 0;
    std::unordered_map<std::int64_t, GpuMesh> _meshes;
    int _frame = 0;
    Stats _stats;

    // Per-frame lists, kept to reuse their storage.
    std::vector<OpaqueGroup> _opaque;
    std::vector<const OpaqueGroup*> _opaqueOrder;
    struct Transparent {
        float depth;
        GpuMesh* mesh;
        Look look;
        MeshInstance instance;
    };
    std::vector<Transparent> _transparent;
    std::vector<Caster> _casters;
    std::vector<const Caster*> _inSlice;
    struct Quad {
        int order;
        float depth;
        const Texture* texture;
        QuadInstance instance;
    };
    std::vector<Quad> _quads;
    std::vector<StripVertex> _strips;
    std::vector<MeshInstance> _meshUpload;
    std::vector<QuadInstance> _quadUpload;
    std::vector<Batch> _batches;
    std::vector<ShadowCascade> _cascades;
    glm::vec3 _toLight{0.0f, 1.0f, 0.0f}, _lightColor{0.0f};
    float _shadowStrength = 1.0f;
    bool _softShadows = true;
    struct PointLight {
        glm::vec4 position, color, direction;
    };
    std::vector<PointLight> _pointLights;
};

}  // namespace engine::render
