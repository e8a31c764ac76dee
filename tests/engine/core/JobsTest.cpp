#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Recorder.h"
#include "engine/core/Jobs.h"
#include "engine/core/ParallelPose.h"

using namespace engine;
using namespace enginetest;

namespace {

class JobsTest : public CoreTest {
protected:
    void TearDown() override {
        Jobs::SetThreadCount(0);
        CoreTest::TearDown();
    }
};

// Every item exactly once, for any thread count and range size, with calls back to back, after the
// workers fell asleep and after one or two early wake-ups; and the sleeping workers wake up and take part.
TEST_F(JobsTest, ParallelForCoversEveryItemOnceAndWakesSleepingWorkers) {
    for (int threads : {1, 2, 4, 15}) {
        Jobs::SetThreadCount(threads);
        for (int grain : {1, 7, 64}) {
            for (int call = 0; call < 5; ++call) {
                if (call >= 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the pool sleeps
                if (call >= 3) Jobs::WakeUp();
                if (call == 4) Jobs::WakeUp();
                std::vector<std::atomic<int>> hits(1000);
                Jobs::ParallelFor(1000, grain, [&](int begin, int end, int worker) {
                    if (threads > 1) {  // one thread: a single call
                        EXPECT_LE(end - begin, grain);
                    }
                    EXPECT_GE(worker, 0);
                    EXPECT_LT(worker, threads);
                    for (int i = begin; i < end; ++i) hits[static_cast<std::size_t>(i)]++;
                });
                for (std::size_t i = 0; i < hits.size(); ++i)
                    ASSERT_EQ(hits[i].load(), 1) << threads << " threads, ranges of " << grain << ", item " << i;
            }
        }
    }
    // After a sleep, slow items leave the woken workers time to join in (the caller alone would take
    // 40 ms); tried a few times, as a loaded machine may not give a worker a core at once.
    Jobs::SetThreadCount(4);
    bool helped = false;
    for (int attempt = 0; attempt < 5 && !helped; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::atomic<int> byWorkers{0};
        Jobs::ParallelFor(200, 1, [&](int, int, int worker) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (worker != 0) byWorkers++;
        });
        helped = byWorkers.load() > 0;
    }
    EXPECT_TRUE(helped);
}

struct Heard {
    std::vector<int> order;
    static void OnChange(PoseWatch* w) {
        auto* self = static_cast<std::pair<Heard*, int>*>(w->owner);
        self->first->order.push_back(self->second);
    }
};

// Items under different roots run on the threads; items under one root run in order on one thread,
// and the watches the items raise are heard afterwards in item order, as one after another would.
TEST_F(JobsTest, ParallelUnderRootsKeepsOrderWithinARootAndHearsWatchesInItemOrder) {
    constexpr int kRoots = 40;
    std::vector<Transform*> roots, children;
    for (int i = 0; i < kRoots; ++i) {
        roots.push_back(GameObject::Create("root")->transform());
        children.push_back(GameObject::Create("child")->transform());
        children.back()->SetParent(roots.back(), false);
    }
    Heard heard;
    std::vector<std::pair<Heard*, int>> owners(static_cast<std::size_t>(kRoots) * 2);
    std::vector<PoseWatch> watches(owners.size());
    // Items 0 … 79: item 2r moves root r, item 2r + 1 moves its child; item i's watch is on what it moves.
    std::vector<const Transform*> itemRoots;
    for (int i = 0; i < kRoots * 2; ++i) {
        owners[static_cast<std::size_t>(i)] = {&heard, i};
        PoseWatch& w = watches[static_cast<std::size_t>(i)];
        w.onChange = &Heard::OnChange;
        w.owner = &owners[static_cast<std::size_t>(i)];
        Transform* moved = i % 2 ? children[static_cast<std::size_t>(i / 2)] : roots[static_cast<std::size_t>(i / 2)];
        moved->AddWatch(&w);
        itemRoots.push_back(roots[static_cast<std::size_t>(i / 2)]);
    }
    Jobs::SetThreadCount(8);
    std::vector<int> seenByChild(static_cast<std::size_t>(kRoots), -1);
    ParallelUnderRoots(itemRoots, 2, [&](int i) {
        const std::size_t r = static_cast<std::size_t>(i / 2);
        if (i % 2 == 0) {
            roots[r]->SetLocalPosition({static_cast<float>(r), 0, 0});
        } else {
            // The root's item ran first: the child sees the moved root.
            seenByChild[r] = static_cast<int>(children[r]->position().x + 0.5f);
            children[r]->SetLocalPosition({0, 1, 0});
        }
    });
    for (int r = 0; r < kRoots; ++r) EXPECT_EQ(seenByChild[static_cast<std::size_t>(r)], r);
    // Moving root r raised its own watch (2r) and its child's (2r + 1), both during item 2r.
    std::vector<int> expected;
    for (int i = 0; i < kRoots * 2; ++i) expected.push_back(i);
    EXPECT_EQ(heard.order, expected);
    for (PoseWatch& w : watches)
        if (w.node) w.node->RemoveWatch(&w);
}

}  // namespace
