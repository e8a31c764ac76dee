// The renderer's pure parts: where shadow cascades look, textures painted from recipes, and the points a
// trail keeps.
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowCascades.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

// Puts a camera on its own object in the world, which the fixture's reset cleans up. The near
// plane is fixed because the first cascade starts there.
Camera* MakeCamera(const Vector3& position, const Quaternion& rotation) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* cam = go->AddComponent<Camera>();
    cam->nearClipPlane = 0.3f;
    return cam;
}

// Shadow-clip coordinates of a world point.
glm::vec3 InShadow(const ShadowCascade& c, const Vector3& p) {
    // The result is not divided by w, which fits an orthographic projection, where w stays 1.
    return glm::vec3(c.worldToShadow * glm::vec4(glm::vec3(p), 1.0f));
}

TEST_F(RenderTest, CascadesSplitTheShadowDistanceAndHoldTheirSlice) {
    EXPECT_EQ(ShadowCascades::Splits(1, 150), (std::vector<float>{150}));
    EXPECT_EQ(ShadowCascades::Splits(2, 150), (std::vector<float>{50, 150}));
    // Each slice is twice as deep as the one before it: 10, 20, 40 and 80 add up to the far
    // distances 10, 30, 70 and 150.
    EXPECT_EQ(ShadowCascades::Splits(4, 150), (std::vector<float>{10, 30, 70, 150}));
    EXPECT_EQ(ShadowCascades::Splits(3, 150).size(), 2u) << "counts other than 1, 2, 4 are clamped";

    Camera* cam = MakeCamera({-540, 30, -20}, Quaternion::Euler(45, 20, 0));
    // The direction in which the light travels, so its negative points towards the light.
    const Vector3 light = Quaternion::Euler(50, -30, 0) * Vector3::forward;
    for (ShadowProjection fit : {ShadowProjection::CloseFit, ShadowProjection::StableFit}) {
        const auto cascades = ShadowCascades::Compute(*cam, 16.0f / 9.0f, light, 150, 4, fit, 1024);
        ASSERT_EQ(cascades.size(), 4u);
        // Slices must join without a gap: the first starts at the near plane and each later one
        // where the previous ended.
        float from = cam->nearClipPlane;
        for (const ShadowCascade& c : cascades) {
            EXPECT_FLOAT_EQ(c.nearDistance, from);
            from = c.farDistance;
            // Points of the slice on the view's axis and at its corners land inside the map.
            for (float d : {c.nearDistance, (c.nearDistance + c.farDistance) * 0.5f, c.farDistance})
                for (Vector3 v : {Vector3(0.5f, 0.5f, d), Vector3(0, 0, d), Vector3(1, 1, d), Vector3(1, 0, d)}) {
                    // Viewport x and y run from 0 to 1 across the view and z is the distance from
                    // the camera, so (0, 0, d) is a corner of the slice at depth d.
                    const glm::vec3 s = InShadow(c, cam->ViewportToWorldPoint(v));
                    EXPECT_LE(std::fabs(s.x), 1.0001f);
                    EXPECT_LE(std::fabs(s.y), 1.0001f);
                    EXPECT_LE(std::fabs(s.z), 1.0001f);
                }
            EXPECT_GT(c.texelSize, 0.0f);
        }
        EXPECT_LT(cascades[0].texelSize, cascades[3].texelSize) << "near slices get finer texels";
        // Something 100 m towards the light from the slice still casts into it.
        const glm::vec3 above = InShadow(cascades[1], cam->ViewportToWorldPoint({0.5f, 0.5f, 20}) - light * 100.0f);
        // The point starts 20 m deep, inside the second slice (10 to 30). Only the near side is
        // checked, because a caster with z below -1 would be clipped and its shadow lost.
        EXPECT_GE(above.z, -1.0f);
    }
}

TEST_F(RenderTest, StableFitKeepsTheTexelGridWhileTheCameraMovesAndTurns) {
    Camera* cam = MakeCamera({-540, 30, -20}, Quaternion::Euler(45, 0, 0));
    const Vector3 light = Quaternion::Euler(50, -30, 0) * Vector3::forward;
    const auto before = ShadowCascades::Compute(*cam, 16.0f / 9.0f, light, 40, 1, ShadowProjection::StableFit, 1024);
    // A shift of 3 cm and a turn of 7 degrees. Without a fixed grid, either could slide the map by
    // part of a texel, and shadow edges would shimmer as the camera moves.
    cam->transform()->SetPositionAndRotation({-539.97f, 30, -20}, Quaternion::Euler(45, 7, 0));
    const auto stable = ShadowCascades::Compute(*cam, 16.0f / 9.0f, light, 40, 1, ShadowProjection::StableFit, 1024);
    const auto close = ShadowCascades::Compute(*cam, 16.0f / 9.0f, light, 40, 1, ShadowProjection::CloseFit, 1024);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_FLOAT_EQ(before[0].texelSize, stable[0].texelSize) << "the box keeps its size when the view turns";
    // A fixed world point moves on the map by whole texels (or not at all).
    const Vector3 p(-530, 0, 10);
    const glm::vec3 a = InShadow(before[0], p), b = InShadow(stable[0], p);
    // Clip space is 2 wide, so half the difference is a share of the map, and times 1024 it is
    // texels: a difference of 2/1024 is exactly one texel.
    const float texelsX = (b.x - a.x) * 0.5f * 1024.0f, texelsY = (b.y - a.y) * 0.5f * 1024.0f;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
    EXPECT_LE(close[0].texelSize, stable[0].texelSize) << "the close fit is at least as sharp";
}

TEST_F(RenderTest, TexturesArePaintedFromTheirRecipeTheSameWayEveryTime) {
    for (const char* recipe :
         {"solid", "noise", "grass", "bricks", "planks", "water", "checker", "disc", "star", "gradient", "frame"}) {
        SCOPED_TRACE(recipe);
        const Json data = {{"kind", "Texture"},  {"recipe", recipe},    {"width", 32}, {"height", 16},
                           {"color", "#80A040"}, {"color2", "#203010"}, {"seed", 5}};
        auto a = ReadAsset<Texture>("Texture", data);
        auto b = ReadAsset<Texture>("Texture", data);
        ASSERT_TRUE(a);
        // Four bytes per pixel: red, green, blue, alpha.
        EXPECT_EQ(a->pixels().size(), 32u * 16u * 4u);
        EXPECT_EQ(a->pixels(), b->pixels());
        // The longer side decides the number of levels: 32, 16, 8, 4, 2, 1.
        EXPECT_EQ(a->mipmapCount(), 6);
    }
    Json noise = {{"kind", "Texture"}, {"recipe", "noise"}, {"color", "#FFFFFF"}, {"color2", "#000000"}, {"seed", 1}};
    auto one = ReadAsset<Texture>("Texture", noise);
    noise["seed"] = 2;
    EXPECT_NE(one->pixels(), ReadAsset<Texture>("Texture", noise)->pixels()) << "another seed, another picture";

    auto disc = ReadAsset<Texture>("Texture", {{"kind", "Texture"}, {"recipe", "disc"}, {"width", 64}, {"height", 64}});
    // The average alpha is the share of the picture that the disc covers, here about 0.737.
    const Color avg = disc->averageColor();
    // A disc one pixel short of the edge (room for its soft rim) covers pi/4 of that square.
    EXPECT_NEAR(avg.a, 3.14159f / 4.0f * (31.0f / 32.0f) * (31.0f / 32.0f), 0.01f);
    const auto& p = disc->pixels();
    EXPECT_EQ(p[3], 0) << "the corner is transparent";
    // Row 32, column 32 of a picture 64 wide; the + 3 picks the alpha byte of that pixel.
    EXPECT_EQ(p[(32 * 64 + 32) * 4 + 3], 255) << "the middle is solid";

    // An unknown recipe, a size below the allowed range, one above it, and an anisotropy over its
    // limit.
    for (const Json& bad : {Json{{"kind", "Texture"}, {"recipe", "plaid"}}, Json{{"kind", "Texture"}, {"width", 0}},
                            Json{{"kind", "Texture"}, {"height", 4096}}, Json{{"kind", "Texture"}, {"anisoLevel", 17}}})
        EXPECT_THROW(ReadAsset<Texture>("Texture", bad), ContentError) << bad.dump();
}

TEST_F(RenderTest, TextureHandlesNameLiveTexturesOnly) {
    // Held by pointer so that the texture can be destroyed halfway through the test.
    auto t = std::make_unique<Texture>();
    const std::uint64_t h = t->handle();
    EXPECT_EQ(Texture::FromHandle(h), t.get());
    EXPECT_EQ(Texture::FromHandle(7), nullptr) << "a GL texture name is no handle";
    t.reset();
    // A handle kept after its texture has died must find nothing, not a dangling pointer.
    EXPECT_EQ(Texture::FromHandle(h), nullptr);

    Texture code;
    LogCapture log;
    code.SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // One red and one blue pixel, both opaque, average to half red and half blue with full alpha.
    EXPECT_EQ(code.averageColor(), Color(0.5f, 0.0f, 0.5f, 1.0f));
    const auto version = code.version();
    // 2 × 2 pixels need 16 bytes and only 3 are given. The call is refused as a whole, and the
    // version, which marks a new picture, must not move.
    code.SetPixels(2, 2, {1, 2, 3});
    EXPECT_EQ(code.version(), version) << "wrong data leaves the picture";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RenderTest, ATrailKeepsPointsAFixedDistanceApartForItsTime) {
    auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        // Set before the frame runs, so frame i + 1 sees the object at 0.2 * i.
        trail->transform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
        Frames(1, 0.1f);
    }
    // 0 … 1.8 in steps of 0.2: a point at 0, then one each time 0.5 is passed (0.6, 1.2, 1.8).
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_FLOAT_EQ(trail->points()[1].position.x, 0.6f);
    trail->startWidth = 1.0f;
    trail->endWidth = 0.0f;
    // The width falls in a straight line from 1 at the start to 0 at the end, so a quarter of the
    // way along it is 0.75. Positions past the end, such as 5, take the end value.
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.75f);
    EXPECT_EQ(trail->ColorAt(5.0f), trail->endColor);

    Frames(8, 0.1f);  // standing still: nothing new, the oldest age out
    // The points were laid in frames 1, 4, 7 and 10. By frame 18 the first three are more than 1 s
    // old.
    EXPECT_LT(trail->positionCount(), 4);
    Frames(20, 0.1f);
    EXPECT_EQ(trail->positionCount(), 1) << "a trail that stands still keeps only where it stands: nothing to draw";
}

}  // namespace
}  // namespace engine
