/*
 * Checks how JSON recipes turn into audio clips: their length, their samples and the errors for
 * invalid input. Recipes go through ReadClip, and a clip's length is known before data() is called
 * to get the samples. Equal recipes must give equal samples, so the tests can compare whole
 * buffers.
 */
#include "tests/engine/audio/AudioTest.h"

namespace engine {
namespace {

class AudioClipTest : public AudioTest {};

// The noise layer ends at 0.2 + 0.1 = 0.3 s and the sweep at 0.1 + 0.3 + 0.1 = 0.5 s. The later
// end sets the length, which is 11025 samples at 22050 Hz.
const char* kRecipe = R"({"kind": "AudioClip", "sampleRate": 22050, "seed": 7,
  "layers": [
    {"type": "noise", "cutoff": 3000, "gain": 0.5,
     "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.1, "duration": 0.2}},
    {"type": "sweep", "wave": "sine", "frequency": 880, "to": 110, "start": 0.1,
     "envelope": {"duration": 0.3, "release": 0.1}}]})";

TEST_F(AudioClipTest, LengthComesFromTheRecipeWithoutGenerating) {
    struct Case {
        const char* recipe;
        float seconds;
    };
    // Notes in a sequence add up, rests included: 0.25 + 0.5 + 0.25 = 1. In the last case the
    // voice ends at 0.5 + 1 = 1.5 s, after the layer's 0.9 + 0.1 = 1 s.
    const Case cases[] = {
        {kRecipe, 0.5f},  // the sweep: starts at 0.1, holds 0.3, releases 0.1
        {R"({"sequence": {"notes": [{"midi": 60, "duration": 0.25}, {"duration": 0.5}, {"frequency": 330, "duration": 0.25}]}})",
         1.0f},
        {R"({"length": 2, "layers": [{"type": "tone"}]})", 2.0f},
        {R"({"sampleRate": 44100, "layers": [{"type": "tone", "envelope": {"duration": 0.9, "release": 0.1}}],
            "voices": [{"start": 0.5, "notes": [{"midi": 40, "duration": 1}]}]})",
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        auto clip = ReadClip(Json::parse(c.recipe));
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->generated());
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
        EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(c.seconds * clip->frequency())));
        // Asked again to show that length() and samples() did not start the synthesis. This has to
        // come before data().
        EXPECT_FALSE(clip->generated());
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()));
    }
}

TEST_F(AudioClipTest, SynthesisIsDeterministicAndSeeded) {
    auto a = ReadClip(Json::parse(kRecipe)), b = ReadClip(Json::parse(kRecipe));
    Json other = Json::parse(kRecipe);
    // The recipe has a noise layer, so changing nothing but the seed must change the samples.
    other["seed"] = 8;
    auto c = ReadClip(other);
    EXPECT_EQ(a->data(), b->data());
    EXPECT_NE(a->data(), c->data());

    // Loud where the layers sound, silent once the last release is over.
    const auto& pcm = a->data();
    // 1000 is about 3% of the 16-bit range; more than a quarter of the samples must exceed it.
    int loud = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i)
        if (std::abs(pcm[i]) > 1000) ++loud;
    EXPECT_GT(loud, static_cast<int>(pcm.size() / 4));
    EXPECT_LT(std::abs(pcm.back()), 200);
}

TEST_F(AudioClipTest, NotesAreInTuneAndRestsAreSilent) {
    auto clip = ReadClip(Json::parse(R"({"sequence": {"wave": "square", "gain": 1,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0},
        "notes": [{"midi": 69, "duration": 1}, {"duration": 0.5}]}})"));
    const auto& pcm = clip->data();
    // A 440 Hz square wave changes sign 880 times a second.
    int flips = 0;
    // MIDI note 69 is the 440 Hz A. The first 22050 samples are its one second, as the recipe
    // names no rate and the default is 22050 Hz.
    for (int i = 1; i < 22050; ++i)
        if ((pcm[i] > 0) != (pcm[i - 1] > 0)) ++flips;
    EXPECT_NEAR(flips, 880, 2);
    // With a release of 0 the rest must be exactly silent from its first sample.
    for (std::size_t i = 22050; i < pcm.size(); ++i) ASSERT_EQ(pcm[i], 0) << i;
}

TEST_F(AudioClipTest, BadRecipesAreContentErrors) {
    // The order matters: the entry at index 2, the negative envelope duration, is used again below
    // to check the message.
    const char* bad[] = {
        R"({"layers": [{"type": "buzz"}]})",
        R"({"layers": [{"type": "tone", "wave": "organ"}]})",
        R"({"layers": [{"type": "tone", "envelope": {"duration": -1}}]})",
        R"({"sequence": {"notes": [{"midi": 60, "duration": -0.25}]}})",
        R"({"sampleRate": 48000, "layers": [{"type": "tone"}]})",
        R"({"layers": []})",
    };
    for (const char* recipe : bad) {
        SCOPED_TRACE(recipe);
        EXPECT_THROW(ReadClip(Json::parse(recipe)), ContentError);
    }
    try {
        ReadClip(Json::parse(bad[2]));
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("duration"), std::string::npos) << e.what();
    }
}

TEST_F(AudioClipTest, CodeMadeClipWithAnOddRateIsLoggedAndFixed) {
    LogCapture log;
    // The same rate in a recipe throws, while a clip made in code is logged and set to 22050 Hz.
    auto clip = AudioClip::Create("Odd", std::vector<std::int16_t>(48000, 0), 48000);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_TRUE(log.Contains("sample rate 48000"));
}

}  // namespace
}  // namespace engine
