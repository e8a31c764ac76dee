/*
 * Runs the whole application on a small content folder and checks the screenshot it saves, then
 * checks the command-line options that ask for one. The fixture writes a build list, a material
 * and a scene to disk, Options points a run at them, and the app loads, draws and saves by itself.
 * These runs need a display and are skipped without one; the command-line test only parses
 * arguments and has no such need.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine::app {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
    // The stream does not create missing folders. It is a temporary, closed at the end of its
    // statement, so the file is complete before the app reads it.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The kestrune executable's windowed run with a scene of a camera and a red cube straight ahead.
class AppScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp here, but TearDown still runs, with _dir empty; hence the check
        // there.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        World::Get().Reset();
        Screen::width = 1280;
        Screen::height = 720;
        // The process id keeps test processes running side by side out of each other's folder.
        _dir = fs::temp_directory_path() / ("kestrune_gl_app_test_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        Write(_dir / "content/build.json", R"({"scenes": ["Shot"], "tags": ["MainCamera"]})");
        Write(_dir / "content/Assets/Red.json", R"({"kind": "Material", "color": [1, 0, 0]})");
        Write(_dir / "content/scenes/Shot.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [
                {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.2, 0.3]}]},
            {"name": "Cube", "scale": [2, 2, 2], "components": [
                {"type": "MeshFilter", "sharedMesh": {"asset": "Cube"}},
                {"type": "MeshRenderer", "sharedMaterial": {"asset": "Red"}}]}]})");
    }
    void TearDown() override {
        World::Get().Reset();
        if (!_dir.empty()) fs::remove_all(_dir);
    }
    RunOptions Options(const std::string& shot, int frame) const {
        RunOptions o;
        // Every run lasts three frames, so a screenshot of frame 2 is reached and one of frame 5
        // is not.
        o.frames = 3;
        o.seed = 1;
        o.prefsMemory = true;
        o.contentDir = (_dir / "content").string();
        o.screenshotPath = shot;
        o.screenshotFrame = frame;
        return o;
    }
    fs::path _dir;
};

TEST_F(AppScreenshotTest, SavesTheChosenFrameOfTheSceneAndGoesOn) {
    const std::string shot = std::string(KESTRUNE_SCREENSHOT_DIR) + "/app_frame2.png";
    // A picture left by an earlier run must not pass for the result of this one.
    fs::remove(shot);
    ASSERT_EQ(engine::app::Run(Options(shot, 2)), 0);

    int w = 0, h = 0, n = 0;
    // The final 3 asks for three channels whatever the file holds, which is why at() steps by 3
    // and not by n.
    stbi_uc* png = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr) << shot;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](int x, int y) {
        return std::vector<int>{png[(y * w + x) * 3], png[(y * w + x) * 3 + 1], png[(y * w + x) * 3 + 2]};
    };
    // No directional light: the default ambient (0.212 red) lights the cube.
    std::vector<int> centre = at(640, 360), corner = at(2, 2);
    // The colours were copied out above; at() must not be called after this.
    stbi_image_free(png);
    // 0.212 * 255 is 54. The material has no green or blue, so those stay near zero.
    EXPECT_NEAR(centre[0], 54, 3);
    EXPECT_LE(centre[1] + centre[2], 2);
    // The background colour in bytes: 0.1, 0.2 and 0.3 times 255 give 25.5, 51 and 76.5.
    EXPECT_NEAR(corner[0], 26, 2);
    EXPECT_NEAR(corner[1], 51, 2);
    EXPECT_NEAR(corner[2], 77, 2);
}

TEST_F(AppScreenshotTest, ARunThatEndsBeforeTheScreenshotFrameFails) {
    const std::string shot = std::string(KESTRUNE_SCREENSHOT_DIR) + "/app_never.png";
    fs::remove(shot);
    LogCapture log;
    // A picture that was asked for and never taken makes the run fail, even though its frames ran.
    EXPECT_EQ(engine::app::Run(Options(shot, 5)), 1);
    EXPECT_TRUE(log.Contains("--screenshot: the run ended after 3 frames, before frame 5"));
    EXPECT_FALSE(fs::exists(shot));
}

TEST(ScreenshotCommandLine, TakesAPathAndAFrameAndNeedsAWindow) {
    struct Case {
        std::vector<const char*> args;
        // Empty when parsing succeeds and the program should go on; otherwise the exit code to
        // stop with.
        std::optional<int> exit;
        int frame;
    };
    // Refused are a frame without a path, frame 0, since frames count from 1, and a screenshot
    // without a window. Without a given frame the first is taken.
    const Case cases[] = {
        {{"--screenshot", "a.png"}, std::nullopt, 1},
        {{"--screenshot", "a.png", "--screenshot-frame", "30"}, std::nullopt, 30},
        {{"--screenshot-frame", "30"}, 2, 0},
        {{"--screenshot", "a.png", "--screenshot-frame", "0"}, 2, 0},
        {{"--screenshot", "a.png", "--headless"}, 2, 0},
    };
    for (const Case& c : cases) {
        // Parsing expects the program's name in front, as in main.
        std::vector<const char*> argv{"kestrune"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunOptions o;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // Output is captured around this call only, so that failure messages from the checks below
        // still reach the console.
        auto code = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(code, c.exit);
        // After an error the options mean nothing, and the 0 in the table's frame column is only a
        // filler.
        if (!c.exit) {
            EXPECT_EQ(o.screenshotPath, "a.png");
            EXPECT_EQ(o.screenshotFrame, c.frame);
        }
    }
}

}  // namespace
}  // namespace engine::app
