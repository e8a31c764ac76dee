/*
 * Provides the content tests with reflected component and asset types and a fixture that points
 * ResourceStore at a fresh folder for each test. The names given in the Reflect functions are the
 * keys used in the JSON files, and RegisterTestClasses ties the types to their names before any
 * content is loaded. Tests add files with Write and then load them through the store.
 */
#pragma once
// Small component and asset classes, and a fixture that writes content files into a fresh folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace contenttest {

using namespace engine;

struct TestMaterial : Object {
    Color color;
    float shine = 0.0f;
    // Refers to its own type, which lets a test build an asset that points at itself.
    Ref<TestMaterial> fallback;
    static void Reflect(RecordBuilder<TestMaterial>& r) {
        r.Field("color", &TestMaterial::color)
            .Field("shine", &TestMaterial::shine)
            .Field("fallback", &TestMaterial::fallback);
    }
};
// A valid asset of another type, for loads that ask for the wrong one.
struct OtherAsset : Object {
    int size = 0;
    static void Reflect(RecordBuilder<OtherAsset>& r) { r.Field("size", &OtherAsset::size); }
};

// Covers plain values, references to an object and to a component, and a list of references.
struct Health : Component {
    int lives = 3;
    float speed = 1.0f;
    std::string label;
    Ref<GameObject> head;
    Ref<Health> buddy;
    std::vector<Ref<GameObject>> parts;
    static void Reflect(ClassBuilder<Health>& c) {
        c.Field("lives", &Health::lives).Field("speed", &Health::speed).Field("label", &Health::label);
        c.Field("head", &Health::head).Field("buddy", &Health::buddy).Field("parts", &Health::parts);
    }
};
// Reflects its own field alone; Health is named as its base at registration.
struct Armour : Health {
    int plates = 0;
    static void Reflect(ClassBuilder<Armour>& c) { c.Field("plates", &Armour::plates); }
};
struct Marker : Component {};
struct Spawner : Component {
    Ref<GameObject> prefab;
    Ref<Health> prefabHealth;
    Ref<TestMaterial> material;
    static void Reflect(ClassBuilder<Spawner>& c) {
        c.Field("prefab", &Spawner::prefab)
            .Field("prefabHealth", &Spawner::prefabHealth)
            .Field("material", &Spawner::material);
    }
};
// Records, when it wakes, what its target held then.
struct Watcher : Component {
    Ref<Health> target;
    // -1 means Awake has not run and -2 that it ran without a target; other values are the
    // target's lives at that moment.
    int seenLives = -1;
    void Awake() override { seenLives = target ? target->lives : -2; }
    static void Reflect(ClassBuilder<Watcher>& c) { c.Field("target", &Watcher::target); }
};

inline void RegisterTestClasses() {
    // The initialiser of a static local runs once per process, so calling this before each test
    // registers nothing twice.
    static bool done = [] {
        Registry::Register<Health>("Health");
        Registry::Register<Armour, Health>("Armour");
        Registry::Register<Marker>("Marker");
        Registry::Register<Spawner>("Spawner");
        Registry::Register<Watcher>("Watcher");
        Registry::RegisterAsset<TestMaterial>("testMaterial");
        Registry::RegisterAsset<OtherAsset>("otherAsset");
        auto builtin = std::make_unique<TestMaterial>();
        // The asset has no file, so this name is what content and tests use to find it.
        builtin->name = "BuiltinWhite";
        builtin->color = Color(1, 1, 1, 1);
        Registry::AddBuiltinAsset(std::move(builtin));
        return true;
    }();
    (void)done;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        World::Get().Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time in
        // separate folders.
        _dir = (std::filesystem::temp_directory_path() /
                ("kestrune_content_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name()))
                   .string();
        // A name such as Load<A, B> becomes Load_A__B_.
        for (char& c : _dir)
            if (c == '<' || c == '>' || c == ',' || c == ' ') c = '_';
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ResourceStore::SetRoot(_dir);
    }
    void TearDown() override {
        // The world goes first because its objects may still refer to assets held by the store;
        // the files go last.
        World::Get().Reset();
        ResourceStore::Clear();
        std::filesystem::remove_all(_dir);
    }
    // Takes a path relative to the test's folder and creates missing subfolders. The stream closes
    // with its statement, so the file can be loaded right after the call.
    void Write(const std::string& relative, const std::string& text) {
        auto path = std::filesystem::path(_dir) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string _dir;
};

}  // namespace contenttest
