// What the quality settings and the lights change on screen: anti-aliased edges, shadows of the main
// light in every cascade count and fit, point and spot lights, textures with their mipmap and anisotropy
// settings, and trails.
#include <epoxy/gl.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlTextures.h"
#include "tests/engine/render/gl/GlSceneTest.h"

namespace engine::render {
namespace {

// The channel sum, from 0 for black to 765 for white; the thresholds below are on this scale.
int Brightness(const Rgb& c) { return c[0] + c[1] + c[2]; }

// The quality settings are global and the base fixture does not reset them, so tests that change
// them belong in this class.
class QualityTest : public GlSceneTest {
protected:
    // Hides the base version, so it has to call it; otherwise the world, the renderer and the
    // screen size would not be put back.
    void TearDown() override {
        QualitySettings::Reset();
        GlSceneTest::TearDown();
    }

    // A ground plane lit from straight above, with a 1 × 2 × 1 box standing over it, seen from above and
    // behind at 45 degrees.
    void ShadowScene(LightShadows shadows) {
        MakeCamera();
        // Looks straight at the origin from 8 × √2, about 11.3 units away.
        Camera::main()->transform()->SetPositionAndRotation({0, 8, -8}, Quaternion::Euler(45, 0, 0));
        Light* sun = MakeLight(0.8f);
        // A pitch of 90 would be straight down. At 80 the light also travels a little towards +z,
        // so shadows fall slightly away from the camera.
        sun->transform()->SetRotation(Quaternion::Euler(80, 0, 0));
        sun->shadows = shadows;
        auto* ground = MakeMesh("Plane", {0, 0, 0}, MakeMaterial(Color::white));
        // With the ground left out, the box is the one object that can make the shadowCasters
        // count positive.
        ground->shadowCastingMode = ShadowCastingMode::Off;
        auto* unit = MakeMesh("Cube", {0, 1.5f, 0}, MakeMaterial(Color::red));
        // Replaces the uniform scale from MakeMesh. Centred at y = 1.5 and 2 high, the box spans y
        // 0.5 to 2.5.
        unit->transform()->SetLocalScale({1, 2, 1});
    }
};

// Pixels along a slanted white edge on black that are neither black nor white: none without
// anti-aliasing, many with it.
int BlendedEdgePixels(const FrameCapture& frame) {
    // Counts inside a fixed window of 200 × 100 pixels, so the scene has to place the edges there.
    int blended = 0;
    for (int y = 40; y < 140; ++y)
        for (int x = 60; x < 260; ++x) {
            const int b = Brightness({frame.At(x, y)[0], frame.At(x, y)[1], frame.At(x, y)[2]});
            // Leaves a margin of 10 a channel at both ends, so that rounding does not count as
            // blending.
            if (b > 30 && b < 735) ++blended;
        }
    return blended;
}

TEST_F(QualityTest, AntiAliasingSmoothsTheEdgesOfASlantedFace) {
    MakeCamera(Color::black);
    // With white ambient light and no lamp, the face is evenly white on a black background, and a
    // value in between can come from edge blending alone.
    RenderSettings::ambientLight = Color::white;
    auto* quad = MakeMesh("Cube", {0, 0, 5}, MakeMaterial(Color::white), 2.0f);
    // The tilt keeps the edges off the pixel grid, so they cut pixels at many different fractions.
    quad->transform()->SetRotation(Quaternion::Euler(0, 0, 17));

    QualitySettings::antiAliasing = 0;
    const FrameCapture hard = Render();
    EXPECT_EQ(renderer->stats().samples, 0);
    QualitySettings::antiAliasing = 4;
    const FrameCapture smooth = Render();
    EXPECT_EQ(renderer->stats().samples, 4);
    QualitySettings::antiAliasing = 2;
    const FrameCapture two = Render();
    // GL may give more samples than were asked for, so two is a lower bound.
    EXPECT_GE(renderer->stats().samples, 2);

    EXPECT_EQ(BlendedEdgePixels(hard), 0) << "without samples an edge pixel is in or out";
    EXPECT_GT(BlendedEdgePixels(smooth), 150) << "four samples blend the edge pixels";
    // Two samples catch fewer partly covered pixels than four, hence the lower limit.
    EXPECT_GT(BlendedEdgePixels(two), 100);
    WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/render_aa_off.png", hard);
    WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/render_aa_4.png", smooth);
    // The inside of the face is the same either way.
    EXPECT_TRUE(Near(At(hard, {0, 0, 4}), At(smooth, {0, 0, 4})));
}

TEST_F(QualityTest, AShadowDarkensTheGroundUnderAUnitInEveryCascadeCountAndFit) {
    ShadowScene(LightShadows::Soft);
    // The light falls 10 degrees off straight down; the box floats half a metre up, so the ground just in
    // front of its foot (seen from the camera) is in its shadow, and ground 3 m aside is not.
    const Vector3 under(0, 0, -0.2f), aside(3, 0, 0);
    // Six combinations on one scene and one renderer, so switching between them while running is
    // tested too. The light ray back from `under` meets the box's underside at z of about -0.29,
    // inside its half width of 0.5, and the view ray passes in front of the box below its lower
    // edge.
    for (int cascades : {1, 2, 4})
        for (ShadowProjection fit : {ShadowProjection::CloseFit, ShadowProjection::StableFit}) {
            SCOPED_TRACE(testing::Message() << cascades << " cascades, fit " << static_cast<int>(fit));
            QualitySettings::shadowCascades = cascades;
            QualitySettings::shadowProjection = fit;
            // Well past the 11 or so units to the box, so the distance limit plays no part in
            // these cases.
            QualitySettings::shadowDistance = 40.0f;
            const FrameCapture frame = Render();
            EXPECT_EQ(renderer->stats().cascades, cascades);
            EXPECT_GT(renderer->stats().shadowCasters, 0);
            // The margin of 60 is 20 a channel, far more than rounding could make.
            EXPECT_LT(Brightness(At(frame, under)) + 60, Brightness(At(frame, aside)));
            if (cascades == 2 && fit == ShadowProjection::StableFit)
                WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/render_shadow.png", frame);
        }
    // The sun still asks for soft shadows here, so the distance alone has to switch them off.
    QualitySettings::shadowDistance = 0.0f;
    const FrameCapture off = Render();
    EXPECT_EQ(renderer->stats().cascades, 0);
    EXPECT_TRUE(Near(At(off, under), At(off, aside), 4)) << "a shadow distance of 0 draws no shadows";
}

TEST_F(QualityTest, ShadowsNeedALightThatCastsThemAndReachOnlyTheShadowDistance) {
    ShadowScene(LightShadows::None);
    // The distance would allow shadows, so the missing cascades are due to the light's own
    // setting.
    QualitySettings::shadowDistance = 40.0f;
    FrameCapture frame = Render();
    EXPECT_EQ(renderer->stats().cascades, 0);
    EXPECT_TRUE(Near(At(frame, {0, 0, -0.2f}), At(frame, {3, 0, 0}), 4));

    // Hard shadows from a light at half strength shade half as deep.
    Light* sun = RenderSystem::Get().lights().front();
    // The scene is kept and the light changed in place, so the next frame has to pick up the new
    // setting.
    sun->shadows = LightShadows::Hard;
    frame = Render();
    // The ground beside the box gives the unshadowed level. Half strength has to land strictly
    // between it and the full shadow.
    const int full = Brightness(At(frame, {3, 0, 0})), hard = Brightness(At(frame, {0, 0, -0.2f}));
    sun->shadowStrength = 0.5f;
    frame = Render();
    const int half = Brightness(At(frame, {0, 0, -0.2f}));
    EXPECT_LT(hard, half);
    EXPECT_LT(half, full);

    // The box is about 11 m from the camera: a shadow distance of 5 leaves it unshadowed.
    sun->shadowStrength = 1.0f;
    // Strength is back at 1, so a shadow that was still drawn would show clearly against the
    // tolerance of 6.
    QualitySettings::shadowDistance = 5.0f;
    frame = Render();
    EXPECT_TRUE(Near(At(frame, {0, 0, -0.2f}), At(frame, {3, 0, 0}), 6));
}

TEST_F(QualityTest, PointAndSpotLightsLightWhatIsInTheirReach) {
    MakeCamera(Color::black);
    Camera::main()->transform()->SetPositionAndRotation({0, 12, 0}, Quaternion::Euler(90, 0, 0));
    // Background and ambient are both black, so whatever brightness is measured comes from the two
    // lights.
    RenderSettings::ambientLight = Color::black;
    MakeMesh("Plane", {0, 0, 0}, MakeMaterial(Color::white), 2.0f);
    auto* fire = GameObject::Create("Fire")->AddComponent<Light>();
    fire->type = LightType::Point;
    fire->color = Color(1.0f, 0.6f, 0.2f);
    fire->intensity = 2.0f;
    // The fire hangs 1 above the ground. The point 0.5 aside is about 1.1 away from it, and the
    // one 4.5 aside about 4.6, just past the range.
    fire->range = 4.0f;
    fire->transform()->SetPosition({-4, 1, 0});
    auto* spot = GameObject::Create("Lamp")->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->range = 10.0f;
    // The point 3 aside from under the lamp lies 45 degrees off its axis, outside the cone whether
    // 30 is its full or its half width. It is about 4.2 away, so the range of 10 cannot be what
    // darkens it.
    spot->spotAngle = 30.0f;
    spot->intensity = 2.0f;
    spot->transform()->SetPositionAndRotation({4, 3, 0}, Quaternion::Euler(90, 0, 0));  // straight down

    const FrameCapture frame = Render();
    EXPECT_EQ(renderer->stats().lights, 2);
    const Rgb nearFire = At(frame, {-4, 0, 0.5f});
    EXPECT_GT(nearFire[0], 150) << "next to the fire";
    // The light's red is 1.0 and its blue 0.2, so on a white ground red has to lead clearly.
    EXPECT_GT(nearFire[0], nearFire[2] + 60) << "in the fire's colour";
    EXPECT_LT(Brightness(At(frame, {-4, 0, 4.5f})), 10) << "beyond its range";
    EXPECT_GT(Brightness(At(frame, {4, 0, 0})), 300) << "inside the spot's cone";
    EXPECT_LT(Brightness(At(frame, {4, 0, 3})), 10) << "outside the cone, within the range";
    WritePng(std::string(KESTRUNE_SCREENSHOT_DIR) + "/render_lights.png", frame);

    fire->SetEnabled(false);
    EXPECT_LT(Brightness(At(Render(), {-4, 0, 0.5f})), 10) << "a disabled light lights nothing";
    // The stats are those of the latest Render(), the one made inside the check above; the spot is
    // what remains.
    EXPECT_EQ(renderer->stats().lights, 1);
}

TEST_F(QualityTest, TexturesMultiplyTheColourAndFollowTheTextureSettings) {
    MakeCamera(Color::black);
    RenderSettings::ambientLight = Color::white;
    Texture checker;
    checker.recipe = TextureRecipe::Checker;
    checker.width = checker.height = 64;
    // Two cells over 64 texels make each one 32 texels wide.
    checker.columns = checker.rows = 2;
    checker.color = Color::white;
    checker.color2 = Color(0.0f, 0.0f, 1.0f);
    // Point filtering keeps neighbouring cells from mixing, which matters because the colours
    // below are compared exactly.
    checker.filterMode = FilterMode::Point;
    Material* m = MakeMaterial(Color(1.0f, 1.0f, 0.0f));
    m->mainTexture = &checker;
    MakeMesh("Quad", {0, 0, 3}, m, 2.0f);

    const FrameCapture frame = Render();
    // One sample is taken in each quarter of the quad. A set is enough, since the test does not
    // care which quarter holds which colour.
    std::set<Rgb> seen;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) seen.insert(At(frame, {x, y, 3}));
    EXPECT_TRUE(seen.count(Rgb{255, 255, 0})) << "white cells × the yellow colour";
    EXPECT_TRUE(seen.count(Rgb{0, 0, 0})) << "blue cells × yellow";

    Texture ground;
    // Halving 256 down to 1 gives nine levels, numbered 0 to 8. A limit of 2 starts at the 64 × 64
    // level, and a limit of 20 is held at level 8, a single texel.
    ground.width = ground.height = 256;
    ground.anisoLevel = 4;
    QualitySettings::masterTextureLimit = 2;
    EXPECT_EQ(GlTextures::BaseLevelFor(ground), 2) << "two of nine levels dropped";
    QualitySettings::masterTextureLimit = 20;
    EXPECT_EQ(GlTextures::BaseLevelFor(ground), 8) << "the smallest level stays";
    // The texture asks for 4. Disable ignores that and gives 1, Enable takes it as it is, and
    // ForceEnable raises it to 9.
    const struct {
        AnisotropicFiltering setting;
        float expected;
    } cases[] = {
        {AnisotropicFiltering::Disable, 1}, {AnisotropicFiltering::Enable, 4}, {AnisotropicFiltering::ForceEnable, 9}};
    for (const auto& c : cases) {
        QualitySettings::anisotropicFiltering = c.setting;
        EXPECT_EQ(GlTextures::AnisotropyFor(ground, 16.0f), c.expected);
        // The second argument is the driver's maximum, passed in so that both cases run on
        // whatever hardware there is: with 2, the results 4 and 9 are cut to 2, while 1 stays.
        EXPECT_EQ(GlTextures::AnisotropyFor(ground, 2.0f), std::min(c.expected, 2.0f)) << "never above the driver's";
    }
}

TEST_F(QualityTest, DroppedMipmapLevelsBlurFineDetail) {
    MakeCamera(Color::black);
    RenderSettings::ambientLight = Color::white;
    Camera::main()->transform()->SetPositionAndRotation({0, 2.5f, 0}, Quaternion::Euler(90, 0, 0));
    // 16 × 16 cells of 16 texels, one picture a metre.
    Material* m = MakeCheckerMaterial(256, 16);
    m->worldUV = true;
    MakeMesh("Plane", {0, 0, 0}, m, 0.2f);
    // Measures the gap between the brightest and darkest pixel on 80 pixels of the middle row.
    // `lo` and `hi` start at opposite extremes, so the first pixel sets both.
    auto contrast = [&]() {
        const FrameCapture f = Render();
        int lo = 765, hi = 0;
        for (int x = 120; x < 200; ++x) {
            const int b = Brightness(At(f, x, 90));
            lo = std::min(lo, b), hi = std::max(hi, b);
        }
        return hi - lo;
    };
    QualitySettings::masterTextureLimit = 0;
    const int sharp = contrast();
    // 256 halved five times is 8, so a texel averages 2 × 2 cells, two white and two black, and
    // the checker turns to an even grey.
    QualitySettings::masterTextureLimit = 5;  // an 8 × 8 picture: less than a texel a cell
    const int blurred = contrast();
    EXPECT_GT(sharp, 500);
    EXPECT_LT(blurred, 200);
}

TEST_F(QualityTest, ATrailFollowsItsObjectAndFadesWithAge) {
    MakeCamera(Color::black);
    auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = Color::green;
    // The 21 steps go from x = -2 to 2 and take 0.42 s, far less than the trail's 10 s, so the
    // first points are still there when the frame is drawn.
    for (int i = 0; i <= 20; ++i) {
        trail->transform()->SetPosition({-2.0f + 0.2f * static_cast<float>(i), 0, 6});
        World::Get().Frame(0.02f);
    }
    EXPECT_GT(trail->positionCount(), 10);
    FrameCapture frame = Render();
    EXPECT_GT(At(frame, {-1.5f, 0, 6})[1], 200) << "where it was";
    EXPECT_GT(At(frame, {1.5f, 0, 6})[1], 200) << "near where it is";
    // The trail reaches 0.15 to either side of its path, so a point 1 above it must stay black.
    EXPECT_LT(Brightness(At(frame, {-1.5f, 1, 6})), 10) << "off the path";
    // The trail is the one visible object, so the whole of it has to fit in a single draw.
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    // Emission stops first, so no new points replace the old ones. 600 frames of 0.02 s make 12 s,
    // more than the 10 s a point lives.
    trail->emitting = false;
    for (int i = 0; i < 600; ++i) World::Get().Frame(0.02f);
    EXPECT_EQ(trail->positionCount(), 0) << "points older than `time` are gone";

    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // Placed 1 below the trail's path, so what is measured there is the line.
    line->positions = {{-2, -1, 6}, {2, -1, 6}};
    line->startColor = line->endColor = Color::red;
    line->startWidth = line->endWidth = 0.2f;
    EXPECT_GT(At(Render(), {0, -1, 6})[0], 200) << "a line is drawn the same way";
}

}  // namespace
}  // namespace engine::render
