/*
 * Checks how command line arguments become run options and how the text of a preference becomes a
 * typed value. Parse turns a list of strings into the argument array that ParseCommandLine takes;
 * an empty result means the run may go on, and 2 is the exit code for a bad argument. Preferences
 * given on the command line are first kept as pairs of text. ClassifyPrefValue decides their type
 * and ApplyPref stores them in PlayerPrefs, which must be open by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine::app {
namespace {

// The program name goes in before the pointers are collected, because inserting can move the
// strings and leave earlier pointers dangling. The pointers lead into the local copy of the
// arguments, which lives until the parse returns.
std::optional<int> Parse(std::vector<std::string> args, RunOptions& options) {
    args.insert(args.begin(), "kestrune");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

// The seed 4000000000 is above 2147483647, so it needs the full unsigned 32-bit range. A
// preference is split at its first equals sign, which makes "b=x=y" the name "b" with the value
// "x=y", and repeated ones are kept in order.
TEST(CommandLineTest, ReadsEveryOption) {
    RunOptions o;
    auto code =
        Parse({"--headless", "--dt",    "0.05",       "--frames", "30",        "--seconds", "2.5", "--scene",
               "Arena",      "--seed",  "4000000000", "--prefs",  "/tmp/p.db", "--pref",    "a=1", "--pref",
               "b=x=y",      "--input", "in.jsonl",   "--report", "out.json",  "--content", "/c",  "--check-content"},
              o);
    EXPECT_FALSE(code);
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.dt, 0.05f);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Arena");
    EXPECT_EQ(o.seed, 4000000000u);
    EXPECT_EQ(o.prefsPath, "/tmp/p.db");
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(o.prefs, (std::vector<Pair>{{"a", "1"}, {"b", "x=y"}}));
    EXPECT_EQ(o.inputFile, "in.jsonl");
    EXPECT_EQ(o.reportFile, "out.json");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_TRUE(o.checkContent);

    RunOptions defaults;
    EXPECT_FALSE(Parse({}, defaults));
    EXPECT_FALSE(defaults.headless);
    // Frames, seconds and seed stay empty when not given, so a caller can tell "not set" from a
    // zero.
    EXPECT_FALSE(defaults.frames);
    EXPECT_FALSE(defaults.seconds);
    EXPECT_FALSE(defaults.seed);
    EXPECT_FLOAT_EQ(defaults.dt, 1.0f / 60.0f);
}

// Both 4294967296 rows are one above the largest unsigned 32-bit number and would turn into 0 if
// they were simply cut to that size. The step has an upper limit as well as a lower one: 2 is
// refused, while 0.05 is read in the test above.
TEST(CommandLineTest, ABadValueExitsTwoNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seed", "-5"}, "--seed"},
        {{"--pref", "novalue"}, "--pref"},
        {{"--pref", "=3"}, "--pref"},
        {{"--scene"}, "--scene"},
        {{"--bogus"}, "--bogus"},
        {{"--prefs", "x.db", "--prefs-memory"}, "--prefs"},
        // A NaN passes every range check, and an endless run never ends.
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "-inf"}, "--dt"},
        {{"--dt", "2"}, "--dt"},
        {{"--frames", "4294967296"}, "--frames"},
        {{"--seed", "4294967296"}, "--seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        RunOptions o;
        // Holds back the error text so that it can be searched for the option's name; every
        // capture has to be ended before the next begins.
        testing::internal::CaptureStderr();
        auto code = Parse(c.args, o);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
}

// The whole text must fit a form, or it stays a string: "3x" and "1.2.3" are not cut down to their
// numeric start. Digits with an optional sign give an int, and "007" is decimal 7. 99999999999
// does not fit an int and becomes a float, while 1e99 is beyond a float's range too and remains
// text.
TEST(CommandLineTest, PrefValuesAreTypedByTheirForm) {
    using K = PrefValue::Kind;
    struct Case {
        const char* text;
        K kind;
        double number;
    };
    const Case cases[] = {
        {"-3", K::Int, -3},      {"42", K::Int, 42},         {"+7", K::Int, 7},
        {"007", K::Int, 7},      {"0.5", K::Float, 0.5},     {"-.25", K::Float, -0.25},
        {"1e3", K::Float, 1000}, {"2.5E-1", K::Float, 0.25}, {"99999999999", K::Float, 99999999999.0},
        {"abc", K::String, 0},   {"", K::String, 0},         {"1.2.3", K::String, 0},
        {"3x", K::String, 0},    {"0x10", K::String, 0},     {"nan", K::String, 0},
        {"inf", K::String, 0},   {"-", K::String, 0},        {"1e", K::String, 0},
        {"e5", K::String, 0},    {"+-1", K::String, 0},      {"1e99", K::String, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PrefValue v = ClassifyPrefValue(c.text);
        EXPECT_EQ(v.kind, c.kind);
        if (c.kind == K::Int) {
            EXPECT_EQ(v.intValue, static_cast<int>(c.number));
        } else if (c.kind == K::Float) {
            EXPECT_FLOAT_EQ(v.floatValue, static_cast<float>(c.number));
        } else {
            EXPECT_EQ(v.stringValue, c.text);
        }
    }
}

TEST(CommandLineTest, ApplyPrefStoresTheTypedValue) {
    PlayerPrefs::OpenInMemory();
    ApplyPref("level", "-3");
    ApplyPref("volume", "0.75");
    ApplyPref("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), -3);
    // Reading under the wrong type gives the caller's default, which is how this line can tell an
    // int from the text "-3".
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none") << "an int pref must not be stored as text";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine::app
