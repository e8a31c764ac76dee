/*
 * Checks how anchors, pivots, offsets and scales turn into pixel rectangles on a 1280 × 720
 * screen. Most tests build a canvas with a CanvasScaler, hang RectTransforms under it and compare
 * screenRect() with values worked out by hand. The rest feed the scaler odd sizes or bad settings,
 * project a world-space canvas through a camera, or leave out the canvas altogether.
 */
#include "UITestFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"

namespace kestrune_test {
namespace {

// One child's layout in canvas units, next to the pixel rectangle it should produce. Tests that
// check the rectangle themselves leave screen empty.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, pixels from the bottom-left
};

class LayoutTest : public UITest {
protected:
    // A canvas of 640 × 360 units on the 1280 × 720 screen: two pixels per unit.
    GameObject* ScaledCanvas() {
        GameObject* canvas = MakeCanvas();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        // 1280 / 640 and 720 / 360 are both 2, so the scale is 2 whichever way the scaler weighs
        // width against height.
        scaler->referenceResolution = {640.0f, 360.0f};
        return canvas;
    }
    static RectTransform* Child(GameObject* parent, const LayoutCase& c) {
        GameObject* go = GameObject::Create(c.what);
        // The false keeps the child's local values as they are instead of preserving its world
        // pose, so the layout depends on the case alone.
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        return rt;
    }
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(LayoutTest, AnchorsPivotAndSizeUnderAScaledCanvas) {
    const Vector2 half{0.5f, 0.5f}, zero{0.0f, 0.0f}, one{1.0f, 1.0f};
    // The pivot point sits at the anchor plus anchoredPosition, and the rectangle extends around
    // it by its pivot fractions. For the top-right corner: (1280, 720) plus (-20, -40) pixels
    // gives (1260, 680), and a 100 × 60 box with its pivot at its own top right starts at (1160,
    // 620). With stretched anchors sizeDelta is added to the parent's size: 640 - 20 = 620 units,
    // or 1240 pixels.
    const LayoutCase cases[] = {
        {"centred", half, half, half, zero, {100, 50}, {540, 310, 200, 100}},
        {"top-right corner", one, one, one, {-10, -20}, {50, 30}, {1160, 620, 100, 60}},
        {"stretched with insets", zero, one, half, zero, {-20, -40}, {20, 40, 1240, 640}},
        {"bottom strip", zero, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, 10, 1280, 80}},
        {"off-centre pivot", zero, zero, {0.25f, 0.75f}, {100, 100}, {40, 40}, {180, 140, 80, 80}},
    };
    GameObject* canvas = ScaledCanvas();
    for (const LayoutCase& c : cases) ExpectRect(Child(canvas, c)->screenRect(), c.screen, c.what);
}

TEST_F(LayoutTest, LocalScaleShrinksTheSubtreeAboutThePivot) {
    GameObject* canvas = ScaledCanvas();
    const Vector2 half{0.5f, 0.5f};
    RectTransform* panel = Child(canvas, {"panel", half, half, half, {}, {200, 100}, {}});
    // 200 × 100 units at two pixels per unit would be 400 × 200 pixels; half scale leaves 200 ×
    // 100 around the unchanged centre (640, 360).
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform* fill = Child(panel->gameObject(), {"fill", {0, 0}, {1, 1}, half, {20, 0}, {}, {}});

    ExpectRect(panel->screenRect(), {540, 310, 200, 100}, "panel");
    // The panel's scale applies to the child's offset as well: 20 units × 0.5 × 2 pixels moves it
    // 20 pixels, from 540 to 560.
    ExpectRect(fill->screenRect(), {560, 310, 200, 100}, "fill moved 20 units at half scale");
    EXPECT_NEAR(fill->rect().width, 200.0f, 1e-3f);  // rect() is local: no scale
}

TEST_F(LayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* canvas = ScaledCanvas();
    RectTransform* rt = Child(canvas, {"box", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, {}});
    // With full-stretch anchors the offsets are insets from the parent's corners, in units. The
    // second call must leave the first corner alone: left 20 and bottom 40 pixels stay while right
    // 60 and top 80 are taken off.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->screenRect(), {20, 40, 1280 - 20 - 60, 720 - 40 - 80}, "inset box");
    EXPECT_NEAR(rt->offsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, -40.0f, 1e-4f);
}

TEST_F(LayoutTest, ScaleWithScreenSizeMatchesWidthOrHeight) {
    // The width ratio is 1920 / 640 = 3 and the height ratio 720 / 360 = 2; match 0 picks the
    // first, 1 the second, and 0.5 their geometric mean, about 2.449. In the last case both ratios
    // are 0.5, so match has no effect.
    struct Case {
        Vector2 reference;
        int width, height;
        float match, expected;
    } cases[] = {
        {{640, 360}, 1920, 720, 0.0f, 3.0f},
        {{640, 360}, 1920, 720, 1.0f, 2.0f},
        {{640, 360}, 1920, 720, 0.5f, std::sqrt(6.0f)},  // between the two in log space
        {{640, 360}, 320, 180, 0.3f, 0.5f},
    };
    CanvasScaler scaler;
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    for (const Case& c : cases) {
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.expected, 1e-4f) << c.width << " " << c.match;
    }
}

TEST_F(LayoutTest, BadScalerSettingsFallBackToOneWithAnError) {
    GameObject* canvas = MakeCanvas("HUD");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A zero reference width gives no usable ratio, so the scale must become 1 rather than
    // infinite.
    scaler->referenceResolution = {0.0f, 360.0f};
    // Has to exist before scaleFactor() is called, since that call logs the error.
    LogCapture log;
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_TRUE(log.Contains("CanvasScaler on 'HUD'"));
}

TEST_F(LayoutTest, WorldSpaceCanvasProjectsThroughTheMainCamera) {
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->AddComponent<Camera>();

    GameObject* canvas = MakeCanvas("Health");
    canvas->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // In world space these are world units, so with a centred pivot the corner at index 2 lies at
    // x = 1, half the width of 2.
    canvas->GetComponent<RectTransform>()->sizeDelta = {2.0f, 1.0f};
    canvas->transform()->SetPosition({0.0f, 0.0f, 10.0f});

    const Rect r = canvas->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.center().x, 640.0f, 0.01f);
    EXPECT_NEAR(r.center().y, 360.0f, 0.01f);
    EXPECT_GT(r.width, r.height);
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->GetWorldCorners()[2].x, 1.0f, 1e-4f);

    canvas->transform()->SetPosition({0.0f, 0.0f, -10.0f});  // behind the camera
    // Points behind the camera have no meaningful projection, so the rectangle collapses to zero
    // width instead of appearing mirrored.
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->screenRect().width, 0.0f);
}

TEST_F(LayoutTest, ObjectOutsideACanvasHasNoScreenRect) {
    GameObject* loose = GameObject::Create("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->canvas(), nullptr);
    EXPECT_EQ(rt->screenRect().width, 0.0f);
}

}  // namespace
}  // namespace kestrune_test
