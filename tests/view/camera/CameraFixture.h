/*
 * Puts the process-wide state the camera code reads back to known values before and after each
 * test, so one test's leftovers do not reach the next. A derived fixture that overrides SetUp or
 * TearDown has to call the one here as well, or it loses that reset.
 */
#pragma once
// A clean world, input and screen for each camera test, and small helpers to run frames.
#include <gtest/gtest.h>

#include "battle/campaign/Manager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Game.h"
#include "view/camera/CamController.h"
#include "view/camera/Inertia.h"
#include "view/camera/Mobile.h"

namespace kestrune::test {

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    return engine::Vector3::Distance(a, b) < eps;
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Static, so a test can also call it inside a loop to start each case afresh.
    static void Clean() {
        engine::World::Get().Reset();
        engine::InputState::Clear();
        engine::Input::touchSupported = false;
        engine::Time::timeScale = 1.0f;
        engine::Screen::width = 1000;
        engine::Screen::height = 500;
        RegisterGameClasses();
        CamController::movespeed = 10.0f;
        CamController::zoomSpeed = 50.0f;
        CamController::mouseSensitivity = 100.0f;
        CamController::clampAngle = 80.0f;
        Mobile::camEnabled = true;
        Mobile::deployMode = false;
        Mobile::selectionModeMove = false;
        Manager::victory = false;
        Manager::gameOver = false;
        Manager::StartMenu = nullptr;
    }

    // The default step makes 50 frames one second of game time at timeScale 1.
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
    }
};

}  // namespace kestrune::test
