/*
 * Shared ground for the audio tests: a fixture that starts each test with an empty world and
 * default listener settings, helpers that make clips and sources and step frames, and a function
 * that builds a clip from a JSON recipe.
 */
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Module.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioModule();
        World::Get().Reset();
        // Static settings, put back so that a pause left by one test does not hold playback in the
        // next.
        AudioListener::pause = false;
        AudioListener::volume = 1.0f;
    }
    void TearDown() override { World::Get().Reset(); }

    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
    // A clip of `seconds` of a quiet square wave at 22050 Hz.
    static std::unique_ptr<AudioClip> Clip(float seconds, const char* name = "Beep") {
        // The cast drops the fraction: 0.25 s gives 5512 samples, not 5512.5.
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * 22050.0f));
        // The sign changes every 50 samples, which makes a tone of 220.5 Hz.
        for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 2000 : -2000;
        return AudioClip::Create(name, std::move(pcm), 22050);
    }
    // A source that does not start on its own.
    static AudioSource* Source(const char* name = "Speaker") {
        GameObject* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
};

// Context for data without references: an attempt to resolve one ends in a ContentError.
class NoReferences : public ReadContext {
public:
    Object* Resolve(const Json&, const std::function<bool(Object*)>&, const char*) override {
        throw ContentError("no references in this test");
    }
};

inline std::unique_ptr<AudioClip> ReadClip(const Json& data) {
    // Finds the reader only after RegisterAudioModule has run, as the fixture's SetUp sees to. A
    // missing reader is a logic_error, so it cannot pass for a bad recipe.
    const AssetReader* reader = Registry::FindAssetKind("AudioClip");
    if (!reader) throw std::logic_error("AudioClip is not registered");
    NoReferences ctx;
    std::unique_ptr<Object> o = (*reader)(data, ctx);
    return std::unique_ptr<AudioClip>(dynamic_cast<AudioClip*>(o.release()));
}

}  // namespace engine
