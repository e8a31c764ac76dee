/*
 * Drives the input layer from both ends: events are queued through InputState, a world frame
 * applies them, and the Input queries are then compared with what that frame should show. Down, Up
 * and axis movement hold for a single frame, so they must be read before Frame runs again.
 * InputState and the World are shared by the whole process, so the fixture resets both around each
 * test, and the table-driven tests also clear InputState between their cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        InputState::Clear();
    }
    void TearDown() override {
        World::Get().Reset();
        InputState::Clear();
    }
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
};

// Puts one input source behind five uniform calls, so a key and a mouse button run through the
// same test body and must behave alike; the label only names the case in a failure trace.
struct ButtonCase {
    const char* label;
    std::function<void()> press, release;
    std::function<bool()> held, down, up;
};

std::vector<ButtonCase> ButtonCases() {
    return {
        {"key", [] { InputState::KeyDown("space"); }, [] { InputState::KeyUp("space"); },
         [] { return Input::GetKey("space"); }, [] { return Input::GetKeyDown("space"); },
         [] { return Input::GetKeyUp("space"); }},
        {"mouse button", [] { InputState::MouseDown(1); }, [] { InputState::MouseUp(1); },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
    };
}

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    for (const auto& c : ButtonCases()) {
        SCOPED_TRACE(c.label);
        // Drops whatever the previous case left, so that anyKey and anyKeyDown answer for this
        // source alone.
        InputState::Clear();
        c.press();
        EXPECT_FALSE(c.held()) << "events wait for the next frame";
        Frame();
        EXPECT_TRUE(c.held());
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(Input::anyKeyDown());
        Frame();
        EXPECT_TRUE(c.held());
        EXPECT_FALSE(c.down());
        EXPECT_TRUE(Input::anyKey());
        EXPECT_FALSE(Input::anyKeyDown());
        c.press();  // a repeated press while held is not a new Down
        Frame();
        EXPECT_FALSE(c.down());
        c.release();
        Frame();
        EXPECT_FALSE(c.held());
        EXPECT_TRUE(c.up());
        Frame();
        EXPECT_FALSE(c.up());
        EXPECT_FALSE(Input::anyKey());
    }
}

// Both events are queued ahead of a single Frame. Comparing only the final state with the previous
// frame would find the key up both times and lose the press.
TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothAndLeaveItUp) {
    InputState::KeyDown("return");
    InputState::KeyUp("return");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("return"));
    EXPECT_TRUE(Input::GetKeyUp("return"));
    EXPECT_FALSE(Input::GetKey("return"));
}

// Update must see the Down of the frame the event was applied in, not one frame late.
struct KeyWatcher : Component {
    // Holds the number of each Update that saw the Down, counting from 1. The press is queued
    // after the first Frame, so {2} is right; {3} would mean it came a frame late, and {2, 3} that
    // it lasted too long.
    std::vector<int> downFrames;
    int frame = 0;
    void Update() override {
        ++frame;
        if (Input::GetKeyDown("e")) downFrames.push_back(frame);
    }
};

TEST_F(InputTest, UpdateSeesTheFramesEvents) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Frame();
    InputState::KeyDown("e");
    Frame();
    Frame();
    EXPECT_EQ(watcher->downFrames, std::vector<int>({2}));
}

TEST_F(InputTest, KeyAxes) {
    struct Case {
        std::vector<const char*> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel and two keys for one direction count once: "a" with "right" gives -1 +
    // 1 = 0, while "a" with "left" stays at -1 instead of reaching -2.
    const Case cases[] = {
        {{}, 0, 0},    {{"d"}, 1, 0},     {{"left"}, -1, 0},  {{"a", "right"}, 0, 0}, {{"a", "left"}, -1, 0},
        {{"w"}, 0, 1}, {{"down"}, 0, -1}, {{"w", "s"}, 0, 0}, {{"up", "d"}, 1, 1},
    };
    for (const auto& c : cases) {
        // Without this, keys from earlier rows would stay held: "d" left down would turn the
        // "left" row from -1 into 0.
        InputState::Clear();
        for (const char* k : c.held) InputState::KeyDown(k);
        Frame();
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.held.begin(), c.held.end())));
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // GetAxis must already equal the raw value after one frame, so key axes do not ramp up.
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    }
}

TEST_F(InputTest, PointerAndWheelAxesCoverOneFrame) {
    // Sets a known starting point, and the Frame after it uses up this first movement. The later
    // moves run from (100, 100) to (130, 80), which is +30 and -20, read as 3 and -2 at a tenth
    // per unit.
    InputState::MoveMouse(100, 100);
    Frame();
    InputState::MoveMouse(120, 90);
    InputState::MoveMouse(130, 80);  // two moves in one frame add up
    InputState::Wheel(2);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 80, 0));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 80, 0));
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreLoggedOnce) {
    // The capture has to exist before the queries that log. "Space" is unknown where "space"
    // works, so names are case-sensitive, and asking for it twice still gives one message.
    LogCapture log;
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
    InputState::KeyDown("f13");
    EXPECT_EQ(log.Count("Input: unknown key name 'Space'"), 1);
    EXPECT_EQ(log.Count("Input: unknown mouse button '3'"), 1);
    EXPECT_EQ(log.Count("Input: unknown axis 'Jump'"), 1);
    EXPECT_EQ(log.Count("Input: unknown key name 'f13'"), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 0 is out of range"));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    InputState::TouchBegin(7, 10, 20);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputState::TouchMove(7, 15, 18);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the last position: 15 - 10 = 5 and 18 - 20 = -2.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 18));
    InputState::TouchEnd(7, 15, 18);
    Frame();
    // An ended touch stays listed for the one frame that reports Ended, then disappears.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A quick second tap near the first counts as a double tap; a far one does not.
    InputState::TouchBegin(8, 17, 18);
    InputState::TouchBegin(9, 300, 300);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 1);
    // Moves and ends of fingers never seen are dropped.
    InputState::TouchMove(42, 1, 1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, ANewWorldStartsWithNothingHeld) {
    InputState::KeyDown("w");
    InputState::TouchBegin(1, 5, 5);
    Frame();
    ASSERT_TRUE(Input::GetKey("w"));
    // Nothing calls InputState::Clear here, so the world reset itself has to drop the held "w" and
    // touch 1, yet keep events queued after it.
    World::Get().Reset();
    InputState::KeyDown("s");  // queued before the first frame: still applies
    Frame();
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyDown("s"));
}

}  // namespace
}  // namespace engine
