/*
 * Draws small scenes and compares single pixels with colours worked out by hand, covering meshes,
 * sprites, particles, lighting, fog, blending, clearing and meshes changed in code. The usual path
 * is to build the scene with the fixture's helpers, Render(), then look up a world point with
 * At(). Where batching or caching matters, the renderer's stats are checked as well, because a
 * wrong number of draws need not show in the picture. Many tests change the scene and render again
 * with the same renderer, so stale state from the earlier frame would make them fail.
 */
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/gl/GlSceneTest.h"

namespace engine::render {
namespace {

const Color kBackground(0.1f, 0.2f, 0.3f);

// Lit by ambient 0.25 and a 0.5 light straight on: a face turned to the camera shows 0.75 × its colour.
constexpr float kLit = 0.75f;

TEST_F(GlSceneTest, DrawsMeshesSpritesAndParticlesWhereTheCameraSeesThem) {
    MakeCamera(kBackground);
    MakeLight();
    // The cube is 1 wide, so the ray to its centre meets the front face, which looks straight at
    // the light.
    MakeMesh("Cube", {0, 0, 5}, MakeMaterial(Color::red));
    // Above-left and below-right of the cube, so that a mirrored picture in either axis fails.
    MakeSprite({-2.5f, 1.2f, 5}, Color::blue);
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({2.5f, -1.2f, 5});
    // Without speed the particle stays at its emitter, where the test looks for it, and without
    // fading it keeps its full green.
    ps->main().startSpeed = 0.0f;
    ps->main().startColor = Color::green;
    ps->main().fadeOut = false;
    // Automatic emission is off, so Emit(1) is the one source of particles and the quad count is
    // exact.
    ps->emission().enabled = false;
    ps->Emit(1);
    // Left out: a disabled renderer, and an object on a layer the camera does not draw.
    MakeMesh("Cube", {-2.5f, -1.2f, 5}, MakeMaterial(Color::white))->SetEnabled(false);
    // The two left-out cubes fill the free corners, opposite the sprite and the particle, so
    // drawing either by mistake turns a background pixel white.
    auto* hidden = MakeMesh("Cube", {2.5f, 1.2f, 5}, MakeMaterial(Color::white));
    hidden->gameObject()->layer = 9;
    // Draws the layers of all bits but bit 9.
    Camera::main()->cullingMask = ~(1 << 9);

    FrameCapture frame = Render();
    EXPECT_TRUE(Near(At(frame, 0, 0), ToRgb(kBackground))) << "corner";
    EXPECT_TRUE(Near(At(frame, {0, 0, 5}), ToRgb(Color::red * kLit))) << "the cube's lit front face";
    EXPECT_TRUE(Near(At(frame, {-2.5f, 1.2f, 5}), ToRgb(Color::blue))) << "the sprite";
    EXPECT_TRUE(Near(At(frame, {2.5f, -1.2f, 5}), ToRgb(Color::green))) << "the particle";
    EXPECT_TRUE(Near(At(frame, {-2.5f, -1.2f, 5}), ToRgb(kBackground))) << "the disabled renderer";
    EXPECT_TRUE(Near(At(frame, {2.5f, 1.2f, 5}), ToRgb(kBackground))) << "the culled layer";
    // Three things are visible in two draws, so the sprite and the particle have to share one.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().quads, 2);
}

TEST_F(GlSceneTest, LightsEachSideByItsNormalAndTheDirectionalLight) {
    MakeCamera(kBackground);
    Light* light = MakeLight(1.0f);
    // The light has no blue, so blue shows the ambient share alone, even on the face that is fully
    // lit.
    light->color = Color(1.0f, 1.0f, 0.0f);
    RenderSettings::ambientIntensity = 0.4f;  // ambient 0.25 × 0.4 = 0.1
    // Seen from above at 45°, from the front-left: the top, front and left faces show.
    auto* cube = MakeMesh("Cube", {0, 0, 4}, MakeMaterial(Color::white), 1.5f);
    // Replaces the uniform scale. The top now lies at y = 0.25 and the front at z = 4 - 0.75 =
    // 3.25, the two points looked up below.
    cube->transform()->SetLocalScale({1.5f, 0.5f, 1.5f});
    Camera::main()->transform()->SetPositionAndRotation({-2, 2.5f, 2}, Quaternion::Euler(40, 30, 0));
    light->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // straight down

    FrameCapture frame = Render();
    // Ambient 0.1 plus light 1.0 gives 1.1 in red and green, which ToRgb clamps to 255; blue stays
    // at 0.1, about 26.
    EXPECT_TRUE(Near(At(frame, {0, 0.25f, 4}), ToRgb(Color(1.1f, 1.1f, 0.1f)))) << "the top faces the light";
    // The light runs parallel to this face, so its share is zero.
    EXPECT_TRUE(Near(At(frame, {0, 0, 3.25f}), ToRgb(Color(0.1f, 0.1f, 0.1f)))) << "the front gets ambient only";
}

TEST_F(GlSceneTest, MeshesOfOneShapeShareOneInstancedDrawWithTheirOwnColours) {
    MakeCamera(kBackground);
    MakeLight();
    Material* shared = MakeMaterial(Color::red);
    std::vector<MeshRenderer*> cubes;
    // The first 15 cubes share one material and the others have one each, so a draw per material
    // would give far more than two. At a spacing of 0.3 and a size of 0.25 the cubes do not
    // overlap, and a cube's own centre can be looked up.
    for (int i = 0; i < 30; ++i)
        cubes.push_back(
            MakeMesh("Cube", {-4.5f + 0.3f * i, -1.5f, 8}, i < 15 ? shared : MakeMaterial(Color::white), 0.25f));
    // A private copy made for one renderer, as a hit flash would make.
    cubes[3]->material()->color = Color::blue;
    for (int i = 0; i < 5; ++i) MakeMesh("Sphere", {-2.0f + i, 1.5f, 8}, shared, 0.5f);

    FrameCapture frame = Render();
    // One draw for the 30 cubes and one for the 5 spheres: colour alone must not split a group.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().meshInstances, 35);
    // The three cubes stand for the three cases: the shared material, the private copy and a
    // material of its own.
    EXPECT_TRUE(Near(At(frame, cubes[0]->transform()->position()), ToRgb(Color::red * kLit)));
    EXPECT_TRUE(Near(At(frame, cubes[3]->transform()->position()), ToRgb(Color::blue * kLit)));
    EXPECT_TRUE(Near(At(frame, cubes[20]->transform()->position()), ToRgb(Color::white * kLit)));
    EXPECT_EQ(shared->color, Color::red) << "the copy leaves the shared material alone";
}

TEST_F(GlSceneTest, FogBlendsFarSurfacesTowardsTheFogColourByDistance) {
    // Linear fog is set by start and end, the other two modes by density; values a mode does not
    // use are left at 0.
    struct Case {
        FogMode mode;
        float start, end, density;
    };
    const Case cases[] = {
        {FogMode::Linear, 5.0f, 40.0f, 0.0f},
        {FogMode::Exponential, 0.0f, 0.0f, 0.05f},
        {FogMode::ExponentialSquared, 0.0f, 0.0f, 0.05f},
    };
    MakeCamera(kBackground);
    MakeLight(0.75f);
    // Without ambient the front face gets exactly the light's 0.75, which keeps the expected
    // colour simple.
    RenderSettings::ambientIntensity = 0.0f;
    MakeMesh("Cube", {0, 0, 20}, MakeMaterial(Color::red), 4.0f);  // front face 18 units away
    RenderSettings::fogColor = Color::green;
    for (const Case& c : cases) {
        SCOPED_TRACE(RenderSettings::FogModeName(c.mode));
        RenderSettings::fog = true;
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogStartDistance = c.start;
        RenderSettings::fogEndDistance = c.end;
        RenderSettings::fogDensity = c.density;
        // The share of the surface's own colour that is left at this distance; the rest is fog.
        const float f = RenderSettings::FogFactor(18.0f);
        // Near 0 or 1 the picture would be almost pure fog or pure surface, and a wrong blend
        // could pass.
        ASSERT_GT(f, 0.2f);
        ASSERT_LT(f, 0.8f);
        FrameCapture frame = Render();
        // Fog is mixed in after lighting and is not lit itself. An f of 0.4 would give red 0.75 ×
        // 0.4 = 0.3 and green 0.6.
        EXPECT_TRUE(Near(At(frame, {0, 0, 18}), ToRgb(Color(0.75f * f, 1.0f - f, 0.0f))));
        EXPECT_TRUE(Near(At(frame, 0, 0), ToRgb(kBackground))) << "the background is not fogged";
    }
    RenderSettings::fog = false;
    // The same scene with fog switched off has to return to the plain lit red.
    EXPECT_TRUE(Near(At(Render(), {0, 0, 18}), ToRgb(Color(0.75f, 0.0f, 0.0f))));
}

TEST_F(GlSceneTest, TransparentMeshesBlendOverOpaqueOnesWithTheirTint) {
    MakeCamera(kBackground);
    MakeLight(0.75f);
    RenderSettings::ambientIntensity = 0.0f;
    MakeMesh("Cube", {0, 0, 8}, MakeMaterial(Color::red), 2.0f);
    Material* glass = MakeMaterial(Color::white);
    glass->transparent = true;
    // The tint brings both the blue and the alpha of 0.5; the material's own colour is left white.
    glass->SetColor("_TintColor", Color(0.0f, 0.0f, 1.0f, 0.5f));
    MakeMesh("Cube", {0, 0, 5}, glass);

    // Both cubes are lit at 0.75, and half of each remains: 0.375 blue over 0.375 red. The cube's
    // back face must not blend too, as a second layer would leave just 0.1875 of the red.
    Rgb expected = ToRgb(Color(0.375f, 0.0f, 0.375f));
    EXPECT_TRUE(Near(At(Render(), {0, 0, 4.5f}), expected));

    Material* halfRed = MakeMaterial(Color(1.0f, 0.0f, 0.0f, 0.5f));
    halfRed->renderQueue = 3000;  // transparent by its queue alone, coloured by _Color
    MakeMesh("Cube", {2.5f, 0, 5}, halfRed);
    // This cube stands beside the red one, so half the background shows through: (0.05, 0.1,
    // 0.15), plus 0.75 × 0.5 = 0.375 of lit red.
    EXPECT_TRUE(Near(At(Render(), {2.5f, 0, 4.5f}), ToRgb(Color(0.1f * 0.5f + 0.375f, 0.1f, 0.15f))));
}

TEST_F(GlSceneTest, SpritesDrawTheirShapeMirroredAndInSortingOrder) {
    MakeCamera(kBackground);
    const Rgb bg = ToRgb(kBackground);

    auto* circle = MakeSprite({-3, 1.2f, 6}, Color::yellow, SpriteShape::Circle);
    auto* bar = MakeSprite({0, 1.2f, 6}, Color::green, SpriteShape::Bar, {2.0f, 1.0f});
    auto* arrow = MakeSprite({3, 1.2f, 6}, Color::white, SpriteShape::Arrow, {2.0f, 1.0f});
    auto* flipped = MakeSprite({3, -1.2f, 6}, Color::white, SpriteShape::Arrow, {2.0f, 1.0f});
    // Same shape and size as the arrow above, so the mirrored pair differs by flipX alone.
    flipped->flipX = true;
    // Two overlapping squares: the far one is drawn later by its sortingOrder; at equal order the near
    // one would be on top.
    auto* nearSquare = MakeSprite({-2, -1.2f, 5.5f}, Color::red);
    // Seen from the origin, the ray through the near square's centre crosses this one at about
    // (-2.36, -1.42), still inside it. Both squares therefore compete for the pixel looked up
    // below.
    auto* farSquare = MakeSprite({-2, -1.2f, 6.5f}, Color::blue);
    farSquare->sortingOrder = 1;
    (void)nearSquare;

    FrameCapture frame = Render();
    const Vector3 c = circle->transform()->position(), b = bar->transform()->position();
    const Vector3 a = arrow->transform()->position(), f = flipped->transform()->position();
    EXPECT_TRUE(Near(At(frame, c), ToRgb(Color::yellow)));
    // The offset is about 0.64 from the centre, beyond the radius of 0.5, while 0.45 on each axis
    // stays within the square.
    EXPECT_TRUE(Near(At(frame, c + Vector3(0.45f, 0.45f, 0)), bg)) << "outside the circle, inside its square";
    EXPECT_TRUE(Near(At(frame, b), ToRgb(Color::green)));
    // The bar is 2 wide, so 0.92 from its centre is 0.08 inside the right end, where the outline
    // is expected.
    EXPECT_TRUE(Near(At(frame, b + Vector3(0.92f, 0, 0)), ToRgb(Color(0.08f, 0.08f, 0.08f)))) << "the bar's outline";
    // The arrow's head is wide where its shaft is thin: (0.2, 0.3) from the centre is inside the head of
    // an arrow pointing +x and beside the shaft of a mirrored one.
    EXPECT_TRUE(Near(At(frame, a + Vector3(0.2f, 0.3f, 0)), ToRgb(Color::white)));
    EXPECT_TRUE(Near(At(frame, a + Vector3(-0.2f, 0.3f, 0)), bg));
    EXPECT_TRUE(Near(At(frame, f + Vector3(-0.2f, 0.3f, 0)), ToRgb(Color::white)));
    EXPECT_TRUE(Near(At(frame, f + Vector3(0.2f, 0.3f, 0)), bg));
    // Sorting order outranks distance here: the blue square lies behind and still covers the red
    // one.
    EXPECT_TRUE(Near(At(frame, {-2, -1.2f, 5.5f}), ToRgb(Color::blue)));

    // At equal order distance decides again, so the nearer red square comes out on top.
    farSquare->sortingOrder = 0;
    EXPECT_TRUE(Near(At(Render(), {-2, -1.2f, 5.5f}), ToRgb(Color::red)));
}

TEST_F(GlSceneTest, ClearsAsTheCameraSays) {
    struct Case {
        CameraClearFlags flags;
        bool keepsOldPicture;
    };
    // Skybox is expected to clear to the plain background colour, just as SolidColor does.
    const Case cases[] = {{CameraClearFlags::SolidColor, false},
                          {CameraClearFlags::Skybox, false},
                          {CameraClearFlags::Depth, true},
                          {CameraClearFlags::Nothing, true}};
    Camera* cam = MakeCamera(kBackground);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        cam->clearFlags = c.flags;
        // Paints the framebuffer magenta directly through GL, a colour the scene does not contain,
        // so a pixel tells whether Render() cleared it.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_TRUE(Near(At(Render(), 5, 5), c.keepsOldPicture ? Rgb{255, 0, 255} : ToRgb(kBackground)));
        // The argument is a fallback: it comes back when the camera does not clear the colour, and
        // the camera's background, with alpha 1, when it does.
        EXPECT_EQ(SceneRenderer::ClearColor(Color::black),
                  c.keepsOldPicture ? Color::black : Color(0.1f, 0.2f, 0.3f, 1.0f));
    }
    cam->gameObject()->tag = "Untagged";  // no main camera: nothing is drawn, not even the clear
    cam->clearFlags = CameraClearFlags::SolidColor;
    // Painted again because the last loop pass proves nothing about this one: without a known
    // picture, a frame left untouched could not be told from a cleared one.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(Near(At(Render(), 5, 5), Rgb{255, 0, 255}));
}

TEST_F(GlSceneTest, MeshDataReplacedInCodeIsDrawnAnew) {
    MakeCamera(kBackground);
    MakeLight();
    Mesh mesh;
    mesh.name = "Triangle";
    // One triangle facing the camera (clockwise seen from it), left of the centre.
    mesh.SetData({{-2, -1, 0}, {-2, 1, 0}, {-1, -1, 0}}, {0, 1, 2});
    auto* go = GameObject::Create("Triangle");
    go->transform()->SetPosition({0, 0, 5});
    // The filter keeps a plain pointer to the local mesh, so the SetData calls below reach the
    // object without assigning it again.
    go->AddComponent<MeshFilter>()->sharedMesh = &mesh;
    go->AddComponent<MeshRenderer>()->sharedMaterial = MakeMaterial(Color::white);

    // SetData is given positions and indices but no normals, yet the face has to come out lit like
    // one turned to the camera.
    EXPECT_TRUE(Near(At(Render(), {-1.8f, -0.5f, 5}), ToRgb(Color::white * kLit)));
    // Moves the triangle to the right within the same Mesh object. A copy kept from the first
    // frame would show at the old place, which is why both places are checked.
    mesh.SetData({{1, -1, 0}, {1, 1, 0}, {2, -1, 0}}, {0, 1, 2});
    FrameCapture frame = Render();
    EXPECT_TRUE(Near(At(frame, {-1.8f, -0.5f, 5}), ToRgb(kBackground)));
    EXPECT_TRUE(Near(At(frame, {1.2f, -0.5f, 5}), ToRgb(Color::white * kLit)));
    // Wound the other way round, the triangle faces away and is culled.
    mesh.SetData({{1, -1, 0}, {2, -1, 0}, {1, 1, 0}}, {0, 1, 2});
    EXPECT_TRUE(Near(At(Render(), {1.2f, -0.5f, 5}), ToRgb(kBackground)));
}

TEST_F(GlSceneTest, DrawsFollowTheLooksAndMeshesOfEachFrame) {
    MakeCamera(kBackground);
    MakeLight();
    // A texture of its own keeps this cube from sharing a draw with the plain red one.
    Material* scrolling = MakeCheckerMaterial(64, 4);
    MakeMesh("Cube", {-1.5f, 0, 6}, scrolling, 0.5f);
    MeshRenderer* steady = MakeMesh("Cube", {1.5f, 0, 6}, MakeMaterial(Color::red), 0.5f);
    {
        Mesh triangle;  // made in code, and gone after the first frame
        triangle.SetData({{-0.5f, -2, 0}, {-0.5f, -1, 0}, {0.5f, -2, 0}}, {0, 1, 2});
        auto* go = GameObject::Create("Triangle");
        go->transform()->SetPosition({0, 0, 6});
        go->AddComponent<MeshFilter>()->sharedMesh = &triangle;
        go->AddComponent<MeshRenderer>()->sharedMaterial = MakeMaterial(Color::white);
        Render();
        // One draw each for the checkered cube, the red cube and the triangle.
        EXPECT_EQ(renderer->stats().drawCalls, 3);
        // The object is destroyed, and a frame of zero length run, while the mesh is still in
        // scope, because its filter points at that mesh.
        Destroy(go);
        World::Get().Frame(0.0f);
    }
    // A scrolling texture is a new look every frame, over more frames than copies of meshes that are gone
    // are kept.
    int most = 0;
    for (int i = 0; i < 400; ++i) {
        // The offset differs in each of the 400 frames, from 0 up to 3.99, so a group kept for an
        // earlier look would add to the count.
        scrolling->mainTextureOffset = {0.01f * static_cast<float>(i), 0.0f};
        // Called directly, since the loop needs the stats and not a capture of each frame.
        renderer->Render(kWidth, kHeight);
        // Keeps the highest count, so that one bad frame in the middle is not hidden by good ones
        // after it.
        most = std::max(most, renderer->stats().drawCalls);
    }
    EXPECT_EQ(most, 2) << "the groups of earlier looks and of the triangle are not drawn";
    const FrameCapture frame = Render();
    EXPECT_EQ(renderer->stats().meshInstances, 2);
    // The unchanged cube must still be drawn in its place after the groups around it have come and
    // gone.
    EXPECT_TRUE(Near(At(frame, steady->transform()->position()), ToRgb(Color::red * kLit)));
}

}  // namespace
}  // namespace engine::render
