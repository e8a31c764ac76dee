// The sound board: its two rate limits on the scene clock, the weapon pools in WeaponType order, and bad
// group numbers and weapon types.
#include <string>
#include <vector>

#include "SoundTest.h"
#include "units/character/WeaponType.h"

namespace kestrune::testing {
namespace {

using GameSoundsTest = BoardTest;

// What a request calls on the board; NoGroup is an attack sound with group -1.
enum class Ask { Attack, Rifle, Grenade, NoGroup };

// Times are absolute, not gaps, and must not fall within a case because the clock only moves
// forward.
struct Request {
    float time;  // scene clock
    Ask ask;
};

struct LimitCase {
    const char* what;
    std::vector<Request> requests;
    // Counts of sounds still playing when the case ends, so a case must be shorter than its clips:
    // a rifle shot from 0.01 s has to be audible at 0.52 s to be counted.
    int attacks, rifles, grenades;
};

TEST_F(GameSoundsTest, RateLimitsFollowTheSceneClock) {
    // A held-back request does not restart its limit. Attacks at 1.0, 1.02 and 1.04 s play two:
    // the second comes 0.02 s after the first and is dropped, the third is measured from 1.0 s and
    // passes. Bounces at 0.3, 0.5 and 0.6 s work alike, with 0.2 s too short and 0.3 s long
    // enough; the second bounce at 0.6 s is dropped.
    const LimitCase cases[] = {
        {"no attack sound in the first 0.03 s", {{0.02f, Ask::Attack}}, 0, 0, 0},
        {"an attack sound after 0.03 s", {{0.05f, Ask::Attack}}, 1, 0, 0},
        {"two in the same frame play one", {{0.5f, Ask::Attack}, {0.5f, Ask::Attack}}, 1, 0, 0},
        {"one per 0.03 s", {{1.0f, Ask::Attack}, {1.02f, Ask::Attack}, {1.04f, Ask::Attack}}, 2, 0, 0},
        {"a rifle shot holds a melee sound back",
         {{5.0f, Ask::Rifle}, {5.02f, Ask::Attack}, {5.04f, Ask::Attack}},
         1,
         1,
         0},
        {"rifle shots are never held back",
         {{0.01f, Ask::Rifle}, {0.5f, Ask::Attack}, {0.51f, Ask::Rifle}, {0.52f, Ask::Rifle}},
         1,
         3,
         0},
        {"group -1 plays nothing and blocks nothing", {{1.0f, Ask::NoGroup}, {1.01f, Ask::Attack}}, 1, 0, 0},
        {"no grenade bounce in the first 0.23 s", {{0.2f, Ask::Grenade}}, 0, 0, 0},
        {"one bounce per 0.23 s",
         {{0.3f, Ask::Grenade}, {0.5f, Ask::Grenade}, {0.6f, Ask::Grenade}, {0.6f, Ask::Grenade}},
         0,
         0,
         2},
        {"the two limits are apart", {{0.3f, Ask::Grenade}, {0.3f, Ask::Attack}}, 1, 0, 1},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once. Each case discards that world and sets up
        // again, so that the clock and the last sound times start afresh.
        engine::World::Get().Reset();
        SetUp();
        for (const Request& r : c.requests) {
            RunTo(r.time);
            switch (r.ask) {
                case Ask::Attack:
                    board->PlayAttackSound(1, 1.0f);
                    break;
                case Ask::Rifle:
                    board->PlayRifleSound(static_cast<int>(WeaponType::AK47));
                    break;
                case Ask::Grenade:
                    board->PlayGrenadeBounce();
                    break;
                case Ask::NoGroup:
                    board->PlayAttackSound(-1, 1.0f);
                    break;
            }
        }
        EXPECT_EQ(Playing(board->_attackSounds[1]), c.attacks);
        EXPECT_EQ(Playing(board->_AK47Sounds), c.rifles);
        EXPECT_EQ(Playing(board->_grenadeSounds), c.grenades);
        // Held-back sounds and group -1 are normal play and must not be reported as content
        // errors.
        EXPECT_FALSE(log->Contains("GameSounds"));
        log.reset();
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
    }
}

TEST_F(GameSoundsTest, GroupMinusOneLeavesTheLastAttackTime) {
    RunTo(1.0f);
    board->PlayAttackSound(0, 1.0f);
    const float last = board->lastAttackSoundTime;
    // Shows that the first sound did record its time; otherwise the comparison below could hold
    // between two untouched values.
    EXPECT_GT(last, 0.9f);
    // One second is far beyond the 0.03 s limit, so group -1 gets as far as a playable group
    // would, yet must not record a time.
    RunTo(2.0f);
    board->PlayAttackSound(-1, 1.0f);
    EXPECT_EQ(board->lastAttackSoundTime, last);
}

TEST_F(GameSoundsTest, AttackSoundPlaysItsGroupAtThePitchGiven) {
    RunTo(1.0f);
    board->PlayAttackSound(1, 0.85f);
    EXPECT_EQ(Playing(board->_attackSounds[0]), 0);
    ASSERT_EQ(Playing(board->_attackSounds[1]), 1);
    EXPECT_FLOAT_EQ(board->_attackSounds[1]->_audioSource[0]->pitch(), 0.85f);
}

// Fires one shot per type without advancing the clock, which works because rifle shots have no
// limit. After type 2, pools 0 to 2 play one sound each and the later ones are silent, so a shot
// sent to a wrong pool shows at once.
TEST_F(GameSoundsTest, EachWeaponTypeHasItsOwnPool) {
    RunTo(1.0f);
    for (int type = 0; type < kWeaponTypeCount; ++type) {
        SCOPED_TRACE(type);
        board->PlayRifleSound(type);
        for (int other = 0; other < kWeaponTypeCount; ++other)
            EXPECT_EQ(Playing(board->WeaponPool(other)), other <= type ? 1 : 0) << "pool " << other;
        // The pitch varies from shot to shot, so only its range can be checked.
        const float pitch = board->WeaponPool(type)->_audioSource[0]->pitch();
        EXPECT_GE(pitch, 0.7f);
        EXPECT_LE(pitch, 1.2f);
    }
    // The pools answer to the fields of their names.
    EXPECT_EQ(board->WeaponPool(static_cast<int>(WeaponType::ASKU)), board->_AKSUSounds.get());
    EXPECT_EQ(board->WeaponPool(static_cast<int>(WeaponType::M4)), board->_M4Sounds.get());
    EXPECT_EQ(board->WeaponPool(static_cast<int>(WeaponType::ShotgunB)), board->_ShotgunBSounds.get());
}

TEST_F(GameSoundsTest, BadNumbersFromContentAreReportedNotPlayed) {
    RunTo(1.0f);
    // The two numbers just outside the valid range, one at each end.
    board->PlayRifleSound(11);
    board->PlayRifleSound(-1);
    for (int type = 0; type < kWeaponTypeCount; ++type) EXPECT_EQ(Playing(board->WeaponPool(type)), 0);
    EXPECT_TRUE(log->Contains("weapon type 11 is not one of 0 … 10"));
    EXPECT_TRUE(log->Contains("weapon type -1 is not one of 0 … 10"));

    RunTo(2.0f);
    // Both bad attack requests fall at the same moment and both are reported, so the first does
    // not hold back the second.
    board->PlayAttackSound(2, 1.0f);
    EXPECT_TRUE(log->Contains("group 2 is not an index of _attackSounds"));
    // A valid index with an empty entry gets a message of its own, apart from the one for a bad
    // index.
    board->_attackSounds[0] = nullptr;
    board->PlayAttackSound(0, 1.0f);
    EXPECT_TRUE(log->Contains("_attackSounds[0] is not set"));
    board->_splatSounds = nullptr;
    board->PlaySplatSounds(engine::Vector3::zero);
    EXPECT_TRUE(log->Contains("_splatSounds is not set"));
}

// Plays everything without advancing the clock first, so none of these four sounds may depend on
// the attack limit, which is still closed then.
TEST_F(GameSoundsTest, PlainPositionAndPitchedSoundsReachTheirPools) {
    board->PlayVictorySound();
    board->PlaySplatSounds(engine::Vector3(3, 0, 4));
    board->PlaySwordSounds(engine::Vector3(-1, 0, 2));
    board->PlayLazerRifleSound();
    EXPECT_EQ(Playing(board->_winSounds), 1);
    EXPECT_EQ(board->_splatSounds->_audioSource[0]->transform()->position(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(board->_swordSounds->_audioSource[0]->transform()->position(), engine::Vector3(-1, 0, 2));
    const float laserPitch = board->_lazerRifleounds->_audioSource[0]->pitch();
    EXPECT_TRUE(board->_lazerRifleounds->_audioSource[0]->isPlaying());
    EXPECT_GE(laserPitch, 0.7f);
    EXPECT_LE(laserPitch, 1.2f);
}

TEST_F(GameSoundsTest, InstanceIsTheBoardOfTheRunningScene) {
    EXPECT_EQ(GameSounds::Instance.get(), board);
    engine::Destroy(board->gameObject());
    // Runs the world on so that the destruction takes effect before Instance is read.
    Run(0.01f);
    EXPECT_EQ(GameSounds::Instance.get(), nullptr);
}

}  // namespace
}  // namespace kestrune::testing
