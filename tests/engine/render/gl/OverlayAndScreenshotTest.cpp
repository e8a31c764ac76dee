/*
 * Checks what happens to the picture after the scene is drawn: saving it as a PNG, reporting a
 * save that fails, and laying the UI over it. The first test reads its file back with stb_image
 * and compares single pixels with the projected scene. The UI test is built when KESTRUNE_TEST_UI
 * is set, and takes the draw steps apart to put the UI between scene and capture.
 */
#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "engine/core/Debug.h"
#include "tests/engine/render/gl/GlSceneTest.h"

#if KESTRUNE_TEST_UI
#include <imgui.h>

#include "engine/render/gl/ImGuiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawLists.h"
#include "engine/ui/Image.h"
#include "engine/ui/Module.h"
#include "engine/ui/RectTransform.h"
#endif

namespace engine::render {
namespace {

namespace fs = std::filesystem;

const Color kBackground(0.1f, 0.2f, 0.3f);

TEST_F(GlSceneTest, ScreenshotsAreThePictureAsDrawnTopRowFirst) {
    MakeCamera(kBackground);
    MakeSprite({-2.5f, 1.2f, 5}, Color::red);  // upper left
    FrameCapture frame = Render();
    const std::string path = std::string(KESTRUNE_SCREENSHOT_DIR) + "/render_gl_sprite.png";
    // A file left by an earlier run would hide a save that wrote nothing.
    fs::remove(path);
    ASSERT_TRUE(SaveScreenshot(path));

    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels gives three bytes a pixel whatever the file itself holds.
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    Vector3 s = Camera::main()->WorldToScreenPoint({-2.5f, 1.2f, 5});
    // Screen y counts from the bottom, the rows of the file from the top: y = 120 lies in row 180
    // - 1 - 120 = 59.
    const int x = static_cast<int>(s.x), yFromTop = kHeight - 1 - static_cast<int>(s.y);
    const stbi_uc* p = png + (yFromTop * w + x) * 3;
    EXPECT_TRUE(Near({p[0], p[1], p[2]}, ToRgb(Color::red)));
    EXPECT_TRUE(Near({png[0], png[1], png[2]}, ToRgb(kBackground)));
    stbi_image_free(png);
}

TEST_F(GlSceneTest, AScreenshotThatCannotBeWrittenLogsTheFileAndFails) {
    MakeCamera(kBackground);
    Render();
    const fs::path blocker = fs::path(KESTRUNE_SCREENSHOT_DIR) / "not_a_folder";
    fs::create_directories(blocker.parent_path());
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // save is tried.
    std::ofstream(blocker) << "a file where a folder would have to be";
    const std::string path = (blocker / "shot.png").string();
    LogCapture log;
    EXPECT_FALSE(SaveScreenshot(path));
    EXPECT_TRUE(log.Contains("screenshot: cannot write '" + path + "'"));
    // The path is still blocked here, but the message looked for is the one about the empty
    // picture.
    EXPECT_FALSE(WritePng(path, FrameCapture{}));
    EXPECT_TRUE(log.Contains("the picture is empty"));
    fs::remove(blocker);
}

#if KESTRUNE_TEST_UI
TEST_F(GlSceneTest, TheUiIsDrawnOverTheSceneClippedToItsRectangles) {
    RegisterUIModule();
    MakeCamera(kBackground);
    MakeMesh("Cube", {0, 0, 3}, MakeMaterial(Color::red), 3.0f);  // fills the middle
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetParent(canvas->transform(), false);
    auto* rt = box->AddComponent<RectTransform>();
    // With anchors and pivot at the corner, the box covers x 150 to 190 and y 80 to 100. (170, 90)
    // is its centre, while (145, 90) and (140, 90) lie just left of it, over the cube.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2{0.0f, 0.0f};
    rt->anchoredPosition = {150.0f, 80.0f};  // bottom-left corner, over the cube
    rt->sizeDelta = {40.0f, 20.0f};
    box->AddComponent<Image>()->color = Color::magenta;
    World::Get().Frame(1.0f / 60.0f);

    ImGuiRenderer ui;
    // Render() would capture before the UI is drawn, so its two steps are written out here with
    // the UI between them.
    renderer->Render(kWidth, kHeight);
    ui::BuildDrawLists(kWidth, kHeight);
    ui.Render(ImGui::GetDrawData());
    FrameCapture frame = CaptureFrame();
    EXPECT_GT(ui.drawCalls(), 0);
    EXPECT_TRUE(Near(At(frame, 170, 90), ToRgb(Color::magenta))) << "inside the image";
    EXPECT_TRUE(Near(At(frame, 145, 90), At(frame, kWidth / 2 - 20, kHeight / 2))) << "the scene beside it";
    // Starts as GL_TRUE so that a query that writes nothing fails the check.
    GLboolean scissor = GL_TRUE;
    glGetBooleanv(GL_SCISSOR_TEST, &scissor);
    EXPECT_FALSE(scissor) << "a scissor left on would clip the next frame's clear";
}
#endif

}  // namespace
}  // namespace engine::render
