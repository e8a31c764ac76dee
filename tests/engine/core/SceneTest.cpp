/*
 * Checks when a scene change happens, what survives it, and how it deals with destructions that
 * are still queued. LoadScene only records a request. The end of a frame, or a direct call to
 * LoadPendingScene, carries it out through the loader that the fixture installs. That loader
 * builds one recorder per scene, so the log and name lookups show what went and what came.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

class Scenes : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SceneManager::SetBuildList({"Menu", "Game"});
        // Captures the fixture, so TearDown has to remove the loader before the fixture is
        // destroyed.
        SceneManager::SetLoader([this](const std::string& name) {
            loads.push_back(name);
            MakeRecorder(name + "Object");
            return true;
        });
    }
    void TearDown() override {
        SceneManager::SetLoader({});
        CoreTest::TearDown();
    }
    std::vector<std::string> loads;
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameKeepingSurvivorsAndRestartingTheSceneClock) {
    SceneManager::LoadScene(0);
    // Carries out the load without running a frame, so the clocks have not moved when the 30
    // frames below are counted.
    World::Get().LoadPendingScene();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    auto* keeper = MakeRecorder("keeper");
    DontDestroyOnLoad(keeper->gameObject());
    Ref<GameObject> menuObject(GameObject::Find("MenuObject"));
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 3.0f, 1e-4f);

    auto* r = GameObject::Find("MenuObject")->GetComponent<Recorder>();
    // The request comes in the middle of the frame, yet both objects still get their LateUpdate
    // before the old scene goes.
    r->onUpdate = [](Recorder&) { SceneManager::LoadScene("Game"); };
    Take();
    Frame(0.1f);
    auto events = Take();
    // The old scene finishes its frame, goes, and the new one wakes.
    EXPECT_THAT(events, ElementsAre("MenuObject.Update", "keeper.Update", "MenuObject.LateUpdate", "keeper.LateUpdate",
                                    "MenuObject.OnDisable", "MenuObject.OnDestroy", "r.Awake", "r.OnEnable"));
    EXPECT_FALSE(menuObject);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    // This is the loader's object for the new scene: "Game" plus "Object". It is not a default
    // name.
    EXPECT_NE(GameObject::Find("GameObject"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(Time::timeSinceLevelLoad, 0.0f);
    // Only the scene clock restarts. The overall clock runs on: 30 frames and one more of 0.1 s
    // make 3.1 s.
    EXPECT_NEAR(Time::time, 3.1f, 1e-4f);
    Frame(0.1f);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.1f, 1e-5f);
}

// Asks, while it goes, for another object's destruction: that object may go in the same sweep first.
class DestroysOnDisable : public Component {
public:
    Ref<GameObject> other;
    void OnDisable() override { Destroy(other.get()); }
};

TEST_F(Scenes, DestructionsAskedForByObjectsThatALoadOrResetSweepsAwayAreDropped) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "scene load");
        auto* first = GameObject::Create("First")->AddComponent<DestroysOnDisable>();
        first->other = GameObject::Create("Second");
        if (reset) {
            World::Get().Reset();
        } else {
            SceneManager::LoadScene("Game");
            World::Get().LoadPendingScene();
        }
        EXPECT_EQ(GameObject::Find("First"), nullptr);
        EXPECT_EQ(GameObject::Find("Second"), nullptr);
        // One more frame gives a request left over from the sweep the chance to be carried out, so
        // a stale one would show up here.
        Frame(0.1f);
    }
}

TEST_F(Scenes, UnknownScenesAreLoggedAndChangeNothing) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The build list has two entries, so index 7 is out of range. Neither call may leave a load
    // pending.
    SceneManager::LoadScene(7);
    EXPECT_FALSE(SceneManager::hasPendingLoad());
    EXPECT_TRUE(log.Contains("no scene 'Nowhere'"));
    EXPECT_TRUE(log.Contains("build index 7"));
}

// Destroys asked for before a scene load or a reset, and those that OnDestroy asks for while the scene goes,
// name objects that the load or reset frees first; each must end once, and nothing freed may be read.
TEST_F(Scenes, DestroysPendingAtASceneLoadOrAResetEndOnceEach) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "World::Reset" : "scene load");
        // The scene load pass leaves the new scene's object behind, so each pass starts from an
        // empty world.
        World::Get().Reset();
        auto* parent = MakeRecorder("parent");
        auto* child = MakeRecorder("child");
        child->transform()->SetParent(parent->transform());
        auto* other = MakeRecorder("other");
        auto* last = MakeRecorder("last");
        Destroy(child->gameObject());
        // Marks just the component. Its object is still there for the load or reset to take.
        Destroy(other);
        // The hook reads last through a raw pointer, so it relies on last still existing when
        // parent's OnDestroy runs.
        parent->onDestroy = [last](Recorder&) { Destroy(last->gameObject()); };
        Take();
        if (reset) {
            World::Get().Reset();
        } else {
            SceneManager::LoadScene("Game");
            World::Get().LoadPendingScene();
            EXPECT_NE(GameObject::Find("GameObject"), nullptr);
        }
        auto events = Take();
        // A count of 0 would mean a lost callback and 2 a double destruction.
        for (const char* label : {"parent", "child", "other", "last"})
            EXPECT_EQ(std::count(events.begin(), events.end(), std::string(label) + ".OnDestroy"), 1) << label;
    }
}
