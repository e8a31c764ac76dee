// The placement check on a small content folder and code folder of its own: what it follows (placed
// instances, "extends", template references, paths the code spawns, AddComponent), what it must not take
// as placement (a comment, the test field), and how its exemption list is held honest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Placement.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// Outside the game's namespace, so that the check of the shipped content never sees them.
namespace placement_probe {

// The one probe with a field. Reflecting `target` lets a fixture template name another template in
// its component data, which is the reference the check has to follow.
struct Pointer : engine::Component {
    engine::Ref<engine::GameObject> target;
    static void Reflect(engine::ClassBuilder<Pointer>& c) { c.Field("target", &Pointer::target); }
};
#define PROBE(Name) \
    struct Name : engine::Component {};
PROBE(OnScene)
PROBE(OnBase)
PROBE(OnVariant)
PROBE(OnReferenced)
PROBE(OnChained)
PROBE(OnNumbered)
PROBE(OnNamed)
PROBE(Created)
PROBE(OnTestField)
PROBE(OnHidden)
PROBE(OnlyCommented)
PROBE(Exempted)
PROBE(Spawner)
PROBE(OnGated)
PROBE(OnStray)
PROBE(BaseSpawner)
PROBE(OnInherited)
#undef PROBE
struct DerivedSpawner : BaseSpawner {};

// This set and RegisterProbes are kept in step by hand: a probe missing here is never asked about,
// and one missing there is a name that content cannot use. The strings are the names used in the
// fixture's JSON and in the exemption file.
const std::set<std::string> kProbes = {"Pointer",   "OnScene",       "OnBase",         "OnVariant",  "OnReferenced",
                                       "OnChained", "OnNumbered",    "OnNamed",        "Created",    "OnTestField",
                                       "OnHidden",  "OnlyCommented", "Exempted",       "Spawner",    "OnGated",
                                       "OnStray",   "BaseSpawner",   "DerivedSpawner", "OnInherited"};

void RegisterProbes() {
    // SetUp runs before each test, so the flag limits registration to once per process.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::Registry;
    Registry::Register<Pointer>("Pointer");
    Registry::Register<OnScene>("OnScene");
    Registry::Register<OnBase>("OnBase");
    Registry::Register<OnVariant>("OnVariant");
    Registry::Register<OnReferenced>("OnReferenced");
    Registry::Register<OnChained>("OnChained");
    Registry::Register<OnNumbered>("OnNumbered");
    Registry::Register<OnNamed>("OnNamed");
    Registry::Register<Created>("Created");
    Registry::Register<OnTestField>("OnTestField");
    Registry::Register<OnHidden>("OnHidden");
    Registry::Register<OnlyCommented>("OnlyCommented");
    Registry::Register<Exempted>("Exempted");
    Registry::Register<Spawner>("Spawner");
    Registry::Register<OnGated>("OnGated");
    Registry::Register<OnStray>("OnStray");
    Registry::Register<BaseSpawner>("BaseSpawner");
    // The second type argument records the base class. Main places only DerivedSpawner, and this
    // link lets the code of BaseSpawner count as reached.
    Registry::Register<DerivedSpawner, BaseSpawner>("DerivedSpawner");
    Registry::Register<OnInherited>("OnInherited");
}

}  // namespace placement_probe

namespace kestrune::placement {
namespace {

namespace fs = std::filesystem;

// Replaces a file that is already there, which the second test uses to change the fixture. The
// stream is a temporary, so the text is flushed and the file closed before Write returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Builds a content folder and a code folder on disk for each test. Most probes sit alone in one
// template, so a probe's presence among the unplaced classes tells exactly which route was or was
// not followed.
class PlacementCheck : public ::testing::Test {
protected:
    void SetUp() override {
        placement_probe::RegisterProbes();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the path, so leftovers are removed before the files are written.
        _dir = fs::temp_directory_path() / ("kestrune_placement_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        const fs::path c = _dir / "content";
        // Both scenes are in the build list, so OnTestField stays unplaced only because the check
        // skips TestField, not because the scene is unknown.
        Write(c / "build.json", R"({"scenes": ["Main", "TestField"]})");
        // Main starts the whole content chain: the placed Props/Variant extends Props/Base, whose
        // child Link points to Props/Referenced, which points to Props/Chained. OnChained is
        // therefore found only if each of these steps is followed.
        Write(c / "scenes/Main.json", R"({"objects": [
            // Placing {"template": "Props/Commented"} was given up.
            {"name": "Root", "components": [{"type": "OnScene"}, {"type": "DerivedSpawner"}]},
            {"template": "Props/Variant", "name": "Placed"}
        ]})");
        Write(c / "scenes/TestField.json", R"({"objects": [{"components": [{"type": "OnTestField"}]}]})");
        // The reference sits on a child object rather than on the root, so looking at root
        // components alone would miss it.
        Write(c / "Props/Base.json", R"({"components": [{"type": "OnBase"}],
            "children": [{"name": "Link", "components": [{"type": "Pointer", "target": {"template": "Props/Referenced"}}]}]})");
        Write(c / "Props/Variant.json", R"({"extends": "Props/Base", "components": [{"type": "OnVariant"}]})");
        Write(c / "Props/Referenced.json",
              R"({"components": [{"type": "OnReferenced"},
                                {"type": "Pointer", "target": {"template": "Props/Chained"}}]})");
        Write(c / "Props/Chained.json", R"({"components": [{"type": "OnChained"}]})");
        Write(c / "Props/Commented.json", R"({"components": [{"type": "OnlyCommented"}]})");
        // Reached from the literal "Fx/Numbered": the rest of the path is "3", a number without a
        // '/'.
        Write(c / "Fx/Numbered3.json", R"({"components": [{"type": "OnNumbered"}]})");
        // Reached by joining "Fx/" with "Named", a literal of the same source file. Stray has the
        // same form, but its word stands in Texts.cpp and so does not count.
        Write(c / "Fx/Named.json", R"({"components": [{"type": "OnNamed"}]})");
        Write(c / "Fx/Hidden.json", R"({"components": [{"type": "OnHidden"}]})");
        Write(c / "Fx/Gated.json", R"({"components": [{"type": "OnGated"}]})");
        Write(c / "Fx/Stray.json", R"({"components": [{"type": "OnStray"}]})");
        Write(c / "Fx/Inherited.json", R"({"components": [{"type": "OnInherited"}]})");
        Write(_dir / "code/Spawns.cpp", R"(
// Spawn("Fx/Hidden") is only talked about here; /* and "Fx/Named" in a comment is no literal either.
const char* kSlashes = "// no comment"; constexpr const char* kNumbered = "Fx/Numbered";
std::string _name = "Named";
void Spawn(int n) {
    ResourceSpawner::Spawn(std::string(kNumbered) + std::to_string(n));
    ResourceSpawner::Spawn("Fx/" + _name);
    gameObject()->AddComponent<placement_probe::Created>();
}
)");
        // The code of a class nothing places never runs, so what it spawns is not reached either.
        Write(_dir / "code/Spawner.cpp", R"(void Spawner::Start() { ResourceSpawner::Spawn("Fx/Gated"); })");
        // ...but a base class's code runs in the classes derived from it.
        Write(_dir / "code/BaseSpawner.h", R"(struct BaseSpawner { const char* kFx = "Fx/Inherited"; };)");
        // A word of other code is no name that "Fx/" + _name can make.
        Write(_dir / "code/Texts.cpp", R"(const char* kWord = "Stray";)");
        // The '#' line is a comment and gives no problem. Exempted is placed nowhere, so its entry
        // is a needed one.
        Write(_dir / "exempt.txt", "# editor-only helpers\nExempted: runs only inside an editor\n");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // skippedScenes is left at its default, which holds TestField. A test may change the returned
    // copy without touching the files.
    Inputs Fixture() const {
        Inputs in;
        in.contentDir = (_dir / "content").string();
        in.codeDirs = {(_dir / "code").string()};
        in.classes = placement_probe::kProbes;
        in.exemptFile = (_dir / "exempt.txt").string();
        return in;
    }
    fs::path _dir;
};

// The 19 probes split into 7 unplaced, 1 exempted and 11 reached, Created among the latter through
// AddComponent alone.
TEST_F(PlacementCheck, FollowsWhatTheGameReachesAndNamesTheRest) {
    engine::LogCapture log;
    const Result r = Check(Fixture());
    EXPECT_TRUE(r.problems.empty()) << Explain(r, "exempt.txt");
    // The order is by character code, so "OnTestField" comes before "OnlyCommented": 'T' sorts
    // before 'l'.
    EXPECT_EQ(r.unplaced, (std::vector<std::string>{"BaseSpawner", "OnGated", "OnHidden", "OnStray", "OnTestField",
                                                    "OnlyCommented", "Spawner"}))
        << "a base placed only as its derived class, spawned only by unplaced code, a path named only in a "
           "comment, a name joined from other code, a class only the test field places, a template only a "
           "content comment mentions, unplaced code";
    // Only templates found through code belong here. Those of Props are reached through content
    // and must stay out.
    EXPECT_EQ(r.spawned, (std::set<std::string>{"Fx/Inherited", "Fx/Named", "Fx/Numbered3"}));
    EXPECT_FALSE(r.ok());

    const std::string message = Explain(r, "exempt.txt");
    // The two leading spaces and the line break make sure that a class stands on a line of its
    // own, not just somewhere in the text.
    for (const char* part : {"  OnHidden\n", "  OnTestField\n", "  OnlyCommented\n", "exempt.txt"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in\n" << message;
    EXPECT_EQ(message.find("OnChained"), std::string::npos) << message;
}

TEST_F(PlacementCheck, ExemptionsMustBeWellFormedNeededAndKnown) {
    // One good entry, then three bad ones: a placed class, an unregistered name and a line without
    // a reason. Problems are expected in file order with line numbers counted from 1, hence ":2:",
    // ":3:" and ":4:" below.
    Write(_dir / "exempt.txt",
          "Exempted: runs only inside an editor\nOnScene: said to be editor-only\nNowhere: gone\nOnHidden\n");
    Inputs in = Fixture();
    const Result r = Check(in);
    // An assertion rather than an expectation, because the lines below index the three entries.
    ASSERT_EQ(r.problems.size(), 3u) << Explain(r, "exempt.txt");
    EXPECT_NE(r.problems[0].find(":2: 'OnScene' is placed after all"), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[1].find(":3: 'Nowhere' is not a registered class"), std::string::npos) << r.problems[1];
    EXPECT_NE(r.problems[2].find(":4: expected 'Class: why it cannot be placed'"), std::string::npos) << r.problems[2];

    // Broken content is a problem too, not a silent pass.
    Write(_dir / "content/Props/Chained.json", R"({"components": [{"type": "NoSuchClass"}]})");
    engine::LogCapture log;
    // Without an exemption file the bad entries above cannot add problems, so the first problem
    // has to come from the content.
    in.exemptFile.clear();
    const Result broken = Check(in);
    ASSERT_FALSE(broken.problems.empty());
    // The bad class sits at the far end of the chain, yet the problem names the scene it was
    // reached from. This also shows that the second Check reads the rewritten file and not an
    // earlier load.
    EXPECT_NE(broken.problems[0].find("the scene 'Main' does not load"), std::string::npos) << broken.problems[0];
}

}  // namespace
}  // namespace kestrune::placement
