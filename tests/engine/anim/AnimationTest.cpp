/*
 * Checks the clip player by stepping the world a fixed number of frames and comparing play state,
 * event calls, log lines and child poses with values worked out by hand. The tests build a player
 * through MakePlayer, start a clip and run frames of 1/60 s, so 30 frames are 0.5 s of play time.
 * Time moves only when a test runs frames, which lets it look at the state between a call and the
 * next frame. Tests that go through several cases reset the world before building a new player.
 */
#include "AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimationTest : public AnimTest {
protected:
    // A player on a fresh object with the given clips, with an event recorder beside it.
    Animation* MakePlayer(std::vector<AnimationClip> clips) {
        // The name appears in the warnings that the tests compare word for word.
        GameObject* go = GameObject::Create("Knight");
        recorder = go->AddComponent<EventRecorder>();
        Animation* a = go->AddComponent<Animation>();
        // The clips arrive after the component was added, so a default clip can start no earlier
        // than Start, in the next frame.
        a->clips = std::move(clips);
        return a;
    }
    // Belongs to the player made last. A world reset destroys the object, so MakePlayer has to run
    // again before this is used.
    EventRecorder* recorder = nullptr;
};

struct LifeCase {
    const char* label;
    WrapMode mode;
    float length, speed;
    // A Once clip of 0.5 s ends in frame 30 and so still plays after 29. At double speed it takes
    // 15 frames, which gives 14.
    int lastPlayingFrame;  // -1: still playing after 300 frames
};

TEST_F(AnimationTest, IsPlayingFollowsTheWrapMode) {
    const LifeCase cases[] = {
        {"Once", WrapMode::Once, 0.5f, 1.0f, 29},
        {"Once at double speed", WrapMode::Once, 0.5f, 2.0f, 14},
        {"Loop", WrapMode::Loop, 0.5f, 1.0f, -1},
        {"PingPong", WrapMode::PingPong, 0.5f, 1.0f, -1},
        {"ClampForever", WrapMode::ClampForever, 0.5f, 1.0f, -1},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.label);
        World::Get().Reset();
        Animation* a = MakePlayer({Clip("Attack", c.length, c.mode, {}, c.speed)});
        ASSERT_TRUE(a->Play("Attack"));
        // The endless modes get 300 frames, or 5 s: ten lengths of the 0.5 s clip.
        int frames = c.lastPlayingFrame < 0 ? 300 : c.lastPlayingFrame;
        RunFrames(frames);
        EXPECT_TRUE(a->IsPlaying("Attack"));
        EXPECT_TRUE(a->isPlaying());
        // One more frame must end the Once clips and leave the other modes playing.
        RunFrames(1);
        EXPECT_EQ(a->IsPlaying("Attack"), c.lastPlayingFrame < 0);
        EXPECT_EQ(a->isPlaying(), c.lastPlayingFrame < 0);
    }
}

TEST_F(AnimationTest, PlayTimeAndLocalTimePerWrapMode) {
    Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop), Clip("Swing", 1.0f, WrapMode::PingPong),
                               Clip("Hold", 1.0f, WrapMode::ClampForever)});
    // Normalized time keeps counting over the loops, while local time is the place within the
    // clip. Walk at 2.5 is half way through its third loop; Swing at 1.5 is half way back, also
    // 0.5; Hold stops at 1 for both.
    struct Case {
        const char* clip;
        float local, normalized;
    } cases[] = {{"Walk", 0.5f, 2.5f}, {"Swing", 0.5f, 1.5f}, {"Hold", 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        a->Play(c.clip);
        // A normalized time of 1 marks the clamped clip, which runs 150 frames, well past its end.
        // For the others the clips are 1 s long, so 2.5 means 150 frames and 1.5 means 90.
        RunFrames(c.normalized == 1.0f ? 150 : static_cast<int>(c.normalized * 60));
        const AnimationState* s = a->currentState();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, c.clip);
        EXPECT_NEAR(s->normalizedTime(), c.normalized, 1e-4);
        EXPECT_NEAR(s->localTime(), c.local, 1e-4);
    }
}

struct EventCase {
    const char* label;
    WrapMode mode;
    float length;
    std::vector<float> eventTimes;  // each calls Step with its index as argument
    int frames;
    // Runs parallel to eventTimes: entry i is the number of calls expected from event i.
    std::vector<int> expectedCounts;
};

TEST_F(AnimationTest, EventsFireOncePerCrossing) {
    // The Loop case runs 195 frames, 3.25 s, so the event at 0.5 is met at 0.5, 1.5 and 2.5 and
    // the end event at 1, 2 and 3. The PingPong case runs 4.1 s: time 0 is met at 0, 2 and 4, the
    // event at 0.25 at 0.25, 1.75, 2.25 and 3.75, and the far end at 1 and 3.
    const EventCase cases[] = {
        // Loops start at 0, 1, 2, 3; an event at the end belongs to the turn into the next loop.
        {"Loop", WrapMode::Loop, 1.0f, {0.0f, 0.5f, 1.0f}, 195, {4, 3, 3}},
        {"Once, at both ends", WrapMode::Once, 1.0f, {0.0f, 1.0f}, 120, {1, 1}},
        {"ClampForever holds without refiring", WrapMode::ClampForever, 0.5f, {0.5f}, 120, {1}},
        // Turns at 0, 1, 2, 3, 4: an inner event is met going forwards and backwards.
        {"PingPong", WrapMode::PingPong, 1.0f, {0.0f, 0.25f, 1.0f}, 246, {3, 4, 2}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        World::Get().Reset();
        std::vector<AnimationEvent> events;
        for (std::size_t i = 0; i < c.eventTimes.size(); ++i) {
            // The index travels as the int argument, so one receiver method can tell the events
            // apart as "Step:0", "Step:1" and so on.
            events.push_back(Event(c.eventTimes[i], "Step"));
            events.back().intParameter = static_cast<int>(i);
        }
        Animation* a = MakePlayer({Clip("Clip", c.length, c.mode, events)});
        a->Play("Clip");
        RunFrames(c.frames);
        for (std::size_t i = 0; i < c.expectedCounts.size(); ++i)
            EXPECT_EQ(recorder->Count("Step:" + std::to_string(i)), c.expectedCounts[i]) << "event " << i;
    }
}

TEST_F(AnimationTest, EventsFireInTheFrameTheirTimeIsCrossed) {
    Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop, {Event(0.0f, "Hit"), Event(0.51f, "Say")}),
                               Clip("Attack", 0.5f, WrapMode::Once, {Event(0.5f, "Land")})});
    a->Play("Walk");
    RunFrames(125);
    // Frame n covers play time [(n-1)/60, n/60): time 0 is in frame 1, a new loop every 60 frames.
    EXPECT_EQ(recorder->FramesOf("Hit"), (std::vector<int>{1, 61, 121}));
    // 0.51 s is 30.6 frames, inside frame 31 rather than on the border between two frames, and it
    // comes round again 60 frames later.
    EXPECT_EQ(recorder->FramesOf("Say:"), (std::vector<int>{31, 91}));

    // The end event of a Once clip comes in the frame the clip ends, which is its last playing frame.
    a->Play("Attack");
    // The frame counter has already moved on during the walk, so the attack's end is measured from
    // here.
    const int start = Time::frameCount;
    RunFrames(30);
    EXPECT_EQ(recorder->FramesOf("Land:0.000000"), (std::vector<int>{start + 30}));
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, EventArgumentsFollowTheReceiversParameterType) {
    AnimationEvent step = Event(0.0f, "Step"), land = Event(0.0f, "Land"), say = Event(0.0f, "Say"),
                   hit = Event(0.0f, "Hit");
    // Each event carries all three arguments, so the one that arrives depends on the receiver's
    // parameter alone. The clip below takes copies, so they must be set before it is built.
    for (AnimationEvent* e : {&step, &land, &say, &hit}) {
        e->intParameter = 7;
        e->floatParameter = 2.5f;
        e->stringParameter = "roar";
    }
    Animation* a = MakePlayer({Clip("Clip", 1.0f, WrapMode::Once, {step, land, say, hit})});
    a->Play("Clip");
    RunFrames(1);
    std::vector<std::string> got;
    for (auto& c : recorder->calls) got.push_back(c.what);
    // All four events lie at time 0, so this also fixes that events of equal time fire in the
    // order of the clip's list.
    EXPECT_EQ(got, (std::vector<std::string>{"Step:7", "Land:2.500000", "Say:roar", "Hit"}));
}

// In 120 frames the 0.5 s loop passes the event four times, at 0.1, 0.6, 1.1 and 1.6 s, yet a
// single log line is allowed. The missing receiver must not stop the clip either.
TEST_F(AnimationTest, EventWithoutReceiverLogsOncePerFunction) {
    LogCapture log;
    Animation* a = MakePlayer({Clip("Walk", 0.5f, WrapMode::Loop, {Event(0.1f, "OnShoot")})});
    a->Play("Walk");
    RunFrames(120);
    EXPECT_EQ(log.Count("Animation on 'Knight': clip 'Walk' has an event calling 'OnShoot', which no component "
                        "of the object has"),
              1);
    EXPECT_TRUE(a->IsPlaying("Walk"));
}

TEST_F(AnimationTest, UnknownOrEmptyNamePlaysNothingAndWarnsOncePerName) {
    LogCapture log;
    Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop)});
    a->Play("Walk");
    RunFrames(30);
    // Three failing calls share one warning per name, CrossFade included. The empty string counts
    // as a name of its own here and does not stand for the default clip.
    for (const char* name : {"", "Runing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(a->Play(name));
        EXPECT_FALSE(a->Play(name));
        EXPECT_FALSE(a->CrossFade(name));
        EXPECT_FALSE(a->IsPlaying(name));
        EXPECT_EQ(a->GetState(name), nullptr);
        EXPECT_EQ(
            log.Count(std::string("Animation on 'Knight': there is no clip named '") + name + "'; nothing is played"),
            1);
        // The current clip keeps playing where it was.
        EXPECT_TRUE(a->IsPlaying("Walk"));
        // No frame ran since the 30 frames of walking, so exactly that 0.5 s must still be there.
        EXPECT_NEAR((*a)["Walk"]->time, 0.5f, 1e-4);
    }
    // Play without a name takes the default clip, and an empty default gives nothing to play.
    a->clip = "";
    EXPECT_FALSE(a->Play());
}

TEST_F(AnimationTest, PlayRestartsOnlyAClipThatIsNotPlaying) {
    Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop), Clip("Attack", 0.5f, WrapMode::Once)});
    a->Play("Walk");
    RunFrames(30);
    EXPECT_TRUE(a->Play("Walk"));  // already playing: goes on
    RunFrames(1);
    // 31 frames rather than 1 shows that the second Play did not restart the clip.
    EXPECT_NEAR(a->GetState("Walk")->time, 31 * kFrame, 1e-4);

    a->Rewind("Walk");
    // Rewind moves the play time and leaves the clip playing, unlike Stop at the end of this test,
    // which does both.
    EXPECT_EQ(a->GetState("Walk")->time, 0.0f);
    EXPECT_TRUE(a->IsPlaying("Walk"));

    a->Play("Attack");  // another clip stops the walk
    EXPECT_FALSE(a->IsPlaying("Walk"));
    // 40 frames are more than the 30 that the 0.5 s clip needs.
    RunFrames(40);  // the attack ended on its own
    EXPECT_FALSE(a->isPlaying());
    a->Play("Attack");  // an ended Once clip starts over
    RunFrames(1);
    // One frame of play time proves the restart; going on from the old end would give more than
    // 0.5 s.
    EXPECT_NEAR(a->GetState("Attack")->time, kFrame, 1e-5);

    a->GetState("Attack")->time = 0.2f;  // game code sets play time (running clips start at random)
    RunFrames(1);
    EXPECT_NEAR(a->GetState("Attack")->time, 0.2f + kFrame, 1e-5);

    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->GetState("Attack")->time, 0.0f);
}

TEST_F(AnimationTest, CrossFadeSwitchesAtOnceAndRemembersTheFade) {
    Animation* a = MakePlayer({Clip("Idle", 1.0f, WrapMode::Loop), Clip("Run", 1.0f, WrapMode::Loop)});
    a->Play("Idle");
    RunFrames(1);
    // 0.26 s are 15.6 frames, so the fade is still remembered after 15 frames and gone after the
    // 16th. Only the name and length of the fade remain of Idle: it stops counting as playing at
    // once.
    EXPECT_TRUE(a->CrossFade("Run", 0.26f));
    EXPECT_TRUE(a->IsPlaying("Run"));
    EXPECT_FALSE(a->IsPlaying("Idle"));
    EXPECT_EQ(a->fadingFrom(), "Idle");
    EXPECT_EQ(a->fadeLength(), 0.26f);
    RunFrames(15);
    EXPECT_EQ(a->fadingFrom(), "Idle");
    RunFrames(1);
    EXPECT_EQ(a->fadingFrom(), "");
}

TEST_F(AnimationTest, BadClipContentIsReportedAndMadeSafe) {
    LogCapture log;
    Animation* a = MakePlayer({Clip("Blink", 0.0f, WrapMode::Once, {Event(0.0f, "Hit")}),
                               Clip("Swing", 1.0f, WrapMode::Once, {Event(5.0f, "Say"), Event(-1.0f, "Step")})});
    // Starting Blink alone is enough to get the warnings about Swing too, so the clips of the
    // player are checked together and not one by one as they are played.
    ASSERT_TRUE(a->Play("Blink"));
    EXPECT_TRUE(log.Contains("Animation on 'Knight': clip 'Blink' has length 0; it is treated as one frame"));
    EXPECT_TRUE(log.Contains("event 'Say' of clip 'Swing' at 5 s lies outside the clip (0 to 1 s); it fires at 1 s"));
    EXPECT_TRUE(log.Contains("event 'Step' of clip 'Swing' at -1 s lies outside the clip"));
    EXPECT_NEAR(a->GetClip("Blink")->length, 1.0f / 60.0f, 1e-6);
    // With its length raised to 1/60 s, Blink still gets its event and ends within this one frame.
    RunFrames(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(recorder->Count("Hit"), 1);

    a->Play("Swing");
    // The event at -1 s is moved to the clip's start and so fires in the first frame.
    RunFrames(1);
    EXPECT_EQ(recorder->Count("Step:0"), 1);
    EXPECT_EQ(recorder->Count("Say:"), 0);
    // Together with the frame above this makes 60 frames, the full second, where the event moved
    // from 5 s to the end fires.
    RunFrames(59);
    EXPECT_EQ(recorder->Count("Say:"), 1);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, StopFromAnEventCutsTheFrameShort) {
    // The default limit of 1/3 s would cut the 0.35 s step below. The setting is static, so it is
    // put back right after that frame.
    Time::maximumDeltaTime = 1.0f;
    Animation* a = MakePlayer({Clip("Loop", 0.1f, WrapMode::Loop, {Event(0.02f, "StopPlayer"), Event(0.05f, "Hit")})});
    a->Play("Loop");
    RunFrames(1, 0.35f);  // crosses both events of several loops in one step
    Time::maximumDeltaTime = 1.0f / 3.0f;
    EXPECT_EQ(recorder->Count("StopPlayer"), 1);
    // The step already reaches past 0.05 s, but Stop was called at 0.02 s, so neither this event
    // nor those of the later loops may follow.
    EXPECT_EQ(recorder->Count("Hit"), 0);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, OnlyEnabledPlayersOnActiveObjectsAdvance) {
    struct Case {
        const char* label;
        void (*pause)(Animation*);
        void (*resume)(Animation*);
    } cases[] = {
        {"component disabled", [](Animation* a) { a->SetEnabled(false); }, [](Animation* a) { a->SetEnabled(true); }},
        {"object inactive", [](Animation* a) { a->gameObject()->SetActive(false); },
         [](Animation* a) { a->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World::Get().Reset();
        // Players are counted by a shared system, so this shows that the reset also removed the
        // player of the case before.
        EXPECT_EQ(AnimationSystem::Get().playerCount(), 0u);
        Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop)});
        a->Play("Walk");
        RunFrames(6);
        c.pause(a);
        RunFrames(30);
        // Six frames gave 0.1 s and the 30 paused frames add nothing. The clip then goes on from
        // there to 0.2 s, without a restart or a jump to catch up.
        EXPECT_NEAR(a->GetState("Walk")->time, 0.1f, 1e-5);
        c.resume(a);
        RunFrames(6);
        EXPECT_NEAR(a->GetState("Walk")->time, 0.2f, 1e-5);
        EXPECT_TRUE(a->IsPlaying("Walk"));
    }
    World::Get().Reset();
    EXPECT_EQ(AnimationSystem::Get().playerCount(), 0u);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClip) {
    // Fields set in code after AddComponent: the default clip starts at Start.
    Animation* a = MakePlayer({Clip("Idle", 1.0f, WrapMode::Loop, {Event(0.0f, "Hit")})});
    a->clip = "Idle";
    RunFrames(1);
    EXPECT_TRUE(a->IsPlaying("Idle"));
    // The event at time 0 is not lost when the clip starts by itself: Start and the first advance
    // fall in the same frame.
    EXPECT_EQ(recorder->Count("Hit"), 1);

    // A copy has its fields before it is enabled and plays at once, with its own play time.
    GameObject* copy = Instantiate(a->gameObject(), Vector3(), Quaternion());
    Animation* b = copy->GetComponent<Animation>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsPlaying("Idle"));
    // The original is already one frame in, so zero here shows that the play time was not copied
    // along.
    EXPECT_EQ(b->GetState("Idle")->time, 0.0f);

    // A Play in code before Start wins over the default; with playAutomatically off nothing plays.
    Animation* c = MakePlayer({Clip("Idle", 1.0f, WrapMode::Loop), Clip("Run", 1.0f, WrapMode::Loop)});
    c->clip = "Idle";
    // This call comes before the first frame and thus before Start, which must then leave Run
    // playing.
    c->Play("Run");
    Animation* d = MakePlayer({Clip("Idle", 1.0f, WrapMode::Loop)});
    d->clip = "Idle";
    d->playAutomatically = false;
    RunFrames(1);
    EXPECT_TRUE(c->IsPlaying("Run"));
    EXPECT_FALSE(c->IsPlaying("Idle"));
    EXPECT_FALSE(d->isPlaying());
}

TEST_F(AnimationTest, AddClipReplacesByNameAndKeepsPlayState) {
    Animation* a = MakePlayer({Clip("Walk", 1.0f, WrapMode::Loop)});
    a->Play("Walk");
    RunFrames(30);
    // The walk is 0.5 s in. The replacement keeps that time, and with a length of 2 s the
    // normalized time becomes 0.25.
    a->AddClip(Clip("Walk", 2.0f, WrapMode::Loop, {Event(0.6f, "Hit")}));
    a->AddClip(Clip("Jump", 1.0f, WrapMode::Once));
    EXPECT_EQ(a->GetClipCount(), 2);
    EXPECT_TRUE(a->IsPlaying("Walk"));
    EXPECT_NEAR(a->GetState("Walk")->normalizedTime(), 0.25f, 1e-4);
    // The 37 frames so far reach 0.617 s, just past the new clip's event at 0.6 s.
    RunFrames(7);
    EXPECT_EQ(recorder->Count("Hit"), 1);
    EXPECT_TRUE(a->Play("Jump"));
}

}  // namespace

namespace {

// Each key is a pair of time in seconds and value; the path names a child of the player's object.
AnimationCurve Curve(std::string path, AnimatedProperty property, std::vector<Vector2> keys) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

TEST_F(AnimationTest, CurvesPoseTheChildrenAndTheRestPoseComesBack) {
    Animation* a = MakePlayer({});
    Transform* arm = GameObject::Create("Arm")->transform();
    arm->SetParent(a->transform(), false);
    arm->SetLocalPosition({0.3f, 1.4f, 0});
    Transform* leg = GameObject::Create("Leg")->transform();
    leg->SetParent(a->transform(), false);
    AnimationClip swing = Clip("Attacking", 1.0f, WrapMode::Once);
    // The position ends at 1.6, away from the arm's rest height of 1.4, so the check after the
    // clip's end can tell the rest pose from a pose held at the last key.
    swing.curves = {Curve("Arm", AnimatedProperty::RotationX, {{0, 0}, {0.5f, 90}, {1, 0}}),
                    Curve("Arm", AnimatedProperty::PositionY, {{0, 1.4f}, {1, 1.6f}})};
    AnimationClip walk = Clip("Running", 0.4f, WrapMode::Loop);
    walk.curves = {Curve("Leg", AnimatedProperty::RotationX, {{0, -30}, {0.2f, 30}, {0.4f, -30}}),
                   Curve("Nowhere", AnimatedProperty::ScaleY, {{0, 2}})};
    a->clips = {swing, walk};
    LogCapture log;

    ASSERT_TRUE(a->Play("Attacking"));
    RunFrames(15);  // 0.25 s: half way up, linearly
    // The rise is 90 degrees in 0.5 s, or 3 per frame, so the tolerance is half a frame. The
    // height is 1.4 + 0.25 * 0.2 = 1.45.
    EXPECT_NEAR(arm->localEulerAngles().x, 45.0f, 1.5f);
    EXPECT_NEAR(arm->localPosition().y, 1.45f, 0.01f);
    EXPECT_NEAR(arm->localPosition().x, 0.3f, 1e-5f) << "what no curve names keeps its rest value";
    RunFrames(60);  // the clip has ended: back to rest
    EXPECT_FALSE(a->IsPlaying("Attacking"));
    EXPECT_NEAR(arm->localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(arm->localPosition().y, 1.4f, 1e-5f);

    ASSERT_TRUE(a->Play("Running"));
    RunFrames(30);  // 0.5 s into a 0.4 s loop: 0.1 s, half way from -30 to 30
    // DeltaAngle measures round the circle, so an angle given as 359.5 would count as -0.5 and not
    // as far from zero.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, leg->localEulerAngles().x), 0.0f, 1.5f);
    RunFrames(6);  // 0.2 s: the top of the swing
    EXPECT_NEAR(leg->localEulerAngles().x, 30.0f, 1.5f);
    EXPECT_NEAR(arm->localEulerAngles().x, 0.0f, 1e-3f) << "the arm rests while the walk plays";
    int warnings = 0;
    // The loop plays for 36 frames with the unmatched path, and one line naming it is allowed in
    // all that time.
    for (const auto& l : log.lines()) warnings += l.find("'Nowhere'") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "a path to nothing is reported once";
}

}  // namespace
