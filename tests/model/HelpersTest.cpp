/*
 * Exercises the model's helpers through the engine's own preference store, JSON codec and resource
 * store. The fixture empties the in-memory preferences and captures the log, so a test can check
 * which lines were written as well as the result. Dictionary and troop tests parse JSON text and
 * hand it to FieldCodec with a small ReadContext that stands in for object lookup. Spawner tests
 * write templates to a temporary directory and point ResourceStore at it, then restore the usual
 * content root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ModelTestFixture.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/ResourceSpawner.h"
#include "model/Troop.h"
#include "model/TypedPrefs.h"
#include "model/UnitDamageFactorDictionary.h"

namespace kestrune::testing {
namespace {

// ---- TypedPrefs ----

struct BoolCase {
    const char* label;
    // Selects the type written before the read. storedInt matters only for Int; Float stores 1.0
    // whatever the case says.
    enum class Stored { Nothing, Int, Float } stored;
    int storedInt;
    bool defaultValue;
    bool expected;
};

using TypedPrefsTest = ModelTest;

// The default answers only when no int is stored. A stored 2 or -1 gives false even with default
// true, and a float 1.0 counts as absent, so there the default comes back.
TEST_F(TypedPrefsTest, ReadsTrueOnlyForAStoredOne) {
    using S = BoolCase::Stored;
    const BoolCase cases[] = {
        {"absent, default true", S::Nothing, 0, true, true},   {"absent, default false", S::Nothing, 0, false, false},
        {"1, default false", S::Int, 1, false, true},          {"0, default true", S::Int, 0, true, false},
        {"2, default true", S::Int, 2, true, false},           {"2, default false", S::Int, 2, false, false},
        {"-1, default true", S::Int, -1, true, false},         {"a float, default true", S::Float, 0, true, true},
        {"a float, default false", S::Float, 0, false, false},
    };
    for (const BoolCase& c : cases) {
        // All cases share one key, so it is removed first to keep a case independent of the one
        // before.
        engine::PlayerPrefs::DeleteKey("FLAG");
        if (c.stored == S::Int) engine::PlayerPrefs::SetInt("FLAG", c.storedInt);
        if (c.stored == S::Float) engine::PlayerPrefs::SetFloat("FLAG", 1.0f);
        EXPECT_EQ(TypedPrefs::GetBool("FLAG", c.defaultValue), c.expected) << c.label;
    }
}

TEST_F(TypedPrefsTest, SetBoolStoresOneOrZero) {
    EXPECT_TRUE(TypedPrefs::SetBool("FLAG", true));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FLAG", -1), 1);
    EXPECT_TRUE(TypedPrefs::SetBool("FLAG", false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FLAG", -1), 0);
    // With default true, false can only come from the stored 0.
    EXPECT_FALSE(TypedPrefs::GetBool("FLAG", true));
}

// ---- SerializableDictionary ----

// References cannot occur in a dictionary of kinds and factors.
class NoReferences : public engine::ReadContext {
public:
    engine::Object* Resolve(const engine::Json&, const std::function<bool(engine::Object*)>&, const char*) override {
        throw engine::ContentError("no references here");
    }
};

// The codec fills the two arrays and the map is already rebuilt from them when it returns. A
// ContentError passes through to the caller.
UnitDamageFactorDictionary Read(const char* json) {
    NoReferences ctx;
    auto dict = UnitDamageFactorDictionary::CreateEmpty<UnitDamageFactorDictionary>();
    engine::FieldCodec<UnitDamageFactorDictionary>::Read(dict, engine::Json::parse(json), ctx);
    return dict;
}

using DictionaryTest = ModelTest;

// Pairs are applied in array order: Giant gets 2, Goblin 3, then Giant is overwritten with 4. A
// kind without an entry has factor 1, and a duplicate writes nothing to the log.
TEST_F(DictionaryTest, RebuildLetsALaterDuplicateWinAndDropsTheArrays) {
    auto dict = Read(R"({"keys": ["Giant", "Goblin", "Giant"], "values": [2, 3, 4]})");
    EXPECT_EQ(dict.dictionary, (std::map<UnitType, float>{{UnitType::Giant, 4.0f}, {UnitType::Goblin, 3.0f}}));
    EXPECT_TRUE(dict.keys.empty());
    EXPECT_TRUE(dict.values.empty());
    EXPECT_FLOAT_EQ(dict.Factor(UnitType::Goblin), 3.0f);
    EXPECT_FLOAT_EQ(dict.Factor(UnitType::Archer), 1.0f);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(DictionaryTest, CopyOfARebuiltDictionaryKeepsItsMap) {
    // Instantiate copies a unit's record after the template was read: the arrays are gone by then.
    auto original = Read(R"({"keys": ["Giant", 4], "values": [2, 0.5]})");
    UnitDamageFactorDictionary copy;
    engine::FieldCodec<UnitDamageFactorDictionary>::Copy(original, copy, engine::CloneContext{});
    EXPECT_EQ(copy.dictionary, original.dictionary);
    // Equality alone would also hold for two empty maps. The size shows as well that a key may be
    // given by number: 4 is an entry of its own beside Giant.
    EXPECT_EQ(copy.dictionary.size(), 2u);
}

TEST_F(DictionaryTest, BadContentIsLoggedAndTheRestKept) {
    // Pairing stops at the shorter array: Giant 2 and Goblin 3 stay, Archer has no value and is
    // dropped.
    auto uneven = Read(R"({"keys": ["Giant", "Goblin", "Archer"], "values": [2, 3]})");
    EXPECT_EQ(uneven.dictionary.size(), 2u);
    EXPECT_EQ(log->Count("SerializableDictionary: 3 keys but 2 values; the unpaired ones are dropped"), 1);

    // Number 3 is Giant. Only the pair with key 300 is lost; the valid one before it is kept.
    auto outOfRange = Read(R"({"keys": [3, 300], "values": [2, 3]})");
    EXPECT_EQ(outOfRange.dictionary, (std::map<UnitType, float>{{UnitType::Giant, 2.0f}}));
    EXPECT_TRUE(log->Contains("UnitDamageFactorDictionary: key 300 is not a unit type"));

    // An unknown name is stricter than an unknown number: the whole read fails with an exception.
    EXPECT_THROW(Read(R"({"keys": ["Dragon"], "values": [2]})"), engine::ContentError);
}

// The arrays follow the map's key order, not the order of insertion, and stay parallel: index 0
// holds Giant and 2.
TEST_F(DictionaryTest, SavingWritesOneElementPerEntry) {
    UnitDamageFactorDictionary dict;
    dict.dictionary = {{UnitType::Goblin, 3.0f}, {UnitType::Giant, 2.0f}, {UnitType::Bot, 0.5f}};
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keys, (std::vector<UnitType>{UnitType::Giant, UnitType::Goblin, UnitType::Bot}));
    EXPECT_EQ(dict.values, (std::vector<float>{2.0f, 3.0f, 0.5f}));
}

// ---- Troop ----

// Resolves every reference to one object, the way a scene would resolve its template and button paths.
class OneObject : public engine::ReadContext {
public:
    // Keeps a plain pointer, so the object must outlive this context.
    explicit OneObject(engine::Object* o) : _o(o) {}
    engine::Object* Resolve(const engine::Json&, const std::function<bool(engine::Object*)>& accepts,
                            const char*) override {
        // The field being read supplies the predicate, so an object of the wrong kind ends the
        // read with an exception instead of reaching the field.
        if (!accepts(_o)) throw engine::ContentError("wrong kind of object");
        return _o;
    }

private:
    engine::Object* _o;
};

// The context ignores the JSON of a reference, so all three reference fields must yield the same
// node. This checks that each field is read, not how a path is looked up.
TEST_F(DictionaryTest, TroopReadsTheFieldsDesignersSet) {
    auto* node = engine::GameObject::Create("Knight");
    OneObject ctx(node);
    Troop troop;
    engine::FieldCodec<Troop>::Read(troop, engine::Json::parse(R"({"deployableTroops": {"template": "Units/Knight"},
        "troopCosts": 30, "buttonImage": {"asset": "Sprites/Knight"}, "UnitType": "CyberA",
        "button": {"node": "Canvas/Knight"}, "buildTime": 6.5})"),
                                    ctx);
    EXPECT_EQ(troop.deployableTroops.get(), node);
    EXPECT_EQ(troop.troopCosts, 30);
    EXPECT_EQ(troop.buttonImage.get(), node);
    EXPECT_EQ(troop.UnitType, UnitType::CyberA);
    EXPECT_EQ(troop.button.get(), node);
    EXPECT_FLOAT_EQ(troop.buildTime, 6.5f);
}

// ---- ResourceSpawner ----

class SpawnerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("kestrune-model-spawn-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Game");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(root / "Game" / "Probe.json") << R"({"name": "Probe", "tag": "Enemy"})";
        // Cut off after the colon: the file exists but cannot be parsed, unlike a template that is
        // missing.
        std::ofstream(root / "Game" / "Broken.json") << R"({"name": )";
        engine::ResourceStore::SetRoot(root.string());
    }
    void TearDown() override {
        engine::ResourceStore::Clear();
        // The root is set for the whole process; left alone, later tests would look in the
        // directory removed below.
        engine::ResourceStore::SetRoot(KESTRUNE_CONTENT_DIR);
        std::filesystem::remove_all(root);
        ModelTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(SpawnerTest, SpawnsALiveCopyAtThePose) {
    const engine::Vector3 at(1, 2, 3);
    engine::GameObject* plain = ResourceSpawner::Spawn("Game/Probe", at);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isLive());
    EXPECT_EQ(plain->tag, "Enemy");
    EXPECT_EQ(plain->transform()->position(), at);

    const auto turned = engine::Quaternion::Euler(engine::Vector3(0, 90, 0));
    engine::GameObject* rotated = ResourceSpawner::Spawn("Game/Probe", at, turned);
    ASSERT_NE(rotated, nullptr);
    // Two spawns from one template must give two separate objects.
    EXPECT_NE(rotated, plain);
    // Compares the angle between the rotations, since q and -q describe the same turn and rounding
    // can shift the components.
    EXPECT_NEAR(engine::Quaternion::Angle(rotated->transform()->rotation(), turned), 0.0f, 1e-3f);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(SpawnerTest, MissingOrBrokenTemplateGivesNoObjectAndOneLine) {
    EXPECT_EQ(ResourceSpawner::Spawn("Game/Nothing", engine::Vector3(0, 0, 0)), nullptr);
    // Stops the test here if the log is empty, because the next check reads element 0.
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_EQ(log->lines()[0],
              "ResourceSpawner.Spawn: no template at \"Game/Nothing\" (content/Game/Nothing.json); nothing spawned");

    log->Clear();
    EXPECT_EQ(ResourceSpawner::Spawn("Game/Broken", engine::Vector3(0, 0, 0)), nullptr);
    EXPECT_FALSE(log->lines().empty());
    EXPECT_FALSE(log->Contains("ResourceSpawner"));  // the store names the file and the fault itself
}

}  // namespace
}  // namespace kestrune::testing
