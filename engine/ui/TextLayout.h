#pragma once
// Inside the UI module: where the lines of a text go, shared by drawing and by the UI check so that
// both see the same glyphs. Boxes are pixels with the origin top-left, y down.
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {
class Dropdown;
}

namespace engine::ui::detail {

struct LaidLine {
    const char* begin;
    const char* end;
    float x, y;  // top-left of the line
    float width;
};

struct TextLayout {
    float size = 0.0f;  // pixels per line
    bool bold = false;
    std::vector<LaidLine> lines;
    // The lines' extent (the ink box): what a reader sees of the text.
    float inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
    float widest() const;
    float height() const { return size * static_cast<float>(lines.size()); }
};

// The lines of `text` at `size` pixels in the box (x0, y0)–(x1, y1), wrapped at its width when `wrap`
// (a word wider than the box is broken), placed by `align`; lines lose their trailing spaces.
TextLayout LayOut(const std::string& text, float size, bool bold, TextAnchor align, float x0, float y0, float x1,
                  float y1, bool wrap);

// The pixel size a Text is drawn at in a box `width` × `height` pixels, `pixelsPerUnit` pixels per
// canvas unit: fontSize × pixelsPerUnit, or with resizeTextForBestFit the largest size from
// resizeTextMaxSize down to resizeTextMinSize whose wrapped lines fit the box (the minimum when none does).
float TextPixelSize(const Text& text, float pixelsPerUnit, float width, float height);

bool IsBold(FontStyle style);

// Screen pixels of an open drop-down item's text: the caption's size as drawn, at most 0.6 of the item's
// height (half of it without a caption).
float DropdownItemTextSize(const Dropdown& dropdown);

}  // namespace engine::ui::detail
