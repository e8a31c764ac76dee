#pragma once
// Turns the UI into ImGui draw lists for the render backend. BuildDrawLists starts an ImGui frame
// through ImGuiBackend.h (which owns the ImGui context, made on first use, and the faces), draws every root
// canvas in order into the background draw list, then an open drop-down list, then the items of the
// last immediate-mode GUI pass (GUI.h) into the foreground draw list, and ends with ImGui::Render().
// The backend then draws ImGui::GetDrawData(). width × height are the drawable's pixels; layout uses
// Screen::width × Screen::height and is scaled to the drawable when they differ.
// Coordinates in the draw lists are pixels from the top-left, y down.
#include <string_view>

#include "engine/core/Math.h"

namespace engine::ui {

void BuildDrawLists(int width, int height);

// Size of a line of text in pixels at `fontSize` pixels (no wrapping), in the regular or bold face.
// Deterministic without a GPU.
Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false);

}  // namespace engine::ui
