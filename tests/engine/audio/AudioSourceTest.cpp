/*
 * Steps AudioSource through world frames of a fixed length and checks when it plays, where its
 * position stands and what it logs. Each test keeps ownership of its clips and the source merely
 * refers to them, so a clip has to stay alive as long as it should sound. Expected positions are
 * frame counts times the step: 16 frames are a quarter of a second.
 */
#include "tests/engine/audio/AudioTest.h"

namespace engine {
namespace {

// Frames of 1/64 s add up exactly, so a clip's end falls on a frame boundary.
constexpr float kDt = 1.0f / 64.0f;

struct PlayCase {
    float pitch;
    bool loop;
    int framesPlaying;  // frames after Play during which isPlaying stays true; -1: never stops
};

// Adds a parameter to the shared fixture, so these tests run once per PlayCase while the plain
// AudioTest ones run once.
class AudioPlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlayCase> {};

// One second of sound at pitch p lasts 1/p seconds; a looping clip never ends.
TEST_P(AudioPlaybackTest, IsPlayingFollowsClipLengthAndPitch) {
    const PlayCase& c = GetParam();
    auto clip = Clip(1.0f);
    ASSERT_FLOAT_EQ(clip->length(), 1.0f);
    AudioSource* s = Source();
    s->clip = clip.get();
    s->loop = c.loop;
    s->SetPitch(c.pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying());

    if (c.framesPlaying < 0) {
        // 300 frames are 4.6875 s. At pitch 2 that is 9.375 s of sound, which wraps to position
        // 0.375 in the one-second clip.
        Frames(300, kDt);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), std::fmod(300 * kDt * c.pitch, 1.0f), 1e-5f);
        return;
    }
    // Stops one frame short of the end: at pitch 2, 31 frames reach 0.96875, and the 32nd ends the
    // clip and puts the position back to 0.
    Frames(c.framesPlaying - 1, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), (c.framesPlaying - 1) * kDt * c.pitch, 1e-5f);
    Frames(1, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

// The frame counts are 64 divided by the pitch.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPlaybackTest,
                         ::testing::Values(PlayCase{1.0f, false, 64}, PlayCase{2.0f, false, 32},
                                           PlayCase{0.5f, false, 128}, PlayCase{1.0f, true, -1},
                                           PlayCase{2.0f, true, -1}));

TEST_F(AudioTest, PlaybackRunsOnUnscaledTimeAndHoldsForListenerPause) {
    auto clip = Clip(0.5f);
    AudioSource* s = Source();
    s->clip = clip.get();
    // On scaled time the position would stay at 0; unscaled, 16 frames bring it to 0.25.
    Time::timeScale = 0.0f;
    s->Play();
    Frames(16, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);

    AudioListener::pause = true;
    // 100 frames are far more than the clip has left, yet the position holds and the source still
    // counts as playing. After the pause the remaining 0.25 s takes 16 frames.
    Frames(100, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    AudioListener::pause = false;
    Frames(16, kDt);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseStopAndPlayFromTime) {
    auto clip = Clip(1.0f);
    AudioSource* s = Source();
    s->clip = clip.get();
    s->Play();
    Frames(16, kDt);
    // Unlike the listener's pause, this one makes isPlaying() false, but it keeps the position for
    // the next Play.
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(16, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->Play();  // resumes
    Frames(16, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();  // while playing: from the start
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Starting at 0.75 leaves 0.25 s, so the source plays through 15 frames and ends on the 16th.
    s->SetTime(0.75f);
    s->Play();  // a stopped source starts where time() says
    Frames(15, kDt);
    EXPECT_TRUE(s->isPlaying());
    Frames(1, kDt);
    EXPECT_FALSE(s->isPlaying());

    LogCapture log;
    // A position past the end is logged and clamped to the clip's length.
    s->SetTime(5.0f);
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    EXPECT_TRUE(log.Contains("outside the clip"));
}

TEST_F(AudioTest, PlayDelayedWaitsThenPlays) {
    auto clip = Clip(0.25f);
    AudioSource* s = Source();
    s->clip = clip.get();
    s->PlayDelayed(0.5f);
    // 32 frames use up the 0.5 s delay, during which the source counts as playing with its
    // position at 0. The 0.25 s clip then takes 16 more.
    Frames(32, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(15, kDt);
    EXPECT_TRUE(s->isPlaying());
    Frames(1, kDt);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOnTopAndCountAsPlaying) {
    auto shortClip = Clip(0.25f, "Click"), longClip = Clip(1.0f, "Hum");
    AudioSource* s = Source();
    s->clip = longClip.get();
    s->PlayOneShot(shortClip.get(), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    Frames(16, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);  // the main clip never started

    s->Play();
    s->PlayOneShot(shortClip.get());
    s->Stop();  // ends both
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndBadPitchIsLoggedAndClamped) {
    AudioSource* s = Source();
    const std::pair<float, float> volumes[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
    for (auto [in, out] : volumes) {
        s->SetVolume(in);
        EXPECT_FLOAT_EQ(s->volume(), out) << in;
    }
    // Content goes through the same checks.
    NoReferences ctx;
    const ClassInfo* info = Registry::Find("AudioSource");
    info->FindField("volume")->read(s, Json(3), ctx);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);

    for (float bad : {0.0f, -2.0f}) {
        // A fresh capture for each value, so the message for the first cannot satisfy the check
        // for the second.
        LogCapture log;
        s->SetPitch(bad);
        EXPECT_FLOAT_EQ(s->pitch(), AudioSource::kMinPitch);
        EXPECT_TRUE(log.Contains("pitch")) << bad;
    }
    LogCapture log;
    info->FindField("pitch")->read(s, Json(-1), ctx);
    EXPECT_FLOAT_EQ(s->pitch(), AudioSource::kMinPitch);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioTest, PlayWithoutClipWarnsAndPlaysNothing) {
    AudioSource* s = Source("Mute box");
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("'Mute box' has no clip"));
    // A null one-shot logs a line of its own, which makes two together with the one from Play.
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsAndDisablingStops) {
    auto clip = Clip(1.0f);
    GameObject* go = GameObject::Create("Ambience");
    // Inactive while clip and loop are set, so that activation is what starts the sound. Source()
    // would not do here because it turns playOnAwake off.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NE(AudioSystem::Get().backendName(), "none");  // the first Play opened a device, or chose silence
    Frames(8, kDt);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    World::Get().Reset();
    EXPECT_TRUE(AudioSystem::Get().sources().empty());
}

TEST_F(AudioTest, ClipDestroyedWhilePlayingEndsTheSound) {
    auto clip = Clip(1.0f);
    AudioSource* s = Source();
    s->clip = clip.get();
    s->Play();
    Frames(2, kDt);
    // Three frames are far from the clip's 64, so the sound can only have ended because the clip
    // is gone.
    clip.reset();
    Frames(1, kDt);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace engine
