/*
 * Checks that assets load from JSON files by name, are shared between their users, and fail with
 * one precise message when something is wrong. Each test writes files into the fixture's folder,
 * loads them through ResourceStore and compares the returned pointers and the captured log lines.
 */
#include "ContentFixture.h"

namespace contenttest {
namespace {

using AssetTest = ContentTest;

TEST_F(AssetTest, LoadsByNameCachesAndResolvesAssetReferences) {
    // Two kinds of reference are covered: from one asset to another, here a built-in one, and from
    // a template's component to an asset.
    Write("Assets/Materials/Red.json",
          R"({"kind": "testMaterial", "color": "#FF0000", "shine": 0.5, "fallback": {"asset": "BuiltinWhite"}})");
    Write("Units/Painted.json", R"({"components": [{"type": "Spawner", "material": {"asset": "Materials/Red"}}]})");
    LogCapture log;
    auto* red = ResourceStore::LoadAsset<TestMaterial>("Materials/Red");
    // On failure the first log line is printed, as it says why the load returned null.
    ASSERT_NE(red, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(red->name, "Materials/Red");
    EXPECT_FLOAT_EQ(red->color.r, 1.0f);
    EXPECT_FLOAT_EQ(red->color.g, 0.0f);
    EXPECT_FLOAT_EQ(red->shine, 0.5f);
    auto* white = ResourceStore::LoadAsset<TestMaterial>("BuiltinWhite");
    ASSERT_NE(white, nullptr);
    // Compares addresses: the reference must lead to the very object that a load by name returns,
    // not to an equal copy.
    EXPECT_EQ(red->fallback.get(), white);
    EXPECT_EQ(ResourceStore::LoadAsset<Object>("Materials/Red"), red) << "cached by name, any base type fits";

    GameObject* painted = ResourceStore::LoadTemplate("Units/Painted");
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->GetComponent<Spawner>()->material.get(), red);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetTest, FailuresAreLoggedWithFileAndPath) {
    // One faulty content of asset 'A' and the start of the message it must cause.
    struct Case {
        const char* name;
        std::string text;  // written to Assets/A.json unless empty
        std::string expected;
    };
    const Case cases[] = {
        {"missing", "", "LoadAsset: no asset 'A' (no built-in one and no content/Assets/A.json)"},
        {"other type", R"({"kind": "otherAsset", "size": 2})",
         "LoadAsset: asset 'A' (kind 'otherAsset') is not a contenttest::TestMaterial"},
        {"no kind", R"({"shine": 1})", "content/Assets/A.json: an asset needs a \"kind\" (a string)"},
        {"unknown kind", R"({"kind": "paint"})", "content/Assets/A.json: /kind: unknown asset kind 'paint'"},
        {"wrong field type", R"({"kind": "testMaterial", "shine": "high"})",
         "content/Assets/A.json: /shine: expected a number, got a string"},
        {"unknown field", R"({"kind": "testMaterial", "shiny": 1})", "content/Assets/A.json: unknown field 'shiny'"},
        {"refers to itself", R"({"kind": "testMaterial", "fallback": {"asset": "A"}})",
         "content/Assets/A.json: /fallback: asset 'A' refers to itself"},
        {"node reference", R"({"kind": "testMaterial", "fallback": {"node": "X"}})",
         "content/Assets/A.json: /fallback: node references need a template or a scene around them"},
        {"malformed", R"({"kind": )", "content/Assets/A.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is the same in every case, so both the cached asset and its file have to go
        // first; otherwise a case could see what the one before it left.
        ResourceStore::Clear();
        std::filesystem::remove(std::filesystem::path(_dir) / "Assets/A.json");
        if (!c.text.empty()) Write("Assets/A.json", c.text);
        LogCapture log;
        EXPECT_EQ(ResourceStore::LoadAsset<TestMaterial>("A"), nullptr);
        // One fault gives exactly one line, without follow-up messages.
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 tests for a prefix, so details may follow, such as the parser's
        // own words after "malformed JSON".
        EXPECT_EQ(log.lines()[0].rfind(c.expected, 0), 0u) << log.lines()[0];
    }
}

// The fault is reported twice, once at its place in the asset's file and once where the template
// refers to it. The template is refused as a whole instead of loading with an empty material.
TEST_F(AssetTest, ABrokenAssetFailsTheTemplateThatUsesIt) {
    Write("Assets/Bad.json", R"({"kind": "testMaterial", "shine": "x"})");
    Write("T.json", R"({"components": [{"type": "Spawner", "material": {"asset": "Bad"}}]})");
    LogCapture log;
    EXPECT_EQ(ResourceStore::LoadTemplate("T"), nullptr);
    EXPECT_EQ(log.Count("content/Assets/Bad.json: /shine: expected a number, got a string"), 1);
    EXPECT_EQ(log.Count("content/T.json: /components/0/material: asset 'Bad' has errors"), 1);
}

}  // namespace
}  // namespace contenttest
