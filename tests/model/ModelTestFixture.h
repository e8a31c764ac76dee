#pragma once
// A clean world, an empty in-memory key-value store, the game model as at process start and a capture of
// the log, for every model test.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameModel.h"
#include "model/ModelClasses.h"

namespace kestrune::testing {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        RegisterModelClasses();
        GameModel::ResetProcessState();
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        GameModel::ResetProcessState();
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
    }

    std::optional<engine::LogCapture> log;
};

}  // namespace kestrune::testing
