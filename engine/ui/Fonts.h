#pragma once
// Inside the UI module: the faces text is drawn with. The module's ImGui atlas holds DejaVu Sans and
// DejaVu Sans Bold (Debian's fonts-dejavu-core, read from KESTRUNE_FONT_DIR when set, else
// /usr/share/fonts/truetype/dejavu) rasterised at the sizes below; a text is drawn with the smallest
// size at least as large as it asks for, scaled down, so glyphs are never blown up from a smaller
// bitmap (the largest size serves anything bigger). The atlas is built on the CPU, so measuring needs no
// GPU and gives the same figures as drawing. Without the font files it falls back to ImGui's built-in
// bitmap font and logs one error naming the folder.
#include <array>

struct ImFont;

namespace engine::ui::detail {

inline constexpr std::array<float, 10> kFontSizes{12, 14, 16, 19, 23, 28, 34, 42, 54, 72};

// Makes the module's ImGui context current (creating it and its atlas on first use).
void UseContext();
// The face and baked size a text of `pixels` is drawn with.
ImFont* FontFor(float pixels, bool bold);
// Whether the TrueType faces were found (false: the bitmap fallback).
bool HaveTrueTypeFonts();

}  // namespace engine::ui::detail
