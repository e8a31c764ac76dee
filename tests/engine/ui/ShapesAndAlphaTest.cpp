// The UI's extra sprite shapes (star, arrows left, up and down) as drawn into the draw lists, and
// AnimatedAlpha, which shows an Animator's states on a CanvasGroup.
#include <imgui.h>

#include <algorithm>
#include <memory>

#include "UITestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawLists.h"

namespace kestrune_test {
namespace {

// Bounds of the drawn vertices. The minimum starts huge and the maximum hugely negative, so the
// first vertex replaces both.
struct Extent {
    ImVec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
    int vertices = 0;
    // Where the vertices touching each side of the extent are (draw space: y down).
    float topX = 0, bottomX = 0, leftY = 0, rightY = 0;
};

// The vertices drawn for the one image on screen.
Extent Drawn() {
    Extent e;
    std::vector<ImVec2> points;
    ImDrawData* data = ImGui::GetDrawData();
    // Takes in every vertex of every draw list, so the result describes one shape only while
    // nothing else is on screen.
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) points.push_back(v.pos);
    for (const ImVec2& p : points) {
        e.mn = ImVec2(std::min(e.mn.x, p.x), std::min(e.mn.y, p.y));
        e.mx = ImVec2(std::max(e.mx.x, p.x), std::max(e.mx.y, p.y));
    }
    auto near = [](float a, float b) { return std::abs(a - b) < 1.5f; };
    // A second pass is needed because the sides are known only once all points have been seen.
    // Where several vertices lie within 1.5 pixels of a side the last one wins, so these values
    // mean something only for a side that ends in a point.
    for (const ImVec2& p : points) {
        if (near(p.y, e.mn.y)) e.topX = p.x;
        if (near(p.y, e.mx.y)) e.bottomX = p.x;
        if (near(p.x, e.mn.x)) e.leftY = p.y;
        if (near(p.x, e.mx.x)) e.rightY = p.y;
    }
    e.vertices = static_cast<int>(points.size());
    return e;
}

// Draws one sprite shape at a time in a fresh world and returns the bounds of what was drawn.
class Shapes : public UITest {
protected:
    Extent DrawShape(SpriteShape shape) {
        // Removes the previous shape's canvas, which would otherwise add its vertices. It also
        // comes before the old sprite is replaced, because the old image still points at it.
        World::Get().Reset();
        sprite = std::make_unique<Sprite>();
        sprite->shape = shape;
        GameObject* canvas = MakeCanvas();
        auto* image = MakeBox("Shape", canvas, {100, 100, 200, 100})->AddComponent<Image>();
        image->sprite = sprite.get();
        Frame();
        ui::BuildDrawLists(1280, 720);
        return Drawn();
    }
    // Owned here because the image holds a plain pointer; TearDown empties the world before this
    // member is destroyed.
    std::unique_ptr<Sprite> sprite;
};

TEST_F(Shapes, ArrowsPointWhereTheirNameSays) {
    // The box is x 100..300, y 100..200 from the bottom-left: draw space y 520..620, middle x 200, y 570.
    const Extent left = DrawShape(SpriteShape::ArrowLeft);
    EXPECT_NEAR(left.leftY, 570, 1) << "the tip on the left, half way up";
    const Extent up = DrawShape(SpriteShape::ArrowUp);
    EXPECT_NEAR(up.mn.y, 520, 1);
    EXPECT_NEAR(up.topX, 200, 1) << "the tip at the top, in the middle";
    const Extent down = DrawShape(SpriteShape::ArrowDown);
    EXPECT_NEAR(down.mx.y, 620, 1);
    EXPECT_NEAR(down.bottomX, 200, 1);
    const Extent right = DrawShape(SpriteShape::Arrow);
    EXPECT_NEAR(right.rightY, 570, 1) << "the old arrow still points right";
}

TEST_F(Shapes, AStarStandsOnePointUpInsideItsBoxsCircle) {
    const Extent star = DrawShape(SpriteShape::Star);
    // (the anti-aliased fringe of a sharp point reaches a few pixels beyond it)
    EXPECT_NEAR(star.mn.y, 520, 4) << "its top point touches the box's top";
    EXPECT_NEAR(star.topX, 200, 2);
    // The box is 100 high, so the circle spans x 150..250 around the middle at 200; the limits
    // allow two more pixels for the fringe.
    EXPECT_GT(star.mn.x, 148) << "it keeps inside the circle of radius 50, not the 200-wide box";
    EXPECT_LT(star.mx.x, 252);
    EXPECT_LT(star.mx.y, 620) << "the lower points stay above the box's bottom";
}

// ---- AnimatedAlpha ----

class AlphaTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        controller = std::make_unique<AnimatorController>();
        AnimatorStateDef idle, appear, pulse;
        idle.name = "Idle";
        appear.name = "Appear";
        appear.length = 0.2f;
        pulse.name = "Pulse";
        pulse.length = 1.0f;
        pulse.loop = true;
        // Idle comes first and is the state the animator is in before any Play. It has no curve,
        // which the first test relies on.
        controller->states = {idle, appear, pulse};
        panel = MakeCanvas("Panel");
        animator = panel->AddComponent<Animator>();
        animator->controller = controller.get();
        group = panel->AddComponent<CanvasGroup>();
        auto* fade = panel->AddComponent<AnimatedAlpha>();
        // Each curve is matched to a state by name and lists pairs of time in seconds and alpha.
        fade->curves = {{"Appear", {{0.0f, 0.0f}, {0.2f, 1.0f}}},
                        {"Pulse", {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}}};
    }
    // The animator keeps a plain pointer to it, so states added later by a test reach the animator
    // too.
    std::unique_ptr<AnimatorController> controller;
    GameObject* panel = nullptr;
    Animator* animator = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(AlphaTest, TheGroupFollowsTheCurveOfTheCurrentState) {
    group->alpha = 0.7f;
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.7f) << "a state without a curve leaves the group alone";
    group->alpha = 0.0f;
    animator->Play("Appear");
    // Halfway along the 0.2 s curve from 0 to 1.
    World::Get().Frame(0.1f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    // The state's time is now 0.4 s, past its last key at 0.2 s.
    World::Get().Frame(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "held at the last key";
    animator->Play("Pulse");
    // Five steps make 1.25 s, which wraps to 0.25 s in the 1 s loop: halfway from 1 down to 0,
    // hence 0.5.
    for (int i = 0; i < 5; ++i) World::Get().Frame(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3) << "a looping state repeats its curve";
}

// A curve does not simply overwrite the alpha: the value the group had when the state began counts
// too. Close starts at 1, yet from alpha 0 it stays at 0; Appear starts at 0, yet from alpha 1 it
// stays at 1.
TEST_F(AlphaTest, ACurveMovesTheAlphaTheGroupHadWhenItsStateBegan) {
    auto* fade = panel->GetComponent<AnimatedAlpha>();
    fade->curves.push_back({"Close", {{0.0f, 1.0f}, {0.2f, 0.0f}}});
    AnimatorStateDef close;
    close.name = "Close";
    close.length = 0.2f;
    controller->states.push_back(close);
    group->alpha = 0.0f;
    animator->Play("Close");
    World::Get().Frame(0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "closing a closed panel shows nothing";
    animator->Play("Appear");
    // 0.25 s in all, enough to run past the 0.2 s curve.
    for (int i = 0; i < 5; ++i) World::Get().Frame(0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    animator->Play("Appear");  // opened again while open: stays open
    // Read straight from its curve, Appear would give 0.25 here and the open panel would flicker.
    World::Get().Frame(0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    animator->Play("Close");
    // The group began this state at 1, so half of the 0.2 s curve brings it to 0.5.
    World::Get().Frame(0.1f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
}

TEST_F(AlphaTest, AFadedOutGroupLetsPointersThrough) {
    group->alpha = 0.0f;
    animator->Play("Appear");
    // A frame of zero length applies the curve at its first key, alpha 0, without moving time on.
    World::Get().Frame(0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    // 0.05 s into Appear the alpha is about 0.25; being partly visible is enough to block pointers
    // again.
    World::Get().Frame(0.05f);
    EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
}  // namespace kestrune_test
