// The summoner's skeletons.
#include <vector>

#include "CharacterField.h"
#include "meta/settings/HUDFPS.h"

namespace kestrune::testing {
namespace {

// Steps a wizard Character through time at a chosen HUDFPS::fps and checks when its skeletons
// appear, which GameModel lists they join and when none come. Summoner builds the scene and the
// skeleton template, the tests advance with Frame or Run, and Skeletons collects the result by
// name. The fps value is static, so TearDown puts it back to 0 before the next test.
class Summoning : public CharacterField {
protected:
    void TearDown() override {
        HUDFPS::fps = 0.0f;
        CharacterField::TearDown();
    }
    // A summoner of four skeletons (a template with an agent and a Character) that rests 10 s between
    // summonings.
    Character* Summoner(Side side, float fps) {
        Field();
        HUDFPS::fps = fps;
        GameObject* skeleton = GameObject::Create("Skeleton", templates);
        skeleton->AddComponent<engine::NavMeshAgent>();
        skeleton->AddComponent<Character>()->lives = 10.0f;
        Character* wizard = Unit("Wizard", {0, 0, 0}, side);
        wizard->wizard = true;
        wizard->skeleton = skeleton;
        wizard->skeletonAmount = 4;
        wizard->newSkeletonsWaitTime = 10.0f;
        return wizard;
    }
    static std::vector<Character*> Skeletons() {
        std::vector<Character*> out;
        // The template has the same name. It is not found here because it is kept in `templates`:
        // the tests expect an empty result while nothing was summoned.
        for (Character* c : engine::FindObjectsOfType<Character>())
            if (c->gameObject()->name == "Skeleton") out.push_back(c);
        return out;
    }
    engine::ObjectStore templates;
};

TEST_F(Summoning, SkeletonsComeEverySecondAfterWindUp) {
    Summoner(Side::Player, 20.0f);
    std::vector<float> times;
    float t = 0.0f;
    // Five seconds leave room for a fifth skeleton at 4.5 s, so the size check also shows that
    // skeletonAmount ends the series.
    for (; t < 5.0f; t += kDt) {
        Frame();
        if (Skeletons().size() > times.size()) times.push_back(t);
    }
    ASSERT_EQ(times.size(), 4u);
    const float expected[] = {0.5f, 1.5f, 2.5f, 3.5f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.06f) << i;
    // A player's summoner adds its skeletons to the player's army: neither strong nor human.
    EXPECT_EQ(GameModel::PlayerTroops.size(), 5u);
    EXPECT_EQ(GameModel::PlayerNonHumanTroops.size(), 4u);
    EXPECT_TRUE(GameModel::PlayerStrongTroops.empty());
    Character* first = Skeletons().front();
    EXPECT_FALSE(first->IsZombie());
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1.7f);
    EXPECT_EQ(log->Count("Invoke: Character on 'Skeleton' has no method 'OnAttackStart'"), 0);
}

TEST_F(Summoning, EnemySummonerRaisesEnemySkeletons) {
    Summoner(Side::Enemy, 20.0f);
    // The first skeleton is due at 0.5 s and the second at 1.5 s, so exactly one exists here.
    Run(0.6f);
    ASSERT_EQ(Skeletons().size(), 1u);
    EXPECT_TRUE(Skeletons().front()->IsZombie());
    EXPECT_EQ(GameModel::PlayerTargets.size(), 2u);  // the summoner and its skeleton
}

TEST_F(Summoning, NoSummoningAtLowFrameRateOrWithTargetInRange) {
    Summoner(Side::Player, 14.0f);
    Run(2.0f);
    EXPECT_TRUE(Skeletons().empty());

    // The first wizard and its list entries must go before the second scene is built.
    engine::World::Get().Reset();
    GameModel::ResetBattle();
    Character* wizard = Summoner(Side::Player, 20.0f);
    wizard->minAttackDistance = 5.0f;
    GameObject* foe = GameObject::Create("Foe");
    foe->transform()->SetPosition({3, 0, 0});
    wizard->currentTarget = foe->transform();
    Run(2.0f);
    EXPECT_TRUE(Skeletons().empty());
}

}  // namespace
}  // namespace kestrune::testing
