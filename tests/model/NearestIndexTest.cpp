// The spatial index of a side list makes exactly the choice of the plain walk: over thousands of random
// layouts (ties on a coarse lattice, entries stacked on one spot, searchers inside and far outside the
// crowd), with current choices near and far, and after the list and its members changed between searches
// (removals, additions, moves, members destroyed while still listed).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "model/NearestIndex.h"
#include "model/SideList.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using kestrune::FindNearest;
using kestrune::NearestChoice;
using kestrune::ScanNearest;
using kestrune::SideList;

constexpr float kKeep = 2.0f;

class NearestIndexTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Get().Reset(); }
    void TearDown() override { engine::World::Get().Reset(); }

    std::mt19937 rng{20261230u};
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

    // Half the layouts on a lattice of 0.5, so that equal distances and entries within 2 are common.
    Vector3 Spot(float spread, bool lattice) {
        Vector3 p(Uniform(-spread, spread), Uniform(0.0f, 1.0f), Uniform(-spread, spread));
        if (lattice) p = Vector3(std::round(p.x * 2.0f) / 2.0f, 0.0f, std::round(p.z * 2.0f) / 2.0f);
        return p;
    }

    // Both answers for a searcher, compared field by field.
    void ExpectSame(const SideList<GameObject>& list, const Vector3& from, const Transform* current, int layout) {
        const NearestChoice scan = ScanNearest(list, from, current, kKeep);
        const NearestChoice index = FindNearest(list, from, current, kKeep);
        ASSERT_EQ(index.entry, scan.entry) << "layout " << layout << " from (" << from.x << ", " << from.z << ")";
        ASSERT_EQ(index.transform, scan.transform) << "layout " << layout;
        if (scan.entry) {
            ASSERT_EQ(index.distance, scan.distance) << "layout " << layout;
        }
    }
};

TEST_F(NearestIndexTest, ChoosesWhatTheWalkChoosesOverRandomLayouts) {
    constexpr int kLayouts = 2000;
    for (int layout = 0; layout < kLayouts; ++layout) {
        SideList<GameObject> list;
        std::vector<engine::Ref<GameObject>> made;
        auto at = [&](int i) { return made[static_cast<std::size_t>(i)].get(); };
        const bool lattice = layout % 2 == 0;
        const float spread = Uniform(5.0f, 60.0f);
        const int n = Int(static_cast<int>(kestrune::NearestIndex::kIndexFrom), 160);
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("Foe");
            // Some entries share the spot of an earlier one: equal distances from everywhere.
            go->transform()->SetPosition(i > 0 && Int(0, 9) == 0 ? at(Int(0, i - 1))->transform()->position()
                                                                 : Spot(spread, lattice));
            made.emplace_back(go);
            list.emplace_back(go);
        }
        GameObject* searcher = GameObject::Create("Searcher");
        auto search = [&] {
            for (int q = 0; q < 6; ++q) {
                // Inside the crowd, at its edge, or far off it.
                const float reach = q < 4 ? spread : spread * 6.0f;
                const Vector3 from = q == 5 ? at(Int(0, n - 1))->transform()->position() : Spot(reach, lattice);
                // No current choice; a listed one (near or far); one that is not in the list.
                const Transform* current = nullptr;
                const int kind = Int(0, 3);
                if (kind == 1 || kind == 2) current = at(Int(0, n - 1))->transform();
                if (kind == 3) {
                    searcher->transform()->SetPosition(from + Vector3(Uniform(-3, 3), 0, Uniform(-3, 3)));
                    current = searcher->transform();
                }
                ExpectSame(list, from, current, layout);
            }
        };
        search();

        // Between two searches the list and its members change.
        for (int k = Int(0, 8); k > 0 && list.size() > 1; --k)
            list.erase(list.begin() + Int(0, static_cast<int>(list.size()) - 1));
        for (int k = Int(0, 8); k > 0; --k) {
            GameObject* go = GameObject::Create("Newcomer");
            go->transform()->SetPosition(Spot(spread, lattice));
            made.emplace_back(go);
            list.emplace_back(go);
        }
        search();
        for (int k = Int(0, 4); k > 0; --k) at(Int(0, n - 1))->transform()->SetPosition(Spot(spread, lattice));
        search();
        // Destroyed while still listed: gone at the end of the frame, skipped by both.
        for (int k = Int(0, 3); k > 0; --k) engine::Destroy(at(Int(0, n - 1)));
        engine::World::Get().Frame(1.0f / 60.0f);
        for (int q = 0; q < 4; ++q) ExpectSame(list, Spot(spread, lattice), nullptr, layout);
        engine::World::Get().Reset();
    }
}

TEST_F(NearestIndexTest, KeepsAChoiceWithinTwoAndOtherwiseTakesTheFirstWithinTwo) {
    // Forty foes in a row 0.5 apart from x = 10; a searcher at the origin.
    SideList<GameObject> list;
    std::vector<GameObject*> foes;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Foe");
        go->transform()->SetPosition(Vector3(10.0f + 0.5f * static_cast<float>(i), 0, 0));
        foes.push_back(go);
        list.emplace_back(go);
    }
    // Nearest first: the foe at x = 10, 10 away.
    NearestChoice c = FindNearest(list, Vector3(), nullptr, kKeep);
    EXPECT_EQ(c.entry, foes[0]);
    EXPECT_FLOAT_EQ(c.distance, 10.0f);
    // Standing among them at x = 15.1, the first in list order within 2 (x = 13.5) wins over the
    // nearest (x = 15); a current choice within 2 is kept.
    c = FindNearest(list, Vector3(15.1f, 0, 0), nullptr, kKeep);
    EXPECT_EQ(c.entry, foes[7]);
    EXPECT_EQ(FindNearest(list, Vector3(15.1f, 0, 0), foes[12]->transform(), kKeep).entry, nullptr);
    // A current choice 2.4 away is not kept.
    EXPECT_EQ(FindNearest(list, Vector3(15.1f, 0, 0), foes[15]->transform(), kKeep).entry, foes[7]);
}

}  // namespace
