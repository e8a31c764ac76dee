/*
 * Checks the two ways of putting work off, invocation by name and coroutines, against the scaled
 * clock. Recorders log their pings with the frame number, and a coroutine component logs its steps
 * the same way, so the tests can name the exact frame in which work ran. They also cover what ends
 * pending work: cancelling, stopping one routine, deactivating the object or destroying it. The
 * two ways differ here: invocations outlive deactivation, routines do not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

class Timers : public CoreTest {};

namespace {
// Writes to a vector owned by the test. The log pointer must be set before a routine starts or a
// frame runs, since both write through it unchecked.
class Waiter : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // The wait argument is copied into the coroutine's own state, but log is read through the
    // component at every step.
    Coroutine Steps(float wait) {
        log->push_back("step1@" + std::to_string(Time::frameCount));
        co_await WaitForSeconds(wait);
        log->push_back("step2@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        log->push_back("step3@" + std::to_string(Time::frameCount));
    }
    void Update() override { log->push_back("update@" + std::to_string(Time::frameCount)); }
};
}  // namespace

// 60 frames of 1/60 s: the first frame whose scaled clock reaches the delay runs the work.
struct ScaleCase {
    // The work runs in frame delay / timeScale * 60, and with no delay in the first frame.
    float timeScale;
    float delay;
    int expectedFrame;  // 0: never within the run
};

class TimeScaleTimers : public Timers, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTimers, InvokeAndRoutinesUseScaledTime) {
    auto [scale, delay, expected] = GetParam();
    Time::timeScale = scale;
    auto* r = MakeRecorder("r");
    r->Invoke("Ping", delay);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    std::vector<std::string> log;
    w->log = &log;
    w->StartCoroutine(w->Steps(delay));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "step1@0") << "the first step runs inside StartCoroutine";
    Take();
    // Twice the latest expected frame, so work that wrongly ran a second time would show up as
    // well.
    for (int i = 0; i < 120; ++i) Frame(1.0f / 60.0f);
    std::vector<std::string> pings;
    for (auto& e : Events())
        if (e.rfind("r.Ping", 0) == 0) pings.push_back(e);
    auto has = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) != log.end(); };
    if (expected == 0) {
        EXPECT_TRUE(pings.empty());
        EXPECT_FALSE(has("step2@" + std::to_string(expected)));
        // A time scale of 0 stops the timers but not the callbacks: all 120 updates still arrive.
        EXPECT_EQ(log.size(), 1u + 120u);  // step 1 and the updates only
    } else {
        EXPECT_THAT(pings, ElementsAre("r.Ping@" + std::to_string(expected)));
        EXPECT_TRUE(has("step2@" + std::to_string(expected)));
        EXPECT_TRUE(has("step3@" + std::to_string(expected + 1))) << "NextFrame resumes in the next frame";
    }
}

// At full speed 0.5 s is reached after 30 frames, at half speed after 60, and at scale 0 not at
// all. A delay of 0 still waits for frame 1 instead of running at once.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTimers,
                         ::testing::Values(ScaleCase{1.0f, 0.5f, 30}, ScaleCase{0.5f, 0.5f, 60},
                                           ScaleCase{0.0f, 0.5f, 0}, ScaleCase{1.0f, 0.0f, 1}));

TEST_F(Timers, WithinAFrameDueWorkRunsAfterUpdateByDueTimeThenRequestOrder) {
    auto* a = MakeRecorder("a");
    auto* b = MakeRecorder("b");
    Frame();
    Take();
    b->Invoke("Ping", 0.02f);
    a->Invoke("Ping", 0.01f);
    b->Invoke("PingArg", 0.01f);  // same due time as a's: after it, in request order
    // Long enough for all three to fall due in this one frame. b's Ping was requested first but is
    // due last, so it runs last.
    Frame(0.05f);
    EXPECT_THAT(Take(),
                ElementsAre("a.Update", "b.Update", "a.Ping@2", "b.Ping0", "b.Ping@2", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Timers, RepeatingGoesOnWhileInactiveAndIsDroppedWithItsComponent) {
    auto* r = MakeRecorder("r");
    Frame(0.1f);
    // The clock is at 0.1 s, so the first call is due at 0.2 s and others follow every 0.1 s.
    r->InvokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Take();
    for (int i = 0; i < 5; ++i) Frame(0.1f);  // at 0.2 … 0.6
    EXPECT_EQ(Take().size(), 5u * 3u);        // Update, Ping, LateUpdate
    r->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.Ping@7", "r.Ping@8", "r.Ping@9"))
        << "invocations go on while the object is inactive";
    r->CancelInvoke("Ping");
    // Without a name, this asks whether anything at all is pending.
    EXPECT_FALSE(r->IsInvoking());
    r->Invoke("Ping", 0.1f);
    Destroy(r);
    Frame(0.01f);  // gone at the end of this frame, before its invocation is due
    // Passes the time at which the invocation was due, so a leftover one would run here.
    Frame(0.2f);
    for (auto& e : Take()) EXPECT_EQ(e.find("Ping"), std::string::npos) << e;
}

TEST_F(Timers, InvokingAnUnknownMethodIsLoggedAndIgnored) {
    LogCapture log;
    auto* r = MakeRecorder("r");
    r->Invoke("Missing", 0.0f);
    // Checking after a frame covers both moments at which the name could be looked up: at the
    // request and when the call falls due.
    Frame();
    EXPECT_TRUE(log.Contains("has no method 'Missing'"));
}

TEST_F(Timers, RoutinesStopWhenTheirObjectGoesInactiveOrIsDestroyed) {
    std::vector<std::string> log;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->log = &log;
    w->StartCoroutine(w->Steps(0.1f));
    w->gameObject()->SetActive(false);
    // No frame runs between the two calls, yet the routine is already lost: activating the object
    // again does not bring it back.
    w->gameObject()->SetActive(true);
    for (int i = 0; i < 20; ++i) Frame(0.05f);
    // Calling rfind with position 0 tests for a prefix.
    for (auto& e : log) EXPECT_EQ(e.rfind("step2", 0), std::string::npos) << "a deactivated routine never resumes";

    log.clear();
    w->StartCoroutine(w->Steps(0.1f));
    Destroy(w->gameObject());
    Frame(0.05f);
    for (int i = 0; i < 5; ++i) Frame(0.05f);
    // Only step1 counts, which was logged inside StartCoroutine. The object goes at the end of the
    // first 0.05 s frame, before the 0.1 s wait is over. From then on w is invalid, so only the
    // log is read.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& e) { return e.rfind("step", 0) == 0; }), 1);
}

TEST_F(Timers, StopCoroutineStopsOnlyThatRoutine) {
    std::vector<std::string> log;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->log = &log;
    RoutineHandle first = w->StartCoroutine(w->Steps(0.1f));
    w->StartCoroutine(w->Steps(0.2f));
    w->StopCoroutine(first);
    // Runs 0.5 s, past both waits, so the single step2 must come from the routine that was not
    // stopped.
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& e) { return e.rfind("step2", 0) == 0; }), 1);
}
