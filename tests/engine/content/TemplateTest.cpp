/*
 * Writes template files, loads them through ResourceStore and checks the resulting prototypes, the
 * copies Instantiate makes of them, or the log lines of a refused load. The store remembers both
 * loaded templates and ones with errors, so a test that reuses a path for new text calls Clear
 * before loading again. A LogCapture has to exist before the load whose lines it is to count.
 * Expected lines give the file and the JSON path, which ties each error to the place that caused
 * it, even when it was reached through another template.
 */
#include "ContentFixture.h"

namespace contenttest {
namespace {

using TemplateTest = ContentTest;

// The layer is a number here, so no build file is needed. Paths start at the template's root
// wherever they are written: the empty path inside Head names the Goblin root, not Head. The
// root's references point at children that appear later in the text, which a loader resolving them
// while reading could not find.
const char* kGoblin = R"({
  "tag": "Unit", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"type": "Health", "lives": 5, "head": {"node": "Body/Head"}, "buddy": {"node": ""},
     "parts": [{"node": "Body"}, {"node": "Body/Head"}, null]},
    {"type": "Marker", "enabled": false}
  ],
  "children": [
    {"name": "Body", "scale": [2, 2, 2], "children": [
      {"name": "Head", "active": false, "components": [{"type": "Health", "buddy": {"node": "", "component": "Health"}}]}
    ]}
  ]
})";

TEST_F(TemplateTest, BuildsPrototypeAndInstantiateRemapsInternalReferences) {
    Write("Units/Goblin.json", kGoblin);
    LogCapture log;
    GameObject* proto = ResourceStore::LoadTemplate("Units/Goblin");
    ASSERT_NE(proto, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ResourceStore::LoadTemplate("Units/Goblin"), proto) << "templates are cached";
    EXPECT_FALSE(proto->isLive());
    // The file gives no name, so the last part of the template path is used.
    EXPECT_EQ(proto->name, "Goblin");
    EXPECT_EQ(proto->tag, "Unit");
    EXPECT_EQ(proto->layer, 8);
    EXPECT_EQ(proto->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(proto->transform()->localEulerAngles().y, 90.0f, 1e-3f);

    // The prototype's references point into its own tree. The checks below compare with nodes
    // found under the copy, so a reference still pointing at the prototype would fail them.
    GameObject* copy = Instantiate(proto, Vector3(10, 0, 0), Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    GameObject* body = copy->transform()->Find("Body")->gameObject();
    GameObject* head = copy->transform()->Find("Body/Head")->gameObject();
    EXPECT_EQ(body->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(head->activeSelf());

    auto* health = copy->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->lives, 5);
    EXPECT_EQ(health->head.get(), head) << "a forward reference to a child, remapped to the copy";
    EXPECT_EQ(health->buddy.get(), health) << "\"\" is the root; the field wants a Health";
    // The null entry keeps its place in the array: three elements in, three out, the last one
    // empty.
    ASSERT_EQ(health->parts.size(), 3u);
    EXPECT_EQ(health->parts[0].get(), body);
    EXPECT_EQ(health->parts[1].get(), head);
    EXPECT_EQ(health->parts[2].get(), nullptr);
    // Head's Health names the root by the empty path and asks for the component by class, so it
    // gets the root's Health and not itself.
    EXPECT_EQ(head->GetComponent<Health>()->buddy.get(), health);
    EXPECT_FALSE(copy->GetComponent<Marker>()->enabled());
}

TEST_F(TemplateTest, VariantOverridesAddsAndRemoves) {
    Write("Units/BaseSoldier.json", R"({
      "tag": "Unit",
      "components": [{"type": "Health", "lives": 3, "speed": 2, "head": {"node": "Weapon"}, "parts": [{"node": "Shield"}]},
                     {"type": "Marker"}],
      "children": [{"name": "Weapon", "components": [{"type": "Marker"}]}, {"name": "Shield"}]
    })");
    // Entries match the base's components by type and its children by name; what finds no match,
    // such as Spawner and Bow, is added. The variant removes Shield and also empties parts, the
    // field that named it, since base paths are looked up in the variant's tree, where Shield is
    // gone.
    Write("Units/Archer.json", R"({
      "extends": "Units/BaseSoldier",
      "position": [0, 1, 0],
      "components": [{"type": "Health", "lives": 7, "parts": []},
                     {"type": "Marker", "remove": true},
                     {"type": "Spawner", "prefab": {"node": "Bow"}}],
      "children": [{"name": "Shield", "remove": true},
                   {"name": "Weapon", "tag": "Unit", "components": [{"type": "Health", "lives": 1}]},
                   {"name": "Bow"}]
    })");
    LogCapture log;
    GameObject* archer = ResourceStore::LoadTemplate("Units/Archer");
    ASSERT_NE(archer, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(archer->name, "Archer") << "a variant is named after its own file";
    EXPECT_EQ(archer->tag, "Unit");
    EXPECT_EQ(archer->transform()->localPosition(), Vector3(0, 1, 0));

    auto* health = archer->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->lives, 7);
    EXPECT_EQ(health->speed, 2.0f) << "fields the variant leaves alone keep the base's value";
    EXPECT_TRUE(health->parts.empty()) << "arrays replace wholesale";
    EXPECT_EQ(health->head.get(), archer->transform()->Find("Weapon")->gameObject())
        << "base references resolve in the variant's own tree";
    EXPECT_EQ(archer->GetComponent<Marker>(), nullptr);
    ASSERT_NE(archer->GetComponent<Spawner>(), nullptr);
    EXPECT_EQ(archer->GetComponent<Spawner>()->prefab.get(), archer->transform()->Find("Bow")->gameObject());

    // Base children come first and added ones after: Weapon, Shield and Bow, less Shield, leaves
    // Weapon at 0 and Bow at 1.
    ASSERT_EQ(archer->transform()->childCount(), 2);
    EXPECT_EQ(archer->transform()->GetChild(0)->gameObject()->name, "Weapon");
    EXPECT_EQ(archer->transform()->GetChild(1)->gameObject()->name, "Bow");
    GameObject* weapon = archer->transform()->Find("Weapon")->gameObject();
    EXPECT_EQ(weapon->tag, "Unit");
    EXPECT_NE(weapon->GetComponent<Marker>(), nullptr) << "the base child's components stay";
    EXPECT_EQ(weapon->GetComponent<Health>()->lives, 1);

    // Loaded after the variant on purpose: had the overrides been applied to the base's own
    // prototype, lives would be 7, Marker would be gone and the children would differ.
    GameObject* base = ResourceStore::LoadTemplate("Units/BaseSoldier");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetComponent<Health>()->lives, 3) << "the base itself is untouched";
    EXPECT_NE(base->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(base->transform()->childCount(), 2);
}

TEST_F(TemplateTest, ComponentsOfOneTypeMatchInOrder) {
    Write("Base.json", R"({"components": [{"type": "Health", "lives": 1}, {"type": "Health", "lives": 2}]})");
    // The first Health entry takes the base's first Health (lives 1) and removes it, the second
    // takes the next (2 becomes 20), and the third finds none left and adds one with 30. A removal
    // uses up its match; otherwise the second entry would not reach the component with lives 2.
    Write("Variant.json", R"({"extends": "Base", "components": [{"type": "Health", "remove": true},
                                                                {"type": "Health", "lives": 20},
                                                                {"type": "Health", "lives": 30}]})");
    GameObject* v = ResourceStore::LoadTemplate("Variant");
    ASSERT_NE(v, nullptr);
    auto all = v->GetComponents<Health>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->lives, 20);
    EXPECT_EQ(all[1]->lives, 30);
}

TEST_F(TemplateTest, TemplateReferencesReachOtherTemplatesAndItself) {
    Write("Units/Goblin.json", kGoblin);
    // A prefab field may name the template that is still being loaded. That is a plain reference
    // and not a cycle, unlike extending or placing a template within itself, which would need the
    // finished tree to build the tree.
    Write("Game/Splitter.json", R"({"components": [
        {"type": "Spawner", "prefab": {"template": "Game/Splitter"}, "prefabHealth": {"template": "Units/Goblin"}}]})");
    GameObject* splitter = ResourceStore::LoadTemplate("Game/Splitter");
    ASSERT_NE(splitter, nullptr);
    auto* spawner = splitter->GetComponent<Spawner>();
    EXPECT_EQ(spawner->prefab.get(), splitter);
    GameObject* goblin = ResourceStore::LoadTemplate("Units/Goblin");
    // The reference names a template while the field holds a Health, so it yields the Health on
    // that prototype's root.
    EXPECT_EQ(spawner->prefabHealth.get(), goblin->GetComponent<Health>());
    // Instantiate remaps references into the copied tree: a self-reference names the copy, while other
    // templates stay prototypes.
    GameObject* copy = Instantiate(splitter);
    EXPECT_EQ(copy->GetComponent<Spawner>()->prefab.get(), copy);
    EXPECT_EQ(copy->GetComponent<Spawner>()->prefabHealth.get(), goblin->GetComponent<Health>());
}

TEST_F(TemplateTest, PlacedTemplateInstancesUseTheirOwnScope) {
    Write("Units/Goblin.json", kGoblin);
    // Three starting points meet here. Squad's Spawner path runs from Squad down into the placed
    // Lead, the Goblin's own "Body/Head" starts at each instance, and "/Second" climbs out of Lead
    // to Squad's root to reach its sibling.
    Write("Squad.json", R"({"components": [{"type": "Spawner", "prefab": {"node": "Lead/Body/Head"}}],
      "children": [{"template": "Units/Goblin", "name": "Lead", "components": [{"type": "Health", "lives": 9,
                     "buddy": {"node": "/Second", "component": "Health"}}]},
                   {"template": "Units/Goblin", "name": "Second"}]})");
    LogCapture log;
    GameObject* squad = ResourceStore::LoadTemplate("Squad");
    ASSERT_NE(squad, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    GameObject* lead = squad->transform()->Find("Lead")->gameObject();
    GameObject* second = squad->transform()->Find("Second")->gameObject();
    EXPECT_EQ(squad->GetComponent<Spawner>()->prefab.get(), squad->transform()->Find("Lead/Body/Head")->gameObject());
    auto* h = lead->GetComponent<Health>();
    EXPECT_EQ(h->lives, 9);
    EXPECT_EQ(h->head.get(), lead->transform()->Find("Body/Head")->gameObject())
        << "the template's own path, from Lead";
    EXPECT_EQ(h->buddy.get(), second->GetComponent<Health>()) << "'/' starts at the outermost root";
    // Lead's override of lives to 9 stays with Lead; the other instance keeps the template's 5.
    EXPECT_EQ(second->GetComponent<Health>()->lives, 5);
}

TEST_F(TemplateTest, CyclesAreErrorsNamingTheChain) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* load;
        std::vector<std::string> expected;
    };
    // Loading A first needs B, and B finds A still in progress, so the cycle is reported in B and
    // A then reports that its base failed. With a single file the cycle is found in that file
    // itself, and one line is expected.
    const Case cases[] = {
        {"extends",
         {{"A.json", R"({"extends": "B"})"}, {"B.json", R"({"extends": "A"})"}},
         "A",
         {"content/B.json: /extends: template cycle: A -> B -> A",
          "content/A.json: /extends: template 'B' has errors"}},
        {"self extends",
         {{"S.json", R"({"extends": "S"})"}},
         "S",
         {"content/S.json: /extends: template cycle: S -> S"}},
        {"instance of itself",
         {{"C.json", R"({"children": [{"template": "C"}]})"}},
         "C",
         {"content/C.json: /children/0/template: template cycle: C -> C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceStore::Clear();
        for (auto& [file, text] : c.files) Write(file, text);
        LogCapture log;
        EXPECT_EQ(ResourceStore::LoadTemplate(c.load), nullptr);
        for (const std::string& line : c.expected) EXPECT_EQ(log.Count(line), 1) << line;
    }
}

TEST_F(TemplateTest, ContentErrorsNameFileAndJsonPath) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Supplies a Body node without components, so "Body/Nose" fails at its last step and a Health
    // reference to Body finds the node but not the component. It has no closing brace; the cases
    // add it.
    const std::string body = R"("children": [{"name": "Body"}])";
    // Each text holds one mistake, often behind a valid entry so that the index in the path is
    // tested as well. The numbers sit just past different limits: 1e400 does not fit a double and
    // fails in the parser, 1e39 fits a double but not a float (about 3.4e38), and 4294967296 is
    // 2^32, which would become 0 if cut to 32 bits.
    const Case cases[] = {
        {"malformed", R"({"name": "x",})", "content/T.json: malformed JSON: parse error at line 1"},
        {"number beyond a double", R"({"components": [{"type": "Health", "speed": 1e400}]})",
         "content/T.json: malformed JSON: number overflow parsing '1e400'"},
        {"not a node", R"([1, 2])", "content/T.json: expected a node object, got an array"},
        {"unknown key", R"({"children": [{"colour": 1}]})", "content/T.json: /children/0/colour: unknown key 'colour'"},
        {"no type", R"({"components": [{"lives": 1}]})", "content/T.json: /components/0: a component needs a \"type\""},
        {"unknown component", R"({"components": [{"type": "Marker"}, {"type": "Nope"}]})",
         "content/T.json: /components/1/type: unknown component class 'Nope'"},
        {"unknown field", R"({"components": [{"type": "Health", "livez": 1}]})",
         "content/T.json: /components/0/livez: unknown field 'livez' of Health"},
        {"wrong type", R"({"components": [{"type": "Marker"}, {"type": "Health", "lives": "many"}]})",
         "content/T.json: /components/1/lives: expected an integer, got a string"},
        {"base class field, wrong type", R"({"components": [{"type": "Armour", "plates": 1, "speed": true}]})",
         "content/T.json: /components/0/speed: expected a number, got a boolean"},
        {"bad array element", R"({"components": [{"type": "Health", "parts": [{"node": ""}, 5]}]})",
         "content/T.json: /components/0/parts/1: expected a reference"},
        {"bad node reference", R"({"components": [{"type": "Health", "head": {"node": "Body/Nose"}}], )" + body + "}",
         "content/T.json: /components/0/head: no node 'Body/Nose' under 'T'"},
        {"reference without the component",
         R"({"components": [{"type": "Health", "buddy": {"node": "Body"}}], )" + body + "}",
         "content/T.json: /components/0/buddy: node 'Body' has no component of type contenttest::Health"},
        {"reference to a missing template", R"({"components": [{"type": "Spawner", "prefab": {"template": "Nope"}}]})",
         "content/T.json: /components/0/prefab: no template 'Nope' (content/Nope.json)"},
        {"reference with two targets", R"({"components": [{"type": "Spawner", "prefab": {"node": "", "asset": "X"}}]})",
         "content/T.json: /components/0/prefab: a reference needs exactly one of"},
        {"missing base", R"({"extends": "Nope"})", "content/T.json: /extends: no template 'Nope' (content/Nope.json)"},
        {"bad position", R"({"position": [1, 2]})", "content/T.json: /position: expected 3 numbers, got 2"},
        {"unknown layer", R"({"layer": "Nope"})", "content/T.json: /layer: unknown layer 'Nope'"},
        {"removal in a plain template", R"({"components": [{"type": "Marker", "remove": true}]})",
         "content/T.json: /components/0/remove: there is no Marker in the base to remove"},
        {"float for an int, out of range", R"({"components": [{"type": "Health", "lives": 1e10}]})",
         "content/T.json: /components/0/lives: integer out of range"},
        {"int out of range", R"({"components": [{"type": "Health", "lives": 4294967296}]})",
         "content/T.json: /components/0/lives: integer out of range"},
        {"number out of range for a float", R"({"components": [{"type": "Health", "speed": 1e39}]})",
         "content/T.json: /components/0/speed: number out of range for a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same T.json, and without this the store would answer from the
        // previous case's failure instead of reading the new text.
        ResourceStore::Clear();
        Write("T.json", c.text);
        LogCapture log;
        EXPECT_EQ(ResourceStore::LoadTemplate("T"), nullptr);
        std::string all;
        for (const auto& line : log.lines()) all += line + "\n";
        // Exactly one line: a mistake must not set off further errors. As an ASSERT it also stops
        // the test before lines()[0] is read from an empty log.
        ASSERT_EQ(log.lines().size(), 1u) << all;
        // rfind with position 0 can match just at the start, so this tests for a prefix. Some
        // expected texts leave out the end of the message, such as the parser's details.
        EXPECT_EQ(log.lines()[0].rfind(c.expected, 0), 0u) << log.lines()[0];
    }
}

TEST_F(TemplateTest, EveryErrorIsLoggedOnceAndLaterLoadsNameTheTemplate) {
    Write("T.json", R"({"components": [{"type": "Nope"}, {"type": "Health", "lives": "x", "speed": "y"}]})");
    LogCapture log;
    EXPECT_EQ(ResourceStore::LoadTemplate("T"), nullptr);
    // The unknown class, the bad lives and the bad speed give one line each, so loading goes on
    // past an error to find the rest.
    EXPECT_EQ(log.lines().size(), 3u);
    log.Clear();
    // The failure is remembered: the second request gives one short line in place of the three
    // details. TryLoadTemplate does log here, since the file exists and has errors.
    EXPECT_EQ(ResourceStore::TryLoadTemplate("T"), nullptr);
    EXPECT_EQ(log.Count("LoadTemplate: template 'T' has errors"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TemplateTest, ErrorsInABaseNameTheBaseFile) {
    Write("Base.json", R"({"components": [{"type": "Health", "lives": "x"}]})");
    // The variant replaces the very field that is wrong in the base, and is still refused, because
    // the base is loaded and checked before the overrides count.
    Write("V.json", R"({"extends": "Base", "components": [{"type": "Health", "lives": 2}]})");
    LogCapture log;
    EXPECT_EQ(ResourceStore::LoadTemplate("V"), nullptr) << "the base must load on its own";
    EXPECT_EQ(log.Count("content/Base.json: /components/0/lives: expected an integer, got a string"), 1);
    EXPECT_EQ(log.Count("content/V.json: /extends: template 'Base' has errors"), 1);
}

// n nodes, each the only child of the one before.
std::string NestedNodes(int n) {
    // For n = 3 this gives {"children": [{"children": [{}]}]}, and for n = 1 just {}. Loops
    // instead of recursion let the test itself build 100,000 levels.
    std::string text;
    for (int i = 1; i < n; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 1; i < n; ++i) text += "]}";
    return text;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(TemplateTest, NestingBeyondTheLimitIsRefusedWhereItCrossesTheLimit) {
    // A node at level n is 2n - 1 arrays and objects deep: 50 levels fit in the limit of 100, 51 do not.
    Write("Fits.json", NestedNodes(50));
    EXPECT_NE(ResourceStore::LoadTemplate("Fits"), nullptr);

    // Fifty steps of /children/0 lead to the node at level 51, which is 2 * 51 - 1 = 101 deep. The
    // array holding it is at 100 and still allowed, so the path names the first value past the
    // limit.
    const std::string deepNode =
        "content/T.json: " + Repeat("/children/0", 50) + ": nested deeper than 100 levels of arrays and objects";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Both node cases expect the same path, as loading stops at the first value too deep however
    // much follows. For the field value, the root object, the components array, the component and
    // the outer parts array make 4 levels, so 97 more steps of /0 reach 101.
    const Case cases[] = {
        {"one level too deep", NestedNodes(51), deepNode},
        // Before the limit, 20,000 levels took 13 GB to annotate and 100,000 overflowed the stack.
        {"100,000 levels", NestedNodes(100000), deepNode},
        {"a deep field value",
         R"({"components": [{"type": "Health", "parts": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}]}",
         "content/T.json: /components/0/parts" + Repeat("/0", 97) +
             ": nested deeper than 100 levels of arrays and objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceStore::Clear();
        Write("T.json", c.text);
        LogCapture log;
        EXPECT_EQ(ResourceStore::LoadTemplate("T"), nullptr);
        EXPECT_EQ(log.Count(c.expected), 1) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST_F(TemplateTest, MissingTemplates) {
    // One capture serves the whole test, so the calls above each count rely on their messages
    // being different: a missing file and a path that leaves the content folder are reported in
    // separate words.
    LogCapture log;
    EXPECT_EQ(ResourceStore::TryLoadTemplate("Units/Nope"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "TryLoadTemplate leaves missing files to its caller";
    EXPECT_EQ(ResourceStore::LoadTemplate("Units/Nope"), nullptr);
    EXPECT_EQ(log.Count("LoadTemplate: no template 'Units/Nope' (content/Units/Nope.json)"), 1);
    EXPECT_FALSE(ResourceStore::TemplateExists("Units/Nope"));
    EXPECT_FALSE(ResourceStore::TemplateExists("../etc/passwd"));
    EXPECT_EQ(ResourceStore::LoadTemplate("../x"), nullptr);
    EXPECT_EQ(log.Count("LoadTemplate: bad template path '../x'"), 1);

    // A missing template is not remembered: it loads once the file is there.
    Write("Units/Nope.json", "{}");
    // An empty object is a complete template, so the file needs nothing more. No Clear comes
    // before it, which is what shows that the earlier misses left nothing in the store.
    EXPECT_TRUE(ResourceStore::TemplateExists("Units/Nope"));
    EXPECT_NE(ResourceStore::LoadTemplate("Units/Nope"), nullptr);
}

}  // namespace
}  // namespace contenttest
