/*
 * Opens one GL context per suite and gives each test an emptied world, a new renderer and a known
 * screen size. The builders fill the world with components that point at materials, textures and
 * sprites owned by the fixture, so the world is emptied before those are destroyed. A test builds
 * its scene, adjusts the global settings, calls Render() and reads pixels back with At(), which
 * projects world points through the current main camera. Expected colours go through ToRgb and are
 * compared with Near.
 */
#pragma once
// Shared set-up of the GL suites: one offscreen context for the whole suite (skipped without a display),
// a clean world and default render settings for every test, a screen the size of the framebuffer, and
// builders for the objects a scene needs.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Module.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"

namespace engine::render {

using Rgb = std::array<int, 3>;

// 8-bit channels of a colour as the framebuffer stores it.
inline Rgb ToRgb(const Color& c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.25 becomes 63.75, then 64.25, and
    // is stored as 64. Clamping first turns an overlit 1.1 into 255.
    auto ch = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// Channels within `tolerance` of each other (rasterisers round differently).
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    // The first channel out of range ends the check, but the message prints both colours whole. A
    // difference equal to the tolerance still passes.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected (" << expected[0]
                   << ", " << expected[1] << ", " << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

class GlSceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    static void SetUpTestSuite() {
        // Without a display the context stays null, which is the sign SetUp and TearDown go by.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
        context = std::make_unique<OffscreenContext>();
        // A context that fails to open is dropped, so a non-null pointer means an opened one.
        if (!context->Open(kWidth, kHeight)) context.reset();
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, but gtest still calls
        // TearDown, which therefore checks the context as well.
        if (!context) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
        RegisterRenderModule();
        World::Get().Reset();
        RenderSettings::Reset();
        RenderSettings::ambientLight = Color(0.25f, 0.25f, 0.25f);
        // Taken before the next two lines overwrite the global size, so that TearDown can put it
        // back.
        _savedScreen = {Screen::width, Screen::height};
        Screen::width = kWidth;
        Screen::height = kHeight;
        context->Bind();
        // Built after the context is bound, because GL calls need a current context. Being new for
        // each test, it carries no stats over from the one before.
        renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(renderer->valid());
    }
    void TearDown() override {
        if (!context) return;
        // The renderer goes while its context is still open. The world is emptied here rather than
        // left for later, because its components hold plain pointers to the fixture's members,
        // which are destroyed after TearDown.
        renderer.reset();
        World::Get().Reset();
        RenderSettings::Reset();
        Screen::width = _savedScreen[0];
        Screen::height = _savedScreen[1];
    }

    // A main camera at the origin looking along +z, clearing to `background`.
    static Camera* MakeCamera(const Color& background = Color(0.1f, 0.2f, 0.3f)) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = Camera::kMainCameraTag;
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // A directional light shining along +z: faces turned to the camera get all of it.
    static Light* MakeLight(float intensity = 0.5f) {
        auto* light = GameObject::Create("Sun")->AddComponent<Light>();
        light->type = LightType::Directional;
        light->intensity = intensity;
        return light;
    }

    Material* MakeMaterial(const Color& c) {
        // Held by unique_ptr so that the returned address stays valid when the vector grows.
        _materials.push_back(std::make_unique<Material>());
        _materials.back()->color = c;
        return _materials.back().get();
    }

    // A white material with a white-and-black checker of `cells` × `cells` on `size` × `size` texels.
    Material* MakeCheckerMaterial(int size, int cells) {
        _textures.push_back(std::make_unique<Texture>());
        Texture& checker = *_textures.back();
        checker.recipe = TextureRecipe::Checker;
        checker.width = checker.height = size;
        // A cell is size / cells texels wide: 64 texels with 4 cells give 16.
        checker.columns = checker.rows = cells;
        checker.color = Color::white;
        Material* m = MakeMaterial(Color::white);
        m->mainTexture = &checker;
        return m;
    }

    MeshRenderer* MakeMesh(const char* shape, const Vector3& position, Material* material, float scale = 1.0f) {
        // The shape name serves twice, as the object's name and as the key of the built-in mesh.
        GameObject* go = GameObject::Create(shape);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(Vector3::one * scale);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Builtin(shape);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = material;
        return r;
    }

    SpriteRenderer* MakeSprite(const Vector3& position, const Color& color, SpriteShape shape = SpriteShape::Quad,
                               Vector2 size = {1.0f, 1.0f}) {
        // Shape and size belong to the sprite, which the fixture owns; the colour is set on the
        // renderer.
        _sprites.push_back(std::make_unique<Sprite>());
        Sprite* s = _sprites.back().get();
        s->shape = shape;
        s->size = size;
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = s;
        r->color = color;
        return r;
    }

    // Draws and captures back to back. A test that draws something over the scene has to make the
    // two calls itself, with its own drawing in between.
    FrameCapture Render() {
        renderer->Render(kWidth, kHeight);
        return CaptureFrame();
    }

    // The pixel where a world point lands.
    static Rgb At(const FrameCapture& frame, const Vector3& world) {
        // Projects with the main camera as it stands now, so the camera must not have moved since
        // the frame was drawn. The depth is dropped: a point hidden behind something gives the
        // colour of what covers it.
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        auto p = frame.At(static_cast<int>(s.x), static_cast<int>(s.y));
        return {p[0], p[1], p[2]};
    }
    // Pixels count from the bottom-left corner, with y upwards.
    static Rgb At(const FrameCapture& frame, int x, int y) {
        auto p = frame.At(x, y);
        return {p[0], p[1], p[2]};
    }

    // Null when no context could be opened. It is static so that it outlives the renderers of the
    // single tests.
    static inline std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<SceneRenderer> renderer;

private:
    std::array<int, 2> _savedScreen{};
    std::vector<std::unique_ptr<Material>> _materials;
    std::vector<std::unique_ptr<Texture>> _textures;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace engine::render
