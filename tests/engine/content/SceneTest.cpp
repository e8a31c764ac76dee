/*
 * Builds small content folders as JSON text, loads them through the build file, the scene manager
 * or the content checker, and compares the live world and the captured log with what the JSON
 * says. Files are written before InstallContent, since a scene named in build.json has to exist by
 * then. A scene asked of SceneManager appears after the next World frame, while LoadSceneContent
 * reports success or failure straight away. The tests share the build list, the world's objects
 * and the template store, and several check that a refused or check-only run leaves these
 * unchanged.
 */
#include "ContentFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

namespace contenttest {
namespace {

using SceneTest = ContentTest;

// A test that installs this must write scenes/Start.json and scenes/Arena.json first, because a
// listed scene without a file makes the install fail.
const char* kBuild = R"({"scenes": ["Start", "Arena"], "layers": {"8": "Units"}, "tags": ["Unit"]})";
// The layer is given by name, so this template relies on a build file such as kBuild that maps
// "Units" to a number. The head path starts at the template's root, not at the scene.
const char* kGoblin = R"({"tag": "Unit", "layer": "Units",
  "components": [{"type": "Health", "lives": 5, "head": {"node": "Body/Head"}}],
  "children": [{"name": "Body", "children": [{"name": "Head"}]}]})";

TEST_F(SceneTest, LoadSceneBuildsTheSceneLiveWithCrossRootReferences) {
    Write("build.json", kBuild);
    Write("Units/Goblin.json", kGoblin);
    Write("scenes/Start.json", R"({"objects": [{"name": "Main Camera"}]})");
    // Watcher names Target before Target is listed, so references have to be resolved after the
    // objects exist. G1 overrides lives and buddy of the template's Health and leaves head alone.
    // Its buddy needs the leading slash: inside a placed template a plain path starts at the
    // instance, where there is no Target.
    Write("scenes/Arena.json", R"({"objects": [
      {"name": "Watcher", "components": [{"type": "Watcher", "target": {"node": "Target"}}]},
      {"name": "Target", "position": [0, 0, 4], "components": [{"type": "Health", "lives": 9,
        "head": {"node": "Canvas/Panel"}, "buddy": {"node": "G1", "component": "Health"}}]},
      {"name": "Canvas", "children": [{"name": "Panel"}]},
      {"template": "Units/Goblin", "name": "G1", "position": [5, 0, 0],
       "components": [{"type": "Health", "lives": 1, "buddy": {"node": "/Target"}}]},
      {"name": "Sleeper", "active": false, "components": [{"type": "Watcher", "target": {"node": "Target"}}]}
    ]})");
    LogCapture log;
    ASSERT_TRUE(InstallContent(_dir));
    EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Start", "Arena"}));
    EXPECT_EQ(LayerMask::NameToLayer("Units"), 8);

    SceneManager::LoadScene("Arena");
    EXPECT_EQ(GameObject::Find("Target"), nullptr) << "the load happens at the end of the frame";
    World::Get().Frame(0.016f);
    // The capture began before the install, so this covers both install and load. The streamed
    // lines()[0] is evaluated just when the check fails, so an empty log is never indexed.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Arena");

    GameObject* target = GameObject::Find("Target");
    GameObject* g1 = GameObject::Find("G1");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(g1, nullptr);
    EXPECT_TRUE(target->isLive());
    auto* watcher = GameObject::Find("Watcher")->GetComponent<Watcher>();
    // The JSON names a node and no component; the reference still yields Target's Health, because
    // the field's type picks the component.
    EXPECT_EQ(watcher->target.get(), target->GetComponent<Health>());
    EXPECT_EQ(watcher->seenLives, 9) << "Awake runs once every field of the scene is set";
    EXPECT_EQ(target->GetComponent<Health>()->head.get(), GameObject::Find("Canvas/Panel"));
    EXPECT_EQ(target->GetComponent<Health>()->buddy.get(), g1->GetComponent<Health>());

    auto* g1Health = g1->GetComponent<Health>();
    EXPECT_EQ(g1Health->lives, 1);
    EXPECT_EQ(g1Health->head.get(), g1->transform()->Find("Body/Head")->gameObject()) << "the instance's own copy";
    EXPECT_EQ(g1Health->buddy.get(), target->GetComponent<Health>());
    EXPECT_EQ(g1->layer, 8);
    EXPECT_EQ(g1->tag, "Unit");
    EXPECT_EQ(g1->transform()->position(), Vector3(5, 0, 0));

    GameObject* sleeper = nullptr;
    // Walks the object list itself, so the result does not depend on how Find treats inactive
    // objects. The null test lets the walk pass over empty slots.
    for (auto& go : World::Get().objects().objects())
        if (go && go->name == "Sleeper") sleeper = go.get();
    ASSERT_NE(sleeper, nullptr);
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_EQ(sleeper->GetComponent<Watcher>()->seenLives, -1) << "an inactive root does not wake";

    // Loading another scene replaces this one.
    SceneManager::LoadScene(0);
    // Index 0 is Start, the first entry of the build list, and its one object is Main Camera.
    World::Get().Frame(0.016f);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
}

// Object A is valid and comes before the bad reference in B, so an empty world afterwards shows
// that a scene is built as a whole or not at all.
TEST_F(SceneTest, BrokenSceneBuildsNothing) {
    Write("scenes/Broken.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Watcher"}]},
      {"name": "B", "tag": "Unit", "components": [{"type": "Watcher", "target": {"node": "Nope/X"}}]}]})");
    LogCapture log;
    EXPECT_FALSE(LoadSceneContent("Broken"));
    EXPECT_EQ(log.Count("content/scenes/Broken.json: /objects/1/components/0/target: no node 'Nope/X' in the scene"),
              1);
    EXPECT_TRUE(World::Get().objects().objects().empty());
    EXPECT_FALSE(LoadSceneContent("Missing"));
    EXPECT_EQ(log.Count("content/scenes/Missing.json: no scene 'Missing'"), 1);
}

TEST_F(SceneTest, InstallRejectsABrokenBuildFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"missing scene", R"({"scenes": ["Start", "Gone"]})", "content/build.json: /scenes/1: no scene 'Gone'"},
        {"no scenes", R"({"layers": {}})", "content/build.json: a build needs \"scenes\""},
        {"layer out of range", R"({"scenes": ["Start"], "layers": {"40": "Far"}})",
         "content/build.json: /layers/40: layer numbers go from 0 to 31"},
        {"unknown key", R"({"scenes": ["Start"], "scene": []})", "content/build.json: /scene: unknown key 'scene'"},
        {"malformed", R"({"scenes": )", "content/build.json: malformed JSON"},
    };
    Write("scenes/Start.json", R"({"objects": []})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case as a marker. The layer case has a valid scene list, so a loader
        // that stored the scenes before reading the layers would replace the marker and fail the
        // last check.
        SceneManager::SetBuildList({"Before"});
        Write("build.json", c.text);
        LogCapture log;
        EXPECT_FALSE(InstallContent(_dir));
        EXPECT_TRUE(log.Contains(c.expected)) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_EQ(SceneManager::buildList(), std::vector<std::string>{"Before"}) << "nothing is set";
    }
}

TEST_F(SceneTest, UnknownTagsAreErrorsOnceTagsAreListed) {
    Write("build.json", R"({"scenes": ["S"], "tags": ["Unit"]})");
    Write("scenes/S.json", R"({"objects": [{"name": "A", "tag": "Unti"}]})");
    // The install succeeds although S.json has a bad tag: it looks for the scene files but leaves
    // their contents to the load.
    ASSERT_TRUE(InstallContent(_dir));
    LogCapture log;
    EXPECT_FALSE(LoadSceneContent("S"));
    EXPECT_EQ(log.Count("content/scenes/S.json: /objects/0/tag: unknown tag 'Unti' (tags are listed in build.json)"),
              1);
}

TEST_F(SceneTest, CheckContentCountsEveryFaultAndLeavesTheGlobalStoreAlone) {
    Write("build.json", kBuild);
    Write("Units/Goblin.json", kGoblin);
    Write("Units/Broken.json", R"({"components": [{"type": "Health", "lives": "x", "speed": "y"}]})");
    Write("Assets/Bad.json", R"({"kind": "nope"})");
    Write("Assets/Good.json", R"({"kind": "testMaterial"})");
    Write("scenes/Start.json", R"({"objects": [{"template": "Units/Goblin"}]})");
    Write("scenes/Arena.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    Write("texts/en.json", R"({"hello": "Hello"})");
    Write("README.md", "not content");
    ASSERT_TRUE(InstallContent(_dir));
    GameObject* before = ResourceStore::LoadTemplate("Units/Goblin");
    ASSERT_NE(before, nullptr);

    LogCapture log;
    // Two errors in Broken.json, one in Bad.json and one in Arena.json make 4. The valid files,
    // the text table and the README add nothing.
    EXPECT_EQ(CheckContent(_dir), 4);
    EXPECT_EQ(log.Count("content/Units/Broken.json: /components/0/lives: expected an integer, got a string"), 1);
    EXPECT_EQ(log.Count("content/Units/Broken.json: /components/0/speed: expected a number, got a string"), 1);
    EXPECT_EQ(log.Count("content/Assets/Bad.json: /kind: unknown asset kind 'nope'"), 1);
    EXPECT_EQ(log.Count("content/scenes/Arena.json: /objects/0/components/0/type: unknown component class 'Nope'"), 1);
    EXPECT_TRUE(World::Get().objects().objects().empty()) << "checking builds nothing live";
    // The same pointer as before the check shows that the cached prototype was neither dropped nor
    // rebuilt.
    EXPECT_EQ(ResourceStore::LoadTemplate("Units/Goblin"), before);

    // A file linked in from outside the folder is named by its place inside it.
    const std::filesystem::path outside = _dir + "-outside.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it through the link.
    std::ofstream(outside) << R"({"components": [{"type": "Nope"}]})";
    std::filesystem::create_symlink(outside, std::filesystem::path(_dir) / "Units" / "Linked.json");
    log.Clear();
    // The four earlier errors plus the linked file's one make 5. The trailing slash must not
    // change the paths in the log.
    EXPECT_EQ(CheckContent(_dir + "/"), 5);
    EXPECT_EQ(log.Count("content/Units/Linked.json: /components/0/type: unknown component class 'Nope'"), 1)
        << testing::PrintToString(log.lines());
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace contenttest
