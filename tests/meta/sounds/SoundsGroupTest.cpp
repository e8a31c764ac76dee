// The pools: a random clip of the group on the first idle voice, nothing when every voice is busy, and
// what each of the three play forms leaves on the voice.
#include <set>
#include <utility>

#include "SoundTest.h"

namespace kestrune::testing {
namespace {

using SoundsGroupTest = SoundTest;

// In {2, 3, 2} the third request finds both voices busy, so the count stays at 2. In {0, 2, 0} the
// pool has no voices and must still take requests quietly.
TEST_F(SoundsGroupTest, BusyVoicesDropRequestsUntilAClipEnds) {
    struct Case {
        int voices;
        int requests;
        int playing;
    };
    const Case cases[] = {{2, 3, 2}, {1, 1, 1}, {1, 4, 1}, {3, 2, 2}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.voices << " voices, " << c.requests << " requests");
        SoundsGroup* group = Group("group", c.voices, 0.5f);
        for (int i = 0; i < c.requests; ++i) group->PlayRandomSound();
        EXPECT_EQ(Playing(group), c.playing);
        // Once the clips have ended the voices take requests again.
        Run(0.6f);
        // Zero also shows that a dropped request is lost, not queued to start when a voice falls
        // idle.
        EXPECT_EQ(Playing(group), 0);
        group->PlayRandomSound();
        EXPECT_EQ(Playing(group), c.voices > 0 ? 1 : 0);
        engine::Destroy(group->gameObject());
        Run(0.6f);
    }
}

TEST_F(SoundsGroupTest, TakesTheFirstIdleVoiceAndAClipOfTheGroup) {
    SoundsGroup* group = Group("group", 3, 10.0f, 4);
    // Voice 0 is started by hand, so index 1 is the first idle voice and index 2 must stay silent.
    group->_audioSource[0]->clip = group->_soundClips[0];
    group->_audioSource[0]->Play();  // already busy
    group->PlayRandomSound();
    EXPECT_TRUE(group->_audioSource[1]->isPlaying());
    EXPECT_FALSE(group->_audioSource[2]->isPlaying());
    const engine::AudioClip* chosen = group->_audioSource[1]->clip.get();
    bool ofGroup = false;
    for (const auto& clip : group->_soundClips) ofGroup = ofGroup || clip.get() == chosen;
    EXPECT_TRUE(ofGroup);
}

TEST_F(SoundsGroupTest, RandomPicksReachEveryClip) {
    SoundsGroup* group = Group("group", 1, 0.01f, 3);
    std::set<const engine::AudioClip*> heard;
    // If the three clips are equally likely, the chance that 60 draws miss a given one is
    // (2/3)^60, below one in a billion. The fixture's fixed seed makes the result repeat as well.
    for (int i = 0; i < 60; ++i) {
        // No frame runs in this loop, so the sole voice has to be freed by hand or the next
        // request would be dropped.
        group->_audioSource[0]->Stop();
        group->PlayRandomSound();
        heard.insert(group->_audioSource[0]->clip.get());
    }
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SoundsGroupTest, PositionFormMovesTheVoiceItUses) {
    SoundsGroup* group = Group("splat", 2);
    const engine::Vector3 first(1, 0, 2), second(-4, 0, 7);
    group->PlayRandomSound(first);
    // Voice 0 is still playing its 10 s clip, so this request falls to voice 1.
    group->PlayRandomSound(second);
    EXPECT_EQ(group->_audioSource[0]->transform()->position(), first);
    EXPECT_EQ(group->_audioSource[1]->transform()->position(), second);
    // A dropped request moves nothing.
    group->PlayRandomSound(engine::Vector3(9, 9, 9));
    EXPECT_EQ(group->_audioSource[0]->transform()->position(), first);
    EXPECT_EQ(group->_audioSource[1]->transform()->position(), second);
}

TEST_F(SoundsGroupTest, PitchStaysOnTheVoiceForLaterPlainPlays) {
    SoundsGroup* group = Group("group", 2, 0.2f);
    group->PlayRandomSound(1.3f);
    EXPECT_FLOAT_EQ(group->_audioSource[0]->pitch(), 1.3f);
    EXPECT_FLOAT_EQ(group->_audioSource[1]->pitch(), 1.0f);  // untouched: it did not play
    // Long enough for the 0.2 s clip to end, which makes voice 0 the first idle voice again.
    Run(0.5f);
    group->PlayRandomSound();
    EXPECT_TRUE(group->_audioSource[0]->isPlaying());
    EXPECT_FLOAT_EQ(group->_audioSource[0]->pitch(), 1.3f);
}

TEST_F(SoundsGroupTest, PassesOverMissingAndSwitchedOffVoices) {
    SoundsGroup* group = Group("group", 2);
    engine::GameObject* gone = group->_audioSource[0]->gameObject();
    // After the frame below, the list holds a reference to a destroyed voice. With the empty one
    // inserted in front, the usable voice is the last of three, which is why the loop looks at
    // back().
    engine::Destroy(gone);
    Run(0.01f);
    group->_audioSource.insert(group->_audioSource.begin(), engine::Ref<engine::AudioSource>());
    SoundsGroup* other = Group("other", 2);
    other->_audioSource[0]->gameObject()->SetActive(false);

    const std::pair<SoundsGroup*, int> plays[] = {{group, 0}, {group, 1}, {group, 2},
                                                  {other, 0}, {other, 1}, {other, 2}};
    for (auto [g, form] : plays) {
        // Frees the one usable voice, since the previous form left it playing a 10 s clip.
        g->_audioSource.back()->Stop();
        if (form == 0) g->PlayRandomSound();
        if (form == 1) g->PlayRandomSound(1.1f);
        if (form == 2) g->PlayRandomSound(engine::Vector3(1, 2, 3));
        EXPECT_TRUE(g->_audioSource.back()->isPlaying()) << g->gameObject()->name << " form " << form;
    }
    // The switched-off voice has to be skipped before it is asked to play, not tried and refused.
    EXPECT_FALSE(log->Contains("disabled or inactive"));
}

TEST_F(SoundsGroupTest, GroupWithoutClipsLogsAndPlaysNothing) {
    // Both voices are idle, so the missing clips are the one reason for silence.
    SoundsGroup* group = Group("empty", 2, 1.0f, 0);
    group->PlayRandomSound();
    group->PlayRandomSound(1.0f);
    group->PlayRandomSound(engine::Vector3::zero);
    EXPECT_EQ(Playing(group), 0);
    EXPECT_TRUE(log->Contains("SoundsGroup on 'empty': _soundClips is empty"));
}

}  // namespace
}  // namespace kestrune::testing
