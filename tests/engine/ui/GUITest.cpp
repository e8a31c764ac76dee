/*
 * Runs OnGUI code through whole frames and checks what it reports, then builds draw lists and
 * counts their vertices. Input is queued first and takes effect in the next Frame, where OnGUI
 * runs and a hit button raises the shared press counter. BuildDrawLists then turns the current
 * canvases and GUI items into ImGui draw data, which VertexCount reads back.
 */
#include <imgui.h>

#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawLists.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

namespace kestrune_test {
namespace {

// A debug overlay with one button at the top-left, in OnGUI coordinates (y down).
class DebugButtons : public Component {
public:
    int pressed = 0;
    void OnGUI() override {
        GUI::Box(Rect{0, 0, 200, 100}, "Debug");
        // Covers x 10..110 and y 20..60 from the top, so the tests' point (60, 40) falls inside.
        if (GUI::Button(Rect{10, 20, 100, 40}, "Add gold")) ++pressed;
        if (GUILayout::Button("Win")) ++pressed;
    }
};

class GUITest : public UITest {};

TEST_F(GUITest, OnGUIButtonIsTrueInTheFrameAPointerIsReleasedOverIt) {
    auto* dbg = GameObject::Create("Debug")->AddComponent<DebugButtons>();
    // (60, 40) from the top-left is (60, 680) from the bottom-left on a 720 px screen.
    InputState::MoveMouse(60, 680);
    InputState::MouseDown(0);
    Frame();
    EXPECT_EQ(dbg->pressed, 0);
    InputState::MouseUp(0);
    Frame();
    EXPECT_EQ(dbg->pressed, 1);
    // A further frame without input must not count the same release again.
    Frame();
    EXPECT_EQ(dbg->pressed, 1);

    ClickAt(60, 200);  // below it
    EXPECT_EQ(dbg->pressed, 1);

    // A disabled component gets no OnGUI call, so this frame's item list ends up empty too.
    dbg->SetEnabled(false);
    ClickAt(60, 680);
    EXPECT_EQ(dbg->pressed, 1);
    EXPECT_TRUE(GUI::items().empty());
}

TEST_F(GUITest, ScriptedClickFindsAnOnGUIButtonByItsText) {
    auto* dbg = GameObject::Create("Debug")->AddComponent<DebugButtons>();
    Frame();  // one GUI pass so the buttons are known
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t": 0, "click": "Add gold"})", "gui.jsonl"));
    Frame();
    EXPECT_EQ(dbg->pressed, 1);
    EXPECT_TRUE(EventSystem::current()->Click("Win"));  // the laid-out one
    Frame();
    EXPECT_EQ(dbg->pressed, 2);
}

int VertexCount() {
    // Null until ImGui has rendered a frame, which counts here as no vertices.
    const ImDrawData* data = ImGui::GetDrawData();
    return data ? data->TotalVtxCount : 0;
}

TEST_F(GUITest, DrawListsCoverCanvasesFilledImagesAndGUI) {
    GameObject* canvas = MakeCanvas();
    auto* bar = MakeBox("Bar", canvas, {10, 10, 200, 20})->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;

    bar->fillAmount = 0.0f;
    ui::BuildDrawLists(1280, 720);
    const int empty = VertexCount();
    EXPECT_EQ(empty, 0);
    bar->fillAmount = 0.5f;
    ui::BuildDrawLists(1280, 720);
    EXPECT_GT(VertexCount(), empty);

    canvas->AddComponent<CanvasGroup>()->alpha = 0.0f;  // faded out: nothing drawn
    ui::BuildDrawLists(1280, 720);
    EXPECT_EQ(VertexCount(), empty);

    GameObject::Create("Debug")->AddComponent<DebugButtons>();
    // The canvas is still faded out, so any vertices now come from the items this frame's OnGUI
    // recorded.
    Frame();
    ui::BuildDrawLists(1280, 720);
    EXPECT_GT(VertexCount(), empty);
}

TEST_F(GUITest, TextMeasuringIsDeterministicAndScalesWithSize) {
    const Vector2 small = ui::MeasureText("Gold: 120", 13.0f);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_EQ(ui::MeasureText("Gold: 120", 13.0f).x, small.x);
    EXPECT_NEAR(ui::MeasureText("Gold: 120", 26.0f).x, small.x * 2.0f, 1.0f);
}

}  // namespace
}  // namespace kestrune_test
