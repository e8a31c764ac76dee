/*
 * Runs the app with a real window for three frames and checks that the clear colour, the draw hook
 * and the event hook take effect. The hooks are installed before Run and write into locals of the
 * test, which are compared after Run returns together with the frame count in the report.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/World.h"

namespace engine::app {
namespace {

// Needs a display (an X server such as Xvfb: `xvfb-run ctest`); skipped without one.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Either variable is enough to go on. A skip in SetUp keeps the test body from running.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        World::Get().Reset();
    }
    void TearDown() override {
        // The hooks hold references to locals of the test body, which no longer exist here, so
        // they are replaced with empty ones.
        SetClearColorSource({});
        SetDrawHook({});
        SetEventHook({});
        World::Get().Reset();
    }
};

TEST_F(WindowTest, ClearsToTheSourcesColourThenCallsTheDrawHookEachFrame) {
    SetClearColorSource([] { return Color(0.0f, 0.5f, 1.0f, 1.0f); });
    int draws = 0, width = 0, height = 0, events = 0;
    std::array<unsigned char, 4> pixel{};
    SetDrawHook([&](int w, int h) {
        ++draws;
        width = w;
        height = h;
        // Read inside the hook, where the frame has already been cleared, and from the middle of
        // the window.
        glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    });
    SetEventHook([&](const void* e) { events += e != nullptr; });

    // A content folder of its own: the game's scenes need the game's classes, which the engine lacks.
    const std::filesystem::path content = std::filesystem::temp_directory_path() / "kestrune_window_content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(content / "scenes" / "Empty.json") << R"({"objects": [{"name": "Nothing"}]})";

    RunOptions o;
    o.frames = 3;
    o.seed = 1;
    o.prefsMemory = true;
    o.contentDir = content.string();
    o.reportFile = (std::filesystem::temp_directory_path() / "kestrune_window_report.json").string();
    ASSERT_EQ(engine::app::Run(o), 0);

    EXPECT_EQ(draws, 3);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_GT(events, 0) << "SDL announces the new window with events";
    EXPECT_NEAR(pixel[0], 0, 2);
    // 0.5 of 255 is 127.5, so the tolerance allows for rounding either way.
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 255, 2);
    std::ifstream in(o.reportFile);
    auto report = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(report["frames"], 3);
    std::filesystem::remove(o.reportFile);
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace engine::app
