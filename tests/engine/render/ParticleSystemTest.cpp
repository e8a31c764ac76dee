/*
 * Steps particle systems through frames of fixed length and checks their counts, positions and
 * states. Most tests take a silent system from Make, set its modules, start it with Play and then
 * advance the world. The states are separate: a system may be playing without emitting, and may
 * still hold live particles after Stop. The last test runs one large scene on a single thread and
 * again on many, and expects identical results.
 */
#include <string>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

// Frames of 1/16 s add up exactly, so the edges of `duration` and `startLifetime` fall on frames.
constexpr float kDt = 1.0f / 16.0f;

class ParticleTest : public RenderTest {
protected:
    // A stopped system (playOnAwake off) on a new object, optionally under `parent`.
    ParticleSystem* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        // The component must be added while the object is inactive. A system plays on awake by
        // default, so on an active object it would already have started before the flag could be
        // cleared.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, NonLoopingSystemPlaysForDurationPlusLifetime) {
    ParticleSystem* ps = Make("Puff");
    ps->main().loop = false;
    ps->main().duration = 1.0f;
    ps->main().startLifetime = 0.5f;
    // 16 per second at 1/16 s a frame is exactly one particle per frame, which makes the counts
    // below whole numbers.
    ps->emission().rateOverTime = 16.0f;
    ps->emission().burst = 5;
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1, kDt);
    EXPECT_EQ(ps->particleCount(), 5 + 1);  // the burst and one frame of rate
    Frames(7, kDt);                         // 0.5 s: the burst and the first frame's particle have died
    // 5 + 8 particles have been emitted by now. The lifetime of 0.5 s is 8 frames, so 6 of them
    // are gone and 7 remain.
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_TRUE(ps->isEmitting());

    Frames(8, kDt);  // 1 s: emission is over
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(7, kDt);
    // Playing outlasts emission by one lifetime: it still holds after 23 frames (1.4375 s) and
    // ends with the 24th, at 1 + 0.5 s.
    EXPECT_TRUE(ps->isPlaying());
    Frames(1, kDt);  // 1.5 s
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, LoopingSystemBurstsEveryCycleUntilStopped) {
    ParticleSystem* ps = Make("Fountain");
    ps->main().duration = 0.5f;
    // Longer than the whole test, so no particle dies and the count is simply all that was
    // emitted: 4 bursts of 3. The burst due at the 2 s mark itself has not come yet.
    ps->main().startLifetime = 10.0f;
    ps->emission().rateOverTime = 0.0f;
    ps->emission().burst = 3;
    ps->Play();
    Frames(32, kDt);  // 2 s: four cycles
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(16, kDt);
    EXPECT_EQ(ps->particleCount(), 12);  // what was out lives on
    // With particles still out, a system that no longer plays does not count as stopped; clearing
    // them brings that about at once.
    EXPECT_FALSE(ps->isStopped());
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, PlayAndStopCarryToChildSystemsUnlessAskedNot) {
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Child", root->gameObject());
    ParticleSystem* grandchild = Make("Grandchild", child->gameObject());

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // The root has already stopped by itself, yet the call still reaches down to the systems below
    // it.
    root->Stop();
    EXPECT_FALSE(grandchild->isPlaying());

    child->gameObject()->SetActive(false);  // inactive children are left alone
    child->gameObject()->SetActive(true);
    grandchild->gameObject()->SetActive(false);
    root->Play();
    grandchild->gameObject()->SetActive(true);
    // Only the grandchild was inactive when Play went down the tree. Its playOnAwake is off, so
    // waking it later does not start it either.
    EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(ParticleTest, EmissionOffKeepsPlayingWithoutParticles) {
    ParticleSystem* ps = Make("Dust");
    ps->emission().enabled = false;
    ps->emission().burst = 10;
    ps->Play();
    Frames(16, kDt);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->emission().enabled = true;
    // Whether it emits is read from the module's current setting, so the answer changes without a
    // new Play or a frame.
    EXPECT_TRUE(ps->isEmitting());
    Frames(16, kDt);
    // The burst was due at the start of the cycle, while emission was off, and is not made up for
    // later; otherwise there would be 20.
    EXPECT_EQ(ps->particleCount(), 10);  // rate 10 over one second
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = Make("Smoke");
    ps->Play();
    // A quarter of a second at the default rate of 10 per second is enough for at least one
    // particle, which front() needs.
    Frames(4, kDt);
    const Vector3 where = ps->particles().front().position;
    const int count = ps->particleCount();
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    Frames(8, kDt);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().position, where);
    ps->Play();
    Frames(1, kDt);
    EXPECT_NE(ps->particles().front().position, where);
    // Four frames before the pause and one after it; the eight paused frames do not count.
    EXPECT_NEAR(ps->time(), 5 * kDt, 1e-6f);  // the cycle went on, not over
}

TEST_F(ParticleTest, ParticlesFlyForwardAndRespectTheCap) {
    ParticleSystem* ps = Make("Jet");
    ps->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
    // No spread, so particles travel exactly along the object's forward axis and the distance
    // below can be worked out.
    ps->shape().angle = 0.0f;
    ps->main().startSpeed = 4.0f;
    ps->main().maxParticles = 7;
    ps->Emit(20);
    // The cap cuts the request short: of 20 asked for, 7 come out and the rest are dropped.
    EXPECT_EQ(ps->particleCount(), 7);
    Frames(4, kDt);  // stopped systems still move what they emitted
    // 4 units per second for 4/16 s is 1 unit.
    EXPECT_NEAR(ps->particles().front().position.x, 1.0f, 1e-4f);
    EXPECT_LT(ps->particles().front().color.a, 1.0f);  // fading over its life
}

TEST_F(ParticleTest, PlayOnAwakeAndDisableAndReset) {
    GameObject* go = GameObject::Create("Auto");
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    Frames(4, kDt);
    EXPECT_GT(ps->particleCount(), 0);
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // Disabling clears the particles as well, unlike a plain Stop, and enabling starts the system
    // again.
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    World::Get().Reset();
    // The reset must also take the systems off the render system's list, which holds raw pointers
    // and would otherwise keep dangling ones.
    EXPECT_TRUE(RenderSystem::Get().particleSystems().empty());
}

TEST_F(ParticleTest, ContentSetsModulesAsRecordsOrPlainFields) {
    const ClassInfo* info = Registry::Find("ParticleSystem");
    ASSERT_NE(info, nullptr);
    ParticleSystem* ps = Make("Configured");
    NoReferences ctx;
    // "duration" and "loop" belong to main() in code but are plain fields in content, while
    // "emission" is read as one record.
    info->FindField("duration")->read(ps, Json(2.5), ctx);
    info->FindField("loop")->read(ps, Json(false), ctx);
    info->FindField("emission")->read(ps, Json::parse(R"({"enabled": false, "rateOverTime": 3, "burst": 2})"), ctx);
    EXPECT_FLOAT_EQ(ps->main().duration, 2.5f);
    EXPECT_FALSE(ps->main().loop);
    EXPECT_FALSE(ps->emission().enabled);
    EXPECT_EQ(ps->emission().burst, 2);
    // An unknown key inside a record is an error, not something to skip.
    EXPECT_THROW(info->FindField("emission")->read(ps, Json::parse(R"({"rate": 3})"), ctx), ContentError);

    // Registered methods start and stop the whole tree.
    EXPECT_TRUE(Registry::Call(ps, "Play"));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(Registry::Call(ps, "Stop"));
    EXPECT_FALSE(ps->isPlaying());
}

// Many systems advance on the worker threads: each ends where it ends on one thread, and the list keeps
// its order of enabling when systems in the middle leave.
TEST_F(ParticleTest, ManySystemsAdvanceAsOnOneThread) {
    // Builds the scene, runs it with the given number of threads and returns every particle
    // position, in the order of the render system's list.
    auto run = [this](int threads) {
        Jobs::SetThreadCount(threads);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 200; ++i) {
            ParticleSystem* ps = Make(("Sparks" + std::to_string(i)).c_str());
            ps->transform()->SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            // Between 0.30 and 0.36 s, well within the run of 20 frames (1.25 s), so particles die
            // as well as appear while the threads work.
            ps->main().startLifetime = 0.3f + 0.01f * static_cast<float>(i % 7);
            ps->main().gravityModifier = 0.5f;
            ps->emission().rateOverTime = 40.0f;
            ps->shape().angle = 25.0f;
            ps->Play();
            systems.push_back(ps);
        }
        // Takes 34 systems out of the middle of the list: numbers 50, 53 and so on up to 149.
        for (int i = 50; i < 150; i += 3) systems[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
        Frames(20, kDt);
        std::vector<Vector3> where;
        for (ParticleSystem* ps : RenderSystem::Get().particleSystems())
            for (const Particle& p : ps->particles()) where.push_back(p.position);
        // Copied before the reset, which empties the list.
        const std::vector<ParticleSystem*> order = RenderSystem::Get().particleSystems();
        World::Get().Reset();
        Jobs::SetThreadCount(0);
        // The systems are destroyed by now, so their pointers may only be compared, not followed.
        std::vector<ParticleSystem*> expected;
        for (int i = 0; i < 200; ++i)
            if (i < 50 || i >= 150 || (i - 50) % 3 != 0) expected.push_back(systems[static_cast<std::size_t>(i)]);
        EXPECT_EQ(order, expected);
        return where;
    };
    const std::vector<Vector3> serial = run(1);
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(serial.empty());
    // Compared without tolerance, so a system's random values and the order of its sums must not
    // depend on which thread advances it, nor on an earlier run.
    EXPECT_EQ(run(15), serial);
}

}  // namespace
}  // namespace engine
