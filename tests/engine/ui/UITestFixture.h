#pragma once
// Shared set-up of the UI suites: a clean world, a 1280 × 720 screen, and small builders for canvases
// and UI objects. Pointer input goes through engine/input's queue, as a real backend's would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Module.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Module.h"
#include "engine/ui/RectTransform.h"

namespace kestrune_test {

using namespace engine;

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderModule();
        RegisterUIModule();
        World::Get().Reset();
        InputState::Clear();
        ScriptedInput::Clear();
        Screen::width = 1280;
        Screen::height = 720;
    }
    void TearDown() override {
        World::Get().Reset();
        InputState::Clear();
        ScriptedInput::Clear();
    }

    static void Frame() { World::Get().Frame(1.0f / 60.0f); }

    static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // A UI object with fixed anchors at the parent's lower-left corner: `rect` is its rectangle in the
    // parent's units from that corner (pivot at the lower-left too).
    static GameObject* MakeBox(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2{0.0f, 0.0f};
        rt->anchoredPosition = {rect.x, rect.y};
        rt->sizeDelta = {rect.width, rect.height};
        return go;
    }

    static Button* MakeButton(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* go = MakeBox(name, parent, rect);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    // Press and release at a screen point (pixels, bottom-left origin) within one frame.
    static void ClickAt(float x, float y) {
        InputState::MoveMouse(x, y);
        InputState::MouseDown(0);
        InputState::MouseUp(0);
        Frame();
    }
};

}  // namespace kestrune_test
