/*
 * Drives an Animator frame by frame and checks which state it is in, how far that state has played
 * and which events reached a recorder beside it. Free helpers build states, transitions and
 * parameters as plain data, and the fixture puts a controller made of them on an Animator. A test
 * then sets parameters or calls Play, runs frames and reads the state back. The expected numbers
 * rest on 60 frames a second, so 30 frames are half a second. The controller belongs to the test,
 * and the Animator is handed a raw pointer to it.
 */
#include <memory>

#include "AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// Length and event times are in seconds of the state's own time, not fractions of it: an event at
// 0.5 in a state 2 s long comes a quarter of the way through.
AnimatorStateDef State(std::string name, float length, bool loop, float speed = 1.0f,
                       std::vector<AnimationEvent> events = {}) {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    s.events = std::move(events);
    return s;
}

// The order of these in a controller matters, because the first one that holds is taken. An exit
// time counts in lengths of the state, so 0.5 is halfway through whatever its length.
AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1.0f) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

// The value is what an animator starts with before any SetBool; the exit time test relies on this
// to begin with "Attacking" true.
AnimatorParameter Param(std::string name, bool value = false,
                        AnimatorParameterType type = AnimatorParameterType::Bool) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    p.defaultValue = value;
    return p;
}

class AnimatorTest : public AnimTest {
protected:
    // The unit controller: Idle <-> Attack on the bool "Attacking", Death from any state.
    std::unique_ptr<AnimatorController> UnitController() {
        // Tests depend on this layout: one changes "Die" through index 2, and others put
        // transitions in front of these three or behind them. No transition here uses "Hurt", so a
        // test that needs the trigger adds its own.
        auto c = std::make_unique<AnimatorController>();
        c->name = "Units/Unit";
        c->states = {State("Idle", 1.0f, true), State("Attack", 1.0f, true), State("Die", 2.0f, false)};
        c->defaultState = "Idle";
        c->parameters = {Param("Attacking"), Param("Dead"), Param("Hurt", false, AnimatorParameterType::Trigger)};
        c->transitions = {Transition("Idle", "Attack", {{"Attacking", true}}),
                          Transition("Attack", "Idle", {{"Attacking", false}}),
                          Transition("Any", "Die", {{"Dead", true}})};
        return c;
    }
    // The caller must keep the controller alive for as long as the animator is to play it; null is
    // allowed and gives an animator without one. Another call replaces the recorder, so counts
    // belong to the latest animator. The name "Archer" is part of the warnings that tests compare
    // word for word.
    Animator* MakeAnimator(AnimatorController* c) {
        GameObject* go = GameObject::Create("Archer");
        recorder = go->AddComponent<EventRecorder>();
        Animator* a = go->AddComponent<Animator>();
        a->controller = c;
        return a;
    }
    static std::string Current(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }

    EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, NormalizedTimeGrowsWhileLoopingAndHoldsAtTheEndOtherwise) {
    struct Case {
        const char* label;
        bool loop;
        float length, stateSpeed, animatorSpeed;
        int frames;
        float expected;
    } cases[] = {
        {"looping", true, 1.0f, 1.0f, 1.0f, 150, 2.5f},
        {"not looping", false, 1.0f, 1.0f, 1.0f, 150, 1.0f},
        {"state and animator speeds multiply", true, 2.0f, 2.0f, 0.5f, 90, 0.75f},
        {"animator speed 0 holds", true, 1.0f, 1.0f, 0.0f, 90, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The controller below is a local that dies with each pass, so the world is cleared before
        // the next case builds its own objects.
        World::Get().Reset();
        AnimatorController ctrl;
        ctrl.states = {State("S", c.length, c.loop, c.stateSpeed)};
        Animator* a = MakeAnimator(&ctrl);
        a->speed = c.animatorSpeed;
        RunFrames(c.frames);
        AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("S"));
        EXPECT_EQ(info.shortNameHash, Animator::StringToHash("S"));
        EXPECT_NEAR(info.normalizedTime, c.expected, 1e-4);
        EXPECT_EQ(info.length, c.length);
        EXPECT_EQ(info.loop, c.loop);
    }
}

TEST_F(AnimatorTest, BoolTransitionsFireTheFrameAfterTheParameterChanges) {
    auto ctrl = UnitController();
    Animator* a = MakeAnimator(ctrl.get());
    RunFrames(10);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_FALSE(a->GetBool("Attacking"));

    a->SetBool("Attacking", true);
    EXPECT_TRUE(a->GetBool("Attacking"));
    EXPECT_EQ(Current(a), "Idle");  // transitions run at the Animate step
    RunFrames(1);
    EXPECT_EQ(Current(a), "Attack");
    // The frame that switches does not also advance the new state, so it starts at exactly 0 and
    // the next 90 frames bring it to 1.5.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    RunFrames(90);
    EXPECT_EQ(Current(a), "Attack");  // a looping state with its condition still true stays
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);

    a->SetBool("Attacking", false);
    RunFrames(1);
    EXPECT_EQ(Current(a), "Idle");
}

// A looping state meets its exit time once in every loop. With exit time 0.5, a release at frame
// 36 (0.6) has missed this loop's point and waits for 1.5, which is frame 90; a release at frame
// 12 (0.2) still catches frame 30. Without looping, a point already passed lets go on the next
// frame, 37, and an exit time of 1.5 is cut to the end, frame 60, since the state never gets
// beyond 1.
TEST_F(AnimatorTest, ExitTimeHoldsATransitionBack) {
    struct Case {
        const char* label;
        bool loop;
        float exitTime;
        int releaseFrame, switchFrame;  // frames since the attack began
    } cases[] = {
        {"looping, end of the loop", true, 1.0f, 18, 60},
        {"looping, passed this loop: waits for the next", true, 0.5f, 36, 90},
        {"looping, not yet reached in this loop", true, 0.5f, 12, 30},
        {"not looping, already passed", false, 0.5f, 36, 37},
        {"not looping, past the end counts as the end", false, 1.5f, 12, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World::Get().Reset();
        AnimatorController ctrl;
        ctrl.states = {State("Idle", 1.0f, true), State("Attack", 1.0f, c.loop)};
        // True from the start, so the condition blocks the transition until the release and the
        // exit time alone decides what follows.
        ctrl.parameters = {Param("Attacking", true)};
        ctrl.transitions = {Transition("Attack", "Idle", {{"Attacking", false}}, true, c.exitTime)};
        Animator* a = MakeAnimator(&ctrl);
        a->Play("Attack");
        RunFrames(c.releaseFrame);
        a->SetBool("Attacking", false);
        int frame = c.releaseFrame;
        // The limit of 300 frames turns a transition that never fires into a failed check instead
        // of an endless loop.
        while (Current(a) == "Attack" && frame < 300) {
            RunFrames(1);
            ++frame;
        }
        EXPECT_EQ(frame, c.switchFrame);
        EXPECT_EQ(Current(a), "Idle");
    }
}

TEST_F(AnimatorTest, FirstMatchingTransitionWinsAndAnyNeverReentersTheCurrentState) {
    auto ctrl = UnitController();
    ctrl->transitions.insert(ctrl->transitions.begin(), Transition("Idle", "Die", {{"Attacking", true}}));
    ctrl->MarkChanged();
    Animator* a = MakeAnimator(ctrl.get());
    a->SetBool("Attacking", true);  // both Idle -> Die and Idle -> Attack hold: content order decides
    RunFrames(1);
    EXPECT_EQ(Current(a), "Die");

    a->Play("Idle");
    // With "Attacking" false, the inserted Idle to Die transition no longer holds, so reaching Die
    // again can come only from the "Any" transition on "Dead".
    a->SetBool("Attacking", false);
    a->SetBool("Dead", true);
    RunFrames(1);
    EXPECT_EQ(Current(a), "Die");
    RunFrames(30);  // "Any" -> Die still holds but does not restart Die
    // 30 frames are 0.5 s of the 2 s state, hence 0.25; a restart on every frame would leave it at
    // 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    auto ctrl = UnitController();
    ctrl->transitions.push_back(Transition("Idle", "Attack", {{"Hurt", true}}));
    Animator* a = MakeAnimator(ctrl.get());
    a->SetTrigger("Hurt");
    RunFrames(1);
    EXPECT_EQ(Current(a), "Attack");
    EXPECT_FALSE(a->GetBool("Hurt"));
    RunFrames(1);
    EXPECT_EQ(Current(a), "Idle");  // Attacking is false
    // Back in Idle, a trigger that was still set would lead to Attack again on this frame.
    RunFrames(1);
    EXPECT_EQ(Current(a), "Idle");

    a->SetTrigger("Hurt");
    // Set and withdrawn before a frame runs, the trigger leaves nothing for the transition to use.
    a->ResetTrigger("Hurt");
    RunFrames(1);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    AnimatorController ctrl;
    ctrl.states = {State("Idle", 1.0f, true), State("Run", 2.0f, true, 1.0f, {Event(0.5f, "Hit"), Event(1.5f, "Say")}),
                   State("Die", 1.0f, false)};
    Animator* a = MakeAnimator(&ctrl);
    a->Play("Run", 0, 0.5f);  // 1 s into the state: the event at 0.5 s is behind
    EXPECT_EQ(Current(a), "Run");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(a->stateTime(), 1.0f);
    // These frames play from 1 s to 2 s and pass "Say" at 1.5 s. The jump itself does not make up
    // for the skipped "Hit".
    RunFrames(60);
    EXPECT_EQ(recorder->Count("Hit"), 0);
    EXPECT_EQ(recorder->Count("Say:"), 1);
    // This second goes from 2 s to 3 s, so "Hit" comes at 2.5 s, and 3 s over a length of 2 s
    // gives 1.5.
    RunFrames(60);  // the second loop meets both
    EXPECT_EQ(recorder->Count("Hit"), 1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);

    a->Play("Run");  // the current state, from its start
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Layer -1 is accepted like layer 0, and the start of 3.0 is cut to 1.
    a->Play("Die", -1, 3.0f);  // a non-looping state holds at its end
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, UnknownStateOrLayerWarnsAndChangesNothing) {
    LogCapture log;
    auto ctrl = UnitController();
    Animator* a = MakeAnimator(ctrl.get());
    RunFrames(30);
    a->Play("Atack");
    // The repeat shows that the same mistake is logged once, not on every call; code that calls
    // Play each frame would otherwise flood the log.
    a->Play("Atack");
    a->Play("Attack", 1);
    a->SetBool("Spawning", true);
    EXPECT_FALSE(a->GetBool("Spawning"));
    EXPECT_EQ(Current(a), "Idle");
    // Idle is still at 30 frames, so the refused calls did not restart it either.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    EXPECT_EQ(log.Count("Animator on 'Archer': there is no state named 'Atack'; nothing changes"), 1);
    EXPECT_EQ(log.Count("Animator on 'Archer': there is no layer 1; only layer 0 plays"), 1);
    EXPECT_EQ(log.Count("Animator on 'Archer': there is no parameter named 'Spawning'"), 1);
}

TEST_F(AnimatorTest, BadControllersAreReportedAndTheRestStillRuns) {
    LogCapture log;
    auto ctrl = UnitController();
    ctrl->states[2].length = -1.0f;
    // Placed in front, the three faulty transitions get the numbers 0 to 2 that the messages
    // quote, and they come before the valid Idle to Attack.
    ctrl->transitions.insert(ctrl->transitions.begin(),
                             {Transition("Idle", "Atack", {{"Attacking", true}}),
                              Transition("Idle", "Attack", {{"Atacking", true}}), Transition("Idle", "Attack", {})});
    Animator* a = MakeAnimator(ctrl.get());
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains("AnimatorController 'Units/Unit': transition 0 ('Idle' to 'Atack') goes to an unknown "
                     "state; it is ignored"));
    EXPECT_TRUE(log.Contains("transition 1 ('Idle' to 'Attack') tests the unknown parameter 'Atacking'"));
    EXPECT_TRUE(log.Contains("transition 2 ('Idle' to 'Attack') has neither conditions nor an exit time"));
    EXPECT_TRUE(log.Contains("AnimatorController 'Units/Unit': clip 'Die' has length -1; it is treated as one frame"));
    // The transition with neither conditions nor an exit time must not count as one that always
    // holds, or Idle would already have been left.
    EXPECT_EQ(Current(a), "Idle");
    a->SetBool("Attacking", true);
    // The faulty transitions 0 and 1 are passed over, and the valid one at index 3 fires.
    RunFrames(1);
    EXPECT_EQ(Current(a), "Attack");
}

TEST_F(AnimatorTest, WithoutControllerTheAnimatorDoesNothing) {
    LogCapture log;
    Animator* a = MakeAnimator(nullptr);
    RunFrames(3);
    EXPECT_EQ(log.Count("Animator on 'Archer' has no controller; it does nothing"), 1);
    // With no controller there are no parameters to hold the value, so it is dropped and reads
    // back as false.
    a->SetBool("Attacking", true);
    a->Play("Idle");
    EXPECT_FALSE(a->GetBool("Attacking"));
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_FALSE(info.IsName(""));
    EXPECT_EQ(info.length, 0.0f);
    EXPECT_EQ(a->currentState(), nullptr);

    // A controller set later is followed from its default state; a destroyed one reads as missing.
    auto ctrl = std::make_unique<AnimatorController>();
    ctrl->states = {State("Idle", 1.0f, true)};
    a->controller = ctrl.get();
    RunFrames(6);
    EXPECT_EQ(Current(a), "Idle");
    // The animator still refers to the controller when it is destroyed; the next frame must notice
    // this and drop its current state.
    ctrl.reset();
    RunFrames(1);
    EXPECT_EQ(a->currentState(), nullptr);
}

TEST_F(AnimatorTest, StateEventsFireOncePerLoop) {
    AnimatorController ctrl;
    ctrl.states = {State("Walk", 1.0f, true, 1.0f, {Event(0.0f, "Hit"), Event(1.0f, "Say")}),
                   State("Fall", 0.5f, false, 1.0f, {Event(0.5f, "Step")})};
    Animator* a = MakeAnimator(&ctrl);
    RunFrames(195);
    EXPECT_EQ(recorder->Count("Hit"), 4);
    EXPECT_EQ(recorder->Count("Say:"), 3);
    a->Play("Fall");
    RunFrames(120);
    EXPECT_EQ(recorder->Count("Step:0"), 1);
}

}  // namespace
