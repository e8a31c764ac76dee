#pragma once
// The UI module: registers the UI component classes (RectTransform, Canvas, CanvasScaler, CanvasGroup,
// GraphicRaycaster, Graphic, Image, Text, Shadow, Outline, Selectable, Button, Toggle, ToggleGroup,
// Slider, Dropdown, LayoutGroup) with their fields and enums, creates the event system and installs its scripted
// click handler. Needs RegisterRenderModule (sprites) for content that names sprites. Safe to call more
// than once.
namespace engine {

void RegisterUIModule();

}  // namespace engine
