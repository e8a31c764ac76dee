/*
 * Follows scripted input from text to effect: lines are parsed into typed events, whole scripts
 * are loaded or refused with a logged reason, and world frames play the loaded events into
 * InputState or hand them to the click and tap handlers. Loading only fills a pending queue that
 * frames drain in file order, so the playback tests load first, then step frames and read Input.
 * The script, the handlers, the World and InputState are shared by the whole process, so the
 * fixture clears all four before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Emptying the handlers matters beyond isolation: the click and tap test installs lambdas that
    // capture its local vectors by reference, and these must not be called after that test
    // returns.
    static void Clean() {
        World::Get().Reset();
        InputState::Clear();
        ScriptedInput::Clear();
        ScriptedInput::SetClickHandler({});
        ScriptedInput::SetTapHandler({});
    }
    static void Frame(float dt = 0.1f) { World::Get().Frame(dt); }
};

TEST_F(ScriptedInputTest, ParsesEveryEventForm) {
    using K = ScriptedEvent::Kind;
    // Shared by all the calls below. The last loop expects it empty, so neither a successful parse
    // nor a skipped line may leave text in it.
    std::string error;

    auto key = ScriptedInput::ParseLine(R"({"t":1.2,"key":"left shift","down":false})", error);
    ASSERT_TRUE(key) << error;
    EXPECT_EQ(key->kind, K::Key);
    EXPECT_DOUBLE_EQ(key->t, 1.2);
    EXPECT_EQ(key->name, "left shift");
    EXPECT_FALSE(key->down);

    auto mouse = ScriptedInput::ParseLine(R"({"t":2,"mouse":2,"down":true,"x":640,"y":360})", error);
    ASSERT_TRUE(mouse) << error;
    EXPECT_EQ(mouse->kind, K::Mouse);
    EXPECT_EQ(mouse->index, 2);
    EXPECT_TRUE(mouse->hasPosition);
    EXPECT_EQ(mouse->x, 640.0f);
    EXPECT_EQ(mouse->y, 360.0f);
    // The position is optional on a mouse event, and hasPosition tells a missing one from a real
    // (0, 0). Giving x without y is an error, as the bad-line cases below show.
    auto bare = ScriptedInput::ParseLine(R"({"t":2,"mouse":0,"down":false})", error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FALSE(bare->hasPosition);

    auto move = ScriptedInput::ParseLine(R"({"t":2,"move":[640,300.5]})", error);
    ASSERT_TRUE(move) << error;
    EXPECT_EQ(move->kind, K::Move);
    EXPECT_EQ(move->y, 300.5f);

    auto touch = ScriptedInput::ParseLine(R"({"t":3,"touch":1,"phase":"moved","x":100,"y":200})", error);
    ASSERT_TRUE(touch) << error;
    EXPECT_EQ(touch->kind, K::Touch);
    EXPECT_EQ(touch->phase, ScriptedEvent::Phase::Moved);
    EXPECT_EQ(touch->index, 1);

    auto click = ScriptedInput::ParseLine(R"(  {"t":4,"click":"PlayButton"})", error);
    ASSERT_TRUE(click) << error;
    EXPECT_EQ(click->kind, K::Click);
    EXPECT_EQ(click->name, "PlayButton");

    auto tap = ScriptedInput::ParseLine(R"({"t":5,"tap":[1,-2,3.5]})", error);
    ASSERT_TRUE(tap) << error;
    EXPECT_EQ(tap->kind, K::Tap);
    EXPECT_EQ(tap->point, Vector3(1, -2, 3.5f));

    // An empty result does not by itself mean failure: blank and comment lines give one too, and
    // only the error text tells them from a bad line.
    for (const char* skipped : {"", "   ", "# a comment", "  # indented comment"}) {
        EXPECT_FALSE(ScriptedInput::ParseLine(skipped, error));
        EXPECT_EQ(error, "") << skipped;
    }
}

TEST_F(ScriptedInputTest, ABadLineFailsTheFileNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* what;
    };
    // The huge numbers guard the order of checking and narrowing. 4294967296 is 2^32 and would
    // wrap to a valid 0 in 32 bits; 18446744073709551615 is 2^64 - 1 and would turn into -1 as a
    // signed value. Both must be refused, with the number printed as written. 1e39 fits a double
    // but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"t":1,"key":"space","down":true)", "not valid JSON"},
        {R"([1,2])", "must be a JSON object"},
        {R"({"key":"space","down":true})", "missing \"t\""},
        {R"({"t":"1","key":"space","down":true})", "\"t\" must be a number"},
        {R"({"t":-1,"key":"space","down":true})", "\"t\" must not be negative"},
        {R"({"t":1,"key":"Space","down":true})", "unknown key name 'Space'"},
        {R"({"t":1,"key":"space"})", "missing \"down\""},
        {R"({"t":1,"key":"space","down":1})", "\"down\" must be true or false"},
        {R"({"t":1,"key":"space","down":true,"shift":true})", "unknown field \"shift\""},
        {R"({"t":1,"mouse":3,"down":true})", "mouse button 3 is out of range (0 to 2)"},
        {R"({"t":1,"mouse":4294967296,"down":true})", "mouse button 4294967296 is out of range (0 to 2)"},
        {R"({"t":1,"touch":4294967296,"phase":"began","x":1,"y":1})", "touch id 4294967296 is out of range"},
        {R"({"t":1,"touch":-1,"phase":"began","x":1,"y":1})", "touch id -1 is out of range"},
        {R"({"t":1,"touch":18446744073709551615,"phase":"began","x":1,"y":1})", "touch id 18446744073709551615 is out"},
        {R"({"t":1,"move":[1e39,0]})", "\"move\" is out of range"},
        {R"({"t":1,"wheel":-1e300})", "\"wheel\" is out of range"},
        {R"({"t":1,"mouse":0,"down":true,"x":5})", "missing \"y\""},
        {R"({"t":1,"move":[1]})", "\"move\" must be an array of 2 numbers"},
        {R"({"t":1,"touch":0,"phase":"lifted","x":1,"y":1})", "unknown touch phase 'lifted'"},
        {R"({"t":1,"click":7})", "\"click\" must be a string"},
        {R"({"t":1,"tap":[1,2,"3"]})", "\"tap\" must be an array of 3 numbers"},
        {R"({"t":1,"jump":true})", "no event field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Leaves exactly one event pending for the failed load to preserve. Afterwards a count of
        // 0 would mean the old script was dropped, and 2 that the bad file's valid event was added
        // to it.
        ASSERT_TRUE(ScriptedInput::LoadText("{\"t\":0,\"key\":\"a\",\"down\":true}\n", "good.jsonl"));
        std::string text = std::string("# header\n\n{\"t\":0,\"key\":\"a\",\"down\":true}\n") + c.line + "\n";
        LogCapture log;
        EXPECT_FALSE(ScriptedInput::LoadText(text, "fixture.jsonl"));
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with start 0 can match only at the beginning, so this is a starts-with test.
        EXPECT_EQ(log.lines()[0].rfind("fixture.jsonl:4: ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.what), std::string::npos) << log.lines()[0];
        EXPECT_EQ(ScriptedInput::pendingCount(), 1u) << "a failed load keeps the script it replaces";
    }
}

TEST_F(ScriptedInputTest, AtMostTenTouchesAreHeldAtOnce) {
    // Doubled braces are how fmt writes a literal brace; the two single pairs take the id and the
    // phase.
    auto touch = [](int id, const char* phase) {
        return fmt::format(R"({{"t":0,"touch":{},"phase":"{}","x":1,"y":1}})", id, phase) + "\n";
    };
    std::string ten;
    // The ids run 0, 1000, up to 9000, so the limit has to count held touches and cannot be a
    // bound on the id.
    for (int id = 0; id < 10; ++id) ten += touch(id * 1000, "began");
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // null: the script loads
    };
    const Case cases[] = {
        {"ten held", ten + touch(0, "moved") + touch(0, "began"), nullptr},
        {"one ended, another begins", ten + touch(3000, "ended") + touch(7, "began"), nullptr},
        {"an eleventh", ten + touch(5, "moved") + touch(7, "began"),
         "touches.jsonl:12: touch 7 begins while 10 touches are held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // No frame runs in this test: the limit is enforced while loading, not during playback.
        EXPECT_EQ(ScriptedInput::LoadText(c.text, "touches.jsonl"), c.error == nullptr);
        if (c.error) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].rfind(c.error, 0), 0u) << log.lines()[0];
        }
    }
}

TEST_F(ScriptedInputTest, EventsApplyAtTheFirstFrameAtOrPastTheirTimeInFileOrder) {
    // With steps of 0.1, the release of "a" at 0.25 is not yet due at 0.2 and waits for the frame
    // at 0.3, where "b" is due as well. "c" is then free to follow in that same frame.
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t":0,"key":"a","down":true}
{"t":0.25,"key":"a","down":false}
{"t":0.3,"key":"b","down":true}
{"t":0.1,"key":"c","down":true}
)",
                                        "timing.jsonl"));
    // Frames at 0, 0.1, 0.2, 0.3, ... since the first one.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        std::string s;
        for (const char* k : {"a", "b", "c"}) {
            // The text lists edges in the order of this loop, so it shows which ones share a
            // frame, not the order in which they were applied.
            if (Input::GetKeyDown(k)) s += std::string(k) + "+";
            if (Input::GetKeyUp(k)) s += std::string(k) + "-";
        }
        seen.push_back(s);
    }
    // "c" waits behind "b" although its time came earlier.
    EXPECT_EQ(seen, (std::vector<std::string>{"a+", "", "", "a-b+c+", "", ""}));
    EXPECT_EQ(ScriptedInput::pendingCount(), 0u);
}

TEST_F(ScriptedInputTest, PlaysMouseAndTouchIntoTheInputState) {
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t":0,"mouse":0,"down":true,"x":640,"y":360}
{"t":0,"touch":3,"phase":"began","x":100,"y":200}
{"t":0.1,"move":[650,340]}
)",
                                        "pointer.jsonl"));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A mouse event with a position moves the pointer as well as pressing the button.
    EXPECT_EQ(Input::mousePosition(), Vector3(640, 360, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::touchSupported);
    Frame();
    // The pointer went from y 360 to 340 in the second frame, so -20 reads as -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
}

TEST_F(ScriptedInputTest, ClicksAndTapsGoToTheirHandlersOrAreLogged) {
    const char* script = R"({"t":0,"click":"PlayButton"}
{"t":0,"tap":[1,0,2]}
)";
    {
        // SetUp left both handlers empty, so each event ends as a log line.
        LogCapture log;
        ASSERT_TRUE(ScriptedInput::LoadText(script, "ui.jsonl"));
        Frame();
        EXPECT_TRUE(log.Contains("click: no UI object named 'PlayButton'"));
        EXPECT_TRUE(log.Contains("tap: nothing took the tap at (1, 0, 2)"));
    }
    std::vector<std::string> clicked;
    std::vector<Vector3> tapped;
    // Returning true reports the event as taken, which keeps the log empty.
    ScriptedInput::SetClickHandler([&](const std::string& name) {
        clicked.push_back(name);
        return true;
    });
    ScriptedInput::SetTapHandler([&](Vector3 p) {
        tapped.push_back(p);
        return true;
    });
    // The handlers were installed before this reset and must still receive the events after it.
    World::Get().Reset();
    LogCapture log;
    ASSERT_TRUE(ScriptedInput::LoadText(script, "ui.jsonl"));
    Frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"PlayButton"});
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], Vector3(1, 0, 2));
    EXPECT_TRUE(log.lines().empty());
    // A handler that finds nothing makes it an error again.
    ScriptedInput::SetClickHandler([](const std::string&) { return false; });
    // Loaded into a world that has already run a frame; an event at time 0 is still played by the
    // next Frame.
    ASSERT_TRUE(ScriptedInput::LoadText(R"({"t":0,"click":"Missing"})", "ui.jsonl"));
    Frame();
    EXPECT_TRUE(log.Contains("click: no UI object named 'Missing'"));
}

TEST_F(ScriptedInputTest, OnlyAReadableRegularFileOfBoundedSizeIsRead) {
    const std::string big = testing::TempDir() + "kestrune-big-input.jsonl";
    // resize_file needs an existing file, so an empty one is created and closed first.
    std::ofstream(big).close();
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(big, ScriptedInput::kMaxFileBytes + 1);  // sparse: quick to make
    // /dev/zero can be opened but never ends, so the file type has to be checked before reading,
    // or the load would not finish.
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/input.jsonl", "/nonexistent/input.jsonl: cannot read"},
        {testing::TempDir(), "is not a regular file"},
        {"/dev/zero", "/dev/zero: the scripted input file is not a regular file"},
        {big, "is larger than 16777216 bytes"},
    };
    for (const auto& [path, what] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(ScriptedInput::LoadFile(path));
        EXPECT_TRUE(log.Contains(what)) << testing::PrintToString(log.lines());
    }
    // The loop uses EXPECT, so a failing case still reaches this removal.
    std::filesystem::remove(big);
}

}  // namespace
}  // namespace engine
