#pragma once
// A clean world with the sound classes registered, the game model as at process start, a log capture,
// and helpers that build sound pools and a sound board in code.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Module.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "model/GameModel.h"
#include "units/sound/GameSounds.h"
#include "units/sound/SoundsGroup.h"

namespace kestrune::testing {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::RegisterAudioModule();
        RegisterGameClasses();
        GameModel::ResetProcessState();
        engine::Random::InitState(7);
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
    }

    // A clip of `seconds` of silence; the fixture keeps it alive.
    engine::AudioClip* Clip(float seconds) {
        auto samples = std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050.0f), 0);
        _clips.push_back(engine::AudioClip::Create("clip" + std::to_string(_clips.size()), std::move(samples), 22050));
        return _clips.back().get();
    }

    // A pool of `voices` sources (each on a child object, so the position form can move it) and `clips`
    // clips of `clipSeconds`.
    SoundsGroup* Group(const std::string& name, int voices, float clipSeconds = 10.0f, int clips = 2) {
        auto* go = engine::GameObject::Create(name);
        auto* group = go->AddComponent<SoundsGroup>();
        for (int i = 0; i < clips; ++i) group->_soundClips.emplace_back(Clip(clipSeconds));
        for (int i = 0; i < voices; ++i) {
            auto* voiceObject = engine::GameObject::Create(name + " voice " + std::to_string(i));
            voiceObject->transform()->SetParent(go->transform());
            auto* source = voiceObject->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            group->_audioSource.emplace_back(source);
        }
        return group;
    }

    static int Playing(const SoundsGroup* group) {
        int n = 0;
        for (const auto& voice : group->_audioSource)
            if (voice && voice->isPlaying()) ++n;
        return n;
    }

    // Frames of `dt` until the scene clock has advanced by `seconds`.
    static void Run(float seconds, float dt = 0.01f) {
        const float end = engine::Time::timeSinceLevelLoad + seconds - dt * 0.5f;
        while (engine::Time::timeSinceLevelLoad < end) engine::World::Get().Frame(dt);
    }
    // Frames until the scene clock reads `t`.
    static void RunTo(float t, float dt = 0.01f) { Run(t - engine::Time::timeSinceLevelLoad, dt); }

    std::optional<engine::LogCapture> log;

private:
    std::vector<std::unique_ptr<engine::AudioClip>> _clips;
};

// A sound board whose every pool has plenty of long voices, so each accepted request shows as one more
// playing voice.
class BoardTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        auto* go = engine::GameObject::Create("Sounds");
        board = go->AddComponent<GameSounds>();
        board->_attackSounds = {Group("attack 0", 8), Group("attack 1", 8)};
        board->_grenadeSounds = Group("grenade", 8);
        board->_lazerRifleounds = Group("laser", 8);
        board->_splatSounds = Group("splat", 8);
        board->_swordSounds = Group("sword", 8);
        board->_winSounds = Group("win", 8);
        engine::Ref<SoundsGroup>* weapons[] = {&board->_pistolASounds, &board->_pistolBSounds,  &board->_AK47Sounds,
                                               &board->_AKSUSounds,    &board->_M249Sounds,     &board->_MAC10Sounds,
                                               &board->_MP5KSounds,    &board->_ShotgunASounds, &board->_ShotgunBSounds,
                                               &board->_SVDSounds,     &board->_M4Sounds};
        for (int i = 0; i < 11; ++i) *weapons[i] = Group("weapon " + std::to_string(i), 8);
    }

    GameSounds* board = nullptr;
};

}  // namespace kestrune::testing
