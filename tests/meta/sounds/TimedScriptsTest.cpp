// The timers that switch objects on and off or destroy them, and the scripts that play a sound when their
// object is switched on or while an effect emits.
#include <set>

#include "SoundTest.h"
#include "engine/render/ParticleSystem.h"
#include "meta/sounds/PlaySoundsAtInterval.h"
#include "units/character/Character.h"
#include "units/looks/DestroyRandom.h"
#include "units/sound/AttackSoundAnimationEvent.h"
#include "units/sound/PlayLazerRifleSound.h"
#include "units/sound/PlayPlayAttackSoundGroup.h"
#include "units/sound/PlayRifleSound.h"
#include "units/sound/SetRandomAudioAndOffset.h"
#include "units/sound/SoundsWhenParticlesEmitting.h"
#include "units/timed/ActivateAfterTime.h"
#include "units/timed/DeactivateAfterTime.h"
#include "units/timed/DeleteParticles.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune::testing {
namespace {

using TimedScriptsTest = BoardTest;

// A reference counts as gone once it reads null, and also while its object is still waiting to be
// destroyed.
bool Alive(const engine::Ref<engine::GameObject>& go) { return go && !go->isPendingDestroy(); }

// The count reaches 3.0 s before the pause and 4.8 s after the next run, still short of 5 s. The
// last 0.4 s takes it to 5.2 s. If the 3 s of paused frames counted, the trail would be gone at
// the first check.
TEST_F(TimedScriptsTest, DestroyAfterTimeCountsScaledTimeFromItsFirstFrame) {
    Run(2.0f);  // added late, as code adds it to a detached trail
    engine::Ref<engine::GameObject> trail = engine::GameObject::Create("trail");
    trail->AddComponent<DestroyAfterTime>();
    Run(3.0f, 0.1f);
    engine::Time::timeScale = 0.0f;  // a paused game holds the count
    // Frames are stepped by hand here because Run loops until the scene clock has advanced, which
    // would not end if time scale 0 holds that clock still.
    for (int i = 0; i < 30; ++i) engine::World::Get().Frame(0.1f);
    engine::Time::timeScale = 1.0f;
    Run(1.8f, 0.1f);
    EXPECT_TRUE(Alive(trail)) << "gone before 5 s of game time";
    Run(0.4f, 0.1f);
    EXPECT_FALSE(trail);
}

// The two checks fall at about 0.45 s and 0.55 s, on either side of the 0.5 s lifetime.
TEST_F(TimedScriptsTest, DeleteParticlesGoesAfterItsLifetime) {
    engine::Ref<engine::GameObject> effect = engine::GameObject::Create("effect");
    effect->AddComponent<DeleteParticles>()->lifetime = 0.5f;
    Run(0.45f);
    EXPECT_TRUE(Alive(effect));
    Run(0.1f);
    EXPECT_FALSE(effect);
}

TEST_F(TimedScriptsTest, DeactivateAfterTimeSwitchesOffInTheFirstFrameBeyondItsTime) {
    struct Case {
        float dt;
        int framesOn;  // frames that end with the object still on
    };
    // With 0.1 s: 0.03 × 4 = 0.12 is the first sum beyond it; 0.05 × 2 = 0.1 is not beyond.
    const Case cases[] = {{0.03f, 3}, {0.05f, 2}, {0.1f, 1}, {0.25f, 0}};
    // The limit itself still counts as on: a single 0.1 s frame leaves the object active and the
    // second switches it off, while a 0.25 s frame passes the limit at once. Doubling 0.05f gives
    // exactly 0.1f, so rounding does not disturb that row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        auto* go = engine::GameObject::Create("flash");
        go->AddComponent<DeactivateAfterTime>();
        for (int cycle = 0; cycle < 2; ++cycle) {  // switching it on again starts a new count
            go->SetActive(true);
            for (int i = 0; i < c.framesOn; ++i) {
                engine::World::Get().Frame(c.dt);
                EXPECT_TRUE(go->activeSelf()) << "cycle " << cycle << " frame " << i;
            }
            engine::World::Get().Frame(c.dt);
            EXPECT_FALSE(go->activeSelf()) << "cycle " << cycle;
            for (int i = 0; i < 3; ++i) engine::World::Get().Frame(c.dt);  // off: no count
        }
        // Switched off by someone else halfway: the next switch-on counts from 0 again.
        go->SetActive(true);
        // With 0.03 s frames, a count carried over from this one would reach 0.12 in the three
        // frames below and switch the object off; from 0 they sum to 0.09 and it stays on. The
        // 0.25 s row skips the frame because that frame alone would switch the object off.
        if (c.framesOn > 0) engine::World::Get().Frame(c.dt);
        go->SetActive(false);
        go->SetActive(true);
        for (int i = 0; i < c.framesOn; ++i) engine::World::Get().Frame(c.dt);
        EXPECT_TRUE(go->activeSelf() || c.framesOn == 0) << "the count went on across the switch";
        engine::Destroy(go);
        engine::World::Get().Frame(0.01f);
    }
}

// The component makes one random choice for its own object and the additional ones, so the three
// must share one fate under each seed. A single seed shows one outcome; the set gathered over 24
// seeds must hold both.
TEST_F(TimedScriptsTest, DestroyRandomKeepsOrRemovesAllTogether) {
    std::set<bool> outcomes;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        engine::Random::InitState(seed);
        engine::Ref<engine::GameObject> self = engine::GameObject::Create("debris");
        engine::Ref<engine::GameObject> a = engine::GameObject::Create("a");
        engine::Ref<engine::GameObject> b = engine::GameObject::Create("b");
        auto* random = self->AddComponent<DestroyRandom>();
        // The null entry sits in the middle so that b shows whether the entries after it are still
        // handled.
        random->_additional = {a, nullptr, b};
        Run(0.02f);
        const bool kept = static_cast<bool>(self);
        EXPECT_EQ(static_cast<bool>(a), kept) << "seed " << seed;
        EXPECT_EQ(static_cast<bool>(b), kept) << "seed " << seed;
        outcomes.insert(kept);
        Run(1.0f);  // and no later change
        EXPECT_EQ(static_cast<bool>(self), kept);
        // Removes whatever this seed kept, so that the next one starts without leftover debris.
        for (auto& go : {self, a, b}) engine::Destroy(go.get());
        Run(0.01f);
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

// The timer lives on a separate holder, which stays on while the target is off. The checks fall at
// about 0.01, 0.16 and 0.26 s around a time of 0.2 s: off from the first frame, still off, then
// on.
TEST_F(TimedScriptsTest, ActivateAfterTimeSwitchesItsObjectOffThenOnAgain) {
    auto* holder = engine::GameObject::Create("holder");
    engine::Ref<engine::GameObject> target = engine::GameObject::Create("muzzle");
    auto* activate = holder->AddComponent<ActivateAfterTime>();
    activate->_objectToActivate = target;
    activate->_time = 0.2f;
    Run(0.01f);
    EXPECT_FALSE(target->activeSelf());
    Run(0.15f);
    EXPECT_FALSE(target->activeSelf());
    Run(0.1f);
    EXPECT_TRUE(target->activeSelf());

    // A target that is gone by then is passed over.
    auto* other = engine::GameObject::Create("holder 2")->AddComponent<ActivateAfterTime>();
    engine::Ref<engine::GameObject> doomed = engine::GameObject::Create("doomed");
    other->_objectToActivate = doomed;
    Run(0.01f);
    engine::Destroy(doomed.get());
    Run(0.2f);
    EXPECT_FALSE(doomed);
}

// The second object is its own target. Switching it off would also stop the count that is meant to
// switch it on again, so this set-up is reported in the log.
TEST_F(TimedScriptsTest, ActivateAfterTimeReportsMissingAndSelfHoldingTargets) {
    engine::GameObject::Create("empty")->AddComponent<ActivateAfterTime>();
    auto* self = engine::GameObject::Create("self");
    self->AddComponent<ActivateAfterTime>()->_objectToActivate = self;
    Run(0.01f);
    EXPECT_TRUE(log->Contains("ActivateAfterTime on 'empty': _objectToActivate is not set"));
    EXPECT_TRUE(log->Contains("_objectToActivate 'self' holds this component"));
}

// Switches the effect on every `period` seconds and counts the sounds it asked for.
int SoundsFromToggling(engine::GameObject* effect, const SoundsGroup* pool, float period, int times) {
    // Each turn holds the effect off for one period and then switches it on, so the n-th switch-on
    // comes n periods after the start. No frame is needed after the last one, because the sound is
    // requested by the switch itself.
    for (int i = 0; i < times; ++i) {
        effect->SetActive(false);
        // Half a frame is taken off the end so that rounding in the summed clock does not add an
        // extra frame.
        const float end = engine::Time::timeSinceLevelLoad + period - 0.005f;
        while (engine::Time::timeSinceLevelLoad < end) engine::World::Get().Frame(0.01f);
        effect->SetActive(true);
    }
    int n = 0;
    // Playing voices stand for accepted requests. This holds while the clips outlast the whole run
    // and the pool has a voice to spare: here 10 s clips, eight voices and at most four switches.
    for (const auto& voice : pool->_audioSource)
        if (voice->isPlaying()) ++n;
    return n;
}

TEST_F(TimedScriptsTest, ShotScriptsPlayAtMostOncePerInterval) {
    struct Case {
        const char* what;
        float period;
        int toggles;
        int sounds;
    };
    // Switched on at 0.25, 0.5, 0.75, 1.0 … : 0.25 s is within 0.3 s (and 0.25 within the first 0.3 s).
    const Case rifleCases[] = {
        {"every 0.25 s", 0.25f, 4, 2}, {"every 0.5 s", 0.5f, 4, 4}, {"in the first 0.3 s", 0.1f, 2, 0}};
    for (const Case& c : rifleCases) {
        SCOPED_TRACE(c.what);
        // The expected counts are measured from the start of a scene, so each row needs a fresh
        // world and new pools. SetUp also points board at the new sound board; objects and pools
        // from the previous row must not be used after this.
        engine::World::Get().Reset();
        SetUp();
        auto* effect = engine::GameObject::Create("shot");
        effect->AddComponent<PlayRifleSound>()->_weaponType = WeaponType::SVD;
        auto* laser = engine::GameObject::Create("laser shot");
        laser->AddComponent<PlayLazerRifleSound>();
        // As a child of the effect, the laser shot is switched on and off with it, so one run of
        // toggles tests both scripts and both must reach the same count.
        laser->transform()->SetParent(effect->transform());
        EXPECT_EQ(SoundsFromToggling(effect, board->_SVDSounds, c.period, c.toggles), c.sounds);
        EXPECT_EQ(Playing(board->_lazerRifleounds), c.sounds);
    }
    // The attack-group script: 0.2 s, 0.8 … 1.2 pitch by default; at 0.25 s every switch plays.
    engine::World::Get().Reset();
    SetUp();
    auto* effect = engine::GameObject::Create("hit");
    effect->AddComponent<PlayPlayAttackSoundGroup>()->_soundsGroup = 1;
    EXPECT_EQ(SoundsFromToggling(effect, board->_attackSounds[1], 0.25f, 4), 4);
    for (const auto& voice : board->_attackSounds[1]->_audioSource)
        if (voice->isPlaying()) {
            // The pitch is random, so the test checks its range and looks just at voices that
            // played.
            EXPECT_GE(voice->pitch(), 0.8f);
            EXPECT_LE(voice->pitch(), 1.2f);
        }
}

// The event component sits on the model and reaches the unit through its _character reference, so
// the message goes to the model.
TEST_F(TimedScriptsTest, AttackClipEventPlaysTheUnitsAttackSound) {
    // The unit stays switched off so that only the clip event reaches its Character.
    auto* unit = engine::GameObject::Create("unit");
    unit->SetActive(false);
    auto* character = unit->AddComponent<Character>();
    auto* model = engine::GameObject::Create("model");
    model->AddComponent<AttackSoundAnimationEvent>()->_character = character;
    RunTo(1.0f);
    EXPECT_TRUE(model->SendMessage("OnShoot"));
    EXPECT_EQ(Playing(board->_attackSounds[0]), 1);  // a Character's default group and pitch

    // An event whose unit is gone does nothing.
    engine::Destroy(unit);
    RunTo(2.0f);
    EXPECT_TRUE(model->SendMessage("OnShoot"));
    // The first 10 s clip is still playing at 2 s, so a second sound would raise the count to 2.
    // SendMessage returns true all the same, because the receiver on the model still exists.
    EXPECT_EQ(Playing(board->_attackSounds[0]), 1);
}

TEST_F(TimedScriptsTest, ParticleSoundFadesWithTheEmission) {
    auto* go = engine::GameObject::Create("flamethrower");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* follow = go->AddComponent<SoundsWhenParticlesEmitting>();
    follow->_particleSystem = particles;
    follow->_audioSource = source;
    particles->emission().enabled = false;

    struct Step {
        bool emitting;
        float seconds;
        float volume;
        bool playingState;
    };
    // The steps build on one another. The volume is 0.5 after the first half second of emission;
    // another full second would make 1.5 but stops at 1.0. With emission off it falls at the same
    // rate, to 0.75 after 0.25 s, and then stops at 0 instead of going below.
    const Step steps[] = {
        {false, 0.5f, 0.0f, false},  // silent from the start
        {true, 0.5f, 0.5f, true},    // fades in at one unit per second
        {true, 1.0f, 1.0f, true},    // up to _maxVolume
        {false, 0.25f, 0.75f, false}, {false, 1.0f, 0.0f, false},
    };
    engine::World::Get().Frame(0.01f);  // its first frame sets the volume to 0
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    for (const Step& s : steps) {
        particles->emission().enabled = s.emitting;
        Run(s.seconds);
        // At one unit per second a 0.01 s frame moves the volume by 0.01, so the tolerance allows
        // for two frames.
        EXPECT_NEAR(source->volume(), s.volume, 0.02f) << "after " << s.seconds << " s emitting=" << s.emitting;
        EXPECT_EQ(follow->IsPlayingState(), s.playingState);
    }
    EXPECT_FALSE(source->isPlaying());  // the volume follows; playback is the content's business
}

// With neither reference set, the script logs the problem and disables itself, so it does not go
// on running without its parts.
TEST_F(TimedScriptsTest, ParticleSoundWithoutItsPartsSwitchesOff) {
    auto* follow = engine::GameObject::Create("broken")->AddComponent<SoundsWhenParticlesEmitting>();
    Run(0.05f);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(log->Contains("SoundsWhenParticlesEmitting on 'broken': _particleSystem is not set"));
}

TEST_F(TimedScriptsTest, RandomAudioAndOffsetPicksAClipAndAPlace) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        auto* go = engine::GameObject::Create("torch");
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        auto* random = go->AddComponent<SetRandomAudioAndOffset>();
        // The clips differ in length so that the offset is tested against the chosen one: 2.5 s
        // would fit the second clip but lie beyond the end of the first.
        random->_audioClips = {Clip(2.0f), Clip(3.0f)};
        random->_audioSource = source;
        Run(0.01f);
        // An assert, because the checks below read the length through this clip.
        ASSERT_TRUE(source->clip);
        EXPECT_TRUE(source->clip == random->_audioClips[0] || source->clip == random->_audioClips[1]);
        EXPECT_GE(source->time(), 0.0f);
        EXPECT_LE(source->time(), source->clip->length());
        // The script prepares the clip and the start position; starting playback is left to
        // others.
        EXPECT_FALSE(source->isPlaying());
        engine::Destroy(go);
    }
    engine::GameObject::Create("bare")->AddComponent<SetRandomAudioAndOffset>();
    Run(0.01f);
    EXPECT_TRUE(log->Contains("SetRandomAudioAndOffset on 'bare': _audioSource is not set"));
}

TEST_F(TimedScriptsTest, AmbientSoundsComeAtTheirIntervals) {
    std::set<float> firstWaits;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        engine::World::Get().Reset();
        SetUp();
        // Must come after SetUp, which seeds the generator with 7; in the other order all twelve
        // rounds would draw the same numbers.
        engine::Random::InitState(seed);
        auto* ambient = engine::GameObject::Create("ambient")->AddComponent<PlaySoundsAtInterval>();
        ambient->_soundsGroup = 0;
        std::vector<float> plays;
        float firstWait = 0.0f;
        float last = board->lastAttackSoundTime;
        for (int frame = 0; frame < 1500; ++frame) {  // 30 s at 0.02 s
            engine::World::Get().Frame(0.02f);
            // The wait is drawn during set-up, so it is read once the first frame has run.
            if (frame == 0) firstWaits.insert(firstWait = ambient->nextPlayTime);
            // The board's time stamp serves as the probe: a change in it marks one accepted attack
            // sound and gives its time.
            if (board->lastAttackSoundTime != last) plays.push_back(last = board->lastAttackSoundTime);
        }
        // Thirty seconds are enough for four plays even with the longest waits: the first comes by
        // 3.03 s and three more gaps of 7.03 s end at 24.12 s. A fifth could fall past the end.
        ASSERT_GE(plays.size(), 4u) << "seed " << seed;
        // The first frame whose summed time exceeds the wait drawn at set-up.
        EXPECT_GT(plays[0], firstWait);
        // The play can come up to one 0.02 s frame after the wait has passed; the remaining 0.01 s
        // absorbs rounding.
        EXPECT_LE(plays[0], firstWait + 0.03f);
        for (std::size_t i = 1; i < plays.size(); ++i) {
            EXPECT_GT(plays[i] - plays[i - 1], 3.0f) << "seed " << seed;
            EXPECT_LE(plays[i] - plays[i - 1], 7.03f) << "seed " << seed;
        }
    }
    // The first wait is a whole number of seconds: 1, 2 or 3.
    for (float w : firstWaits) EXPECT_TRUE(w == 1.0f || w == 2.0f || w == 3.0f) << w;
    // A single value over twelve seeds would mean that the wait does not vary with the random
    // state.
    EXPECT_GE(firstWaits.size(), 2u);
}

}  // namespace
}  // namespace kestrune::testing
