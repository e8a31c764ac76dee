// The one music object: found or made by CreateMusic, kept across a scene load once detached, and its
// volume on a won battle and at a battle start. Also the frame-rate measurement the summoners read.
#include <string>
#include <vector>

#include "SoundTest.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "meta/settings/HUDFPS.h"
#include "meta/sounds/CreateMusic.h"
#include "meta/sounds/GameMusic.h"

namespace kestrune::testing {
namespace {

// Counts instead of using Find, which returns a single object and would hide a duplicate. Skips
// empty entries and objects already marked for destruction.
int CountMusicObjects() {
    int n = 0;
    for (auto& go : engine::LiveObjects().objects())
        if (go && go->name == "Music" && !go->isPendingDestroy()) ++n;
    return n;
}

// Replaces the scene loader, so that loading "Game" creates a holder with CreateMusic and needs no
// scene file. Loader, build list and resource root are global, and TearDown undoes all three.
class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine::ResourceStore::SetRoot(std::string(KESTRUNE_TEST_DIR) + "/content");
        savedBuildList = engine::SceneManager::buildList();
        engine::SceneManager::SetBuildList({"Game"});
        // Every load of "Game" builds a scene holder with CreateMusic, as the battle scene does.
        engine::SceneManager::SetLoader([this](const std::string& name) {
            // False tells the scene manager that this loader does not know the name.
            if (name != "Game") return false;
            holder = engine::GameObject::Create("Scene holder");
            // Away from the origin, so that music at local zero can be told from music left at the
            // world's zero.
            holder->transform()->SetPosition(engine::Vector3(0, 5, -3));
            holder->AddComponent<CreateMusic>();
            return true;
        });
    }
    void TearDown() override {
        // The loader captures this fixture, so it has to go before the fixture does.
        engine::SceneManager::SetLoader({});
        engine::SceneManager::SetBuildList(savedBuildList);
        SoundTest::TearDown();
        engine::ResourceStore::Clear();
    }

    // Also serves as a reload: the previous scene's objects go, and the loader points `holder` at
    // the new one.
    void LoadGame() {
        engine::SceneManager::LoadScene("Game");
        engine::World::Get().Frame(0.02f);  // the load takes effect at the end of this frame
        engine::World::Get().Frame(0.02f);  // CreateMusic starts
    }

    // A Ref turns empty once its object is destroyed, so it can be tested after a reload, where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> holder;
    std::vector<std::string> savedBuildList;
};

TEST_F(MusicTest, CreateMusicMakesTheMusicOnceAndKeepsItAsItsChild) {
    LoadGame();
    // CreateMusic logs the outcome of its search. "True" means that it found no music and made
    // some, so counting these lines counts the creations.
    EXPECT_EQ(log->Count("music == null = True"), 1);
    engine::GameObject* music = engine::GameObject::Find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->transform()->parent(), holder->transform());
    EXPECT_EQ(music->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_EQ(music->transform()->position(), engine::Vector3(0, 5, -3));
    ASSERT_NE(music->GetComponent<GameMusic>(), nullptr);
    EXPECT_EQ(CountMusicObjects(), 1);
}

TEST_F(MusicTest, DetachedMusicOutlivesTheSceneAndIsAdopted) {
    LoadGame();
    engine::Ref<engine::GameObject> music = engine::GameObject::Find("Music");
    ASSERT_TRUE(music);
    // Without a parent the music no longer belongs to the holder's hierarchy, which goes with the
    // old scene.
    music->transform()->SetParent(nullptr);  // the level flow does this before it reloads
    LoadGame();
    EXPECT_TRUE(music) << "the music went down with the scene";
    // Only the second load finds music; the first logged "True".
    EXPECT_EQ(log->Count("music == null = False"), 1);
    EXPECT_EQ(CountMusicObjects(), 1);
    EXPECT_EQ(music->transform()->parent(), holder->transform());
}

TEST_F(MusicTest, MusicLeftUnderTheSceneGoesWithItAndIsMadeAnew) {
    LoadGame();
    engine::Ref<engine::GameObject> first = engine::GameObject::Find("Music");
    LoadGame();
    // The old music went down with its parent, so the second CreateMusic finds none and makes one.
    // Two creations leave a single object, not two.
    EXPECT_FALSE(first);
    EXPECT_EQ(log->Count("music == null = True"), 2);
    EXPECT_EQ(CountMusicObjects(), 1);
}

TEST_F(MusicTest, MissingMusicTemplateIsReported) {
    // Overrides the root chosen in SetUp. The load still completes, the log names the resource
    // path, and no empty music object is left behind.
    engine::ResourceStore::SetRoot(std::string(KESTRUNE_TEST_DIR) + "/no-such-content");
    LoadGame();
    EXPECT_TRUE(log->Contains("Music/Music"));
    EXPECT_EQ(CountMusicObjects(), 0);
}

TEST_F(MusicTest, VolumeFadesDownOnAWonBattleAndBackAtABattleStart) {
    // Built by hand rather than from the template, so that the starting volume of 0.6 is known.
    auto* go = engine::GameObject::Create("Music");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetVolume(0.6f);
    auto* music = go->AddComponent<GameMusic>();
    music->_audio = source;

    // `raise` may be null, which just lets time pass. The volume is the one expected at the end of
    // the step, and each step carries on from the one before.
    struct Step {
        void (*raise)();
        float seconds;
        float volume;
    };
    // At 0.5 per second, half a second takes 0.25 off 0.6 and leaves 0.35. On the way back, 0.4 s
    // adds 0.2 to 0.1 and gives 0.3, and the last step stops at 0.6.
    const Step steps[] = {
        {nullptr, 0.5f, 0.6f},                      // already at the target
        {&GameModel::RaiseBattleWon, 0.5f, 0.35f},  // 0.5 volume units per second
        {nullptr, 0.5f, 0.1f},                      // 0.6 → 0.1 in one second
        {nullptr, 1.0f, 0.1f},                      // and no further
        {&GameModel::RaiseBattleSceneStarted, 0.4f, 0.3f},
        {nullptr, 2.0f, 0.6f},
    };
    for (const Step& s : steps) {
        if (s.raise) s.raise();
        Run(s.seconds);
        // The tolerance equals 0.012 s of fading, which leaves room for the fade to be cut into
        // frames.
        EXPECT_NEAR(source->volume(), s.volume, 0.006f);
    }

    // Switched off, it no longer hears the game model.
    music->SetEnabled(false);
    GameModel::RaiseBattleWon();
    // The target is still the normal volume set by the battle start, although a win was raised
    // after the component was switched off.
    EXPECT_FLOAT_EQ(music->targetVolume, GameMusic::kNormalVolume);
    EXPECT_FALSE(GameModel::OnBattleWon.IsSubscribed(music));
    EXPECT_FALSE(GameModel::OnBattleSceneStarted.IsSubscribed(music));
}

using FrameRateTest = SoundTest;

TEST_F(FrameRateTest, MeasuresTheRealRateAtAnyTimeScaleAndSurvivesAPause) {
    // The rate is static and may hold a value from an earlier test, which could satisfy the first
    // check by accident.
    HUDFPS::fps = 0.0f;
    auto* go = engine::GameObject::Create("FPS");
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<HUDFPS>();
    struct Step {
        float timeScale;
        int frames;  // at 1/60 s
        float fps;
    };
    // Thirty frames of 1/60 s make up the 0.5 s interval, and the 31st covers rounding. At half
    // speed the interval takes twice as many frames, hence 61. A rate computed from scaled time
    // would read 120 there instead of 60.
    const Step steps[] = {
        {1.0f, 31, 60.0f},   // one interval of 0.5 s
        {0.0f, 120, 60.0f},  // paused: no measurement ends, nothing accumulates
        {1.0f, 31, 60.0f},
        {0.5f, 61, 60.0f},  // the interval is scaled time: 1 s of real time, still 60
    };
    for (const Step& s : steps) {
        engine::Time::timeScale = s.timeScale;
        for (int i = 0; i < s.frames; ++i) engine::World::Get().Frame(1.0f / 60.0f);
        EXPECT_NEAR(HUDFPS::fps, s.fps, 0.5f) << "time scale " << s.timeScale;
    }
    // The time scale is global, so the 0.5 of the last step must not reach later tests.
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(text->text.substr(text->text.size() - 4), " FPS");
    EXPECT_EQ(text->color, engine::Color(0, 1, 0, 1));
}

TEST_F(FrameRateTest, ColoursByThreshold) {
    // Each threshold belongs to the band above it: 9.9 is red but 10 is already yellow, and 29.99
    // is yellow but 30 is green.
    const std::pair<float, engine::Color> cases[] = {{9.9f, engine::Color(1, 0, 0, 1)},
                                                     {10.0f, engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)},
                                                     {29.99f, engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)},
                                                     {30.0f, engine::Color(0, 1, 0, 1)}};
    for (auto& [rate, colour] : cases) EXPECT_EQ(HUDFPS::ColorFor(rate), colour) << rate;
}

TEST_F(FrameRateTest, WithoutALabelItSaysSoAndStaysOff) {
    // No Text is added to the object, so the component logs its complaint once and disables
    // itself.
    auto* fps = engine::GameObject::Create("FPS")->AddComponent<HUDFPS>();
    engine::World::Get().Frame(0.02f);
    EXPECT_EQ(log->Count("UtilityFramesPerSecond needs a Text component!"), 1);
    EXPECT_FALSE(fps->enabled());
}

}  // namespace
}  // namespace kestrune::testing
