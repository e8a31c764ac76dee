/*
 * Breaks text into lines, places them in a box with y growing downward, and chooses pixel sizes
 * for labels and dropdown items. LayOut wraps and then aligns; best-fit sizing runs LayOut at
 * falling sizes until the result fits. The laid-out lines point into the caller's string, so that
 * string must outlive the layout unchanged.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ImGuiBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

namespace {

struct Line {
    const char* begin;
    const char* end;
    float width;
};

std::vector<Line> WrapLines(const std::string& text, float size, float wrapWidth, bool wrap, bool bold) {
    std::vector<Line> lines;
    const Face& face = FontFor(size, bold);
    const float scale = size / BakedSize(face);
    const char* s = text.c_str();
    const char* end = s + text.size();
    // Using <= lets a trailing newline produce a last empty line: "a\n" gives two lines. The break
    // on nl == end is what ends the loop.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        const char* ls = s;
        do {
            const char* le = nl;
            if (wrap && wrapWidth > 0.0f) {
                le = WrapPosition(face, scale, ls, nl, wrapWidth);
                // Without this step ls would never advance and the loop would not end.
                if (le == ls && ls < nl) ++le;  // one glyph wider than the box still goes somewhere
            }
            // Spaces at a break are left out of the width, so centred and right-aligned lines line
            // up by their visible glyphs.
            const char* trimmed = le;
            while (trimmed > ls && trimmed[-1] == ' ') --trimmed;
            lines.push_back({ls, trimmed, TextSize(face, size, ls, trimmed).x});
            ls = le;
            while (ls < nl && *ls == ' ') ++ls;
        } while (ls < nl);
        if (nl == end) break;
        s = nl + 1;
    }
    return lines;
}

}  // namespace

float TextLayout::widest() const {
    float w = 0.0f;
    for (const LaidLine& l : lines) w = std::max(w, l.width);
    return w;
}

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

TextLayout LayOut(const std::string& text, float size, bool bold, TextAnchor align, float x0, float y0, float x1,
                  float y1, bool wrap) {
    TextLayout out;
    out.size = size;
    out.bold = bold;
    // Written as a negated test so that a NaN size is rejected too.
    if (text.empty() || !(size > 0.0f)) return out;
    const std::vector<Line> lines = WrapLines(text, size, x1 - x0, wrap, bold);
    const float total = size * static_cast<float>(lines.size());
    const int a = static_cast<int>(align);
    // Depends on TextAnchor listing three columns per row: MiddleRight is 5, so row 1, column 2.
    // Three lines of size 20 in a box 100 high start at y = 0, 20 or 40 for the three rows.
    const int row = a / 3, col = a % 3;
    float y = row == 0 ? y0 : row == 1 ? (y0 + y1 - total) * 0.5f : y1 - total;
    out.inkX0 = FLT_MAX, out.inkX1 = -FLT_MAX;
    out.inkY0 = y;
    for (const Line& l : lines) {
        const float x = col == 0 ? x0 : col == 1 ? (x0 + x1 - l.width) * 0.5f : x1 - l.width;
        out.lines.push_back({l.begin, l.end, x, y, l.width});
        // Blank lines do not widen the ink bounds; if no line has width, the inverted bounds are
        // collapsed to x0 below.
        if (l.width > 0.0f) {
            out.inkX0 = std::min(out.inkX0, x);
            out.inkX1 = std::max(out.inkX1, x + l.width);
        }
        y += size;
    }
    out.inkY1 = y;
    if (out.inkX0 > out.inkX1) out.inkX0 = out.inkX1 = x0;
    return out;
}

float TextPixelSize(const Text& t, float ppu, float width, float height) {
    if (!t.resizeTextForBestFit) return static_cast<float>(t.fontSize) * ppu;
    const bool bold = IsBold(t.fontStyle);
    const int lo = std::min(t.resizeTextMinSize, t.resizeTextMaxSize),
              hi = std::max(t.resizeTextMinSize, t.resizeTextMaxSize);
    // Tries sizes from the largest down and lays out the whole text each time: 10..40 can take 30
    // layouts. The smallest is returned untested, even if it overflows.
    for (int s = hi; s > lo; --s) {
        const float px = static_cast<float>(s) * ppu;
        const TextLayout l = LayOut(t.text, px, bold, TextAnchor::UpperLeft, 0.0f, 0.0f, width, height, true);
        // The width test matters despite wrapping, since a single glyph wider than the box is
        // still placed.
        if (l.height() <= height && l.widest() <= width) return px;
    }
    return static_cast<float>(std::max(lo, 1)) * ppu;
}

float DropdownItemTextSize(const Dropdown& d) {
    const auto* own = d.GetComponent<RectTransform>();
    const float itemHeight = own ? own->screenRect().height : 0.0f;
    const Text* caption = d.captionText.get();
    const auto* rt = caption ? caption->GetComponent<RectTransform>() : nullptr;
    if (!rt) return itemHeight * 0.5f;
    const Rect screen = rt->screenRect(), local = rt->rect();
    const Canvas* canvas = rt->canvas();
    // The ratio of screen to local height takes in both the canvas scale and any localScale on the
    // way up.
    const float ppu = local.height > 0.0f ? screen.height / local.height : canvas ? canvas->scaleFactor() : 1.0f;
    // The cap keeps the text inside its row: a 14-unit caption at 2 pixels per unit wants 28, but
    // a 40-pixel item allows 24.
    return std::min(TextPixelSize(*caption, ppu, screen.width, screen.height), itemHeight * 0.6f);
}

}  // namespace engine::ui::detail
