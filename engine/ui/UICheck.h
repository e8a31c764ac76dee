#pragma once
// UICheck: reads every canvas of the loaded scene the way a player would and lists what cannot be read.
// For each text it looks at:
//   - contrast: the text's colour against what is drawn behind its glyphs, as the WCAG contrast ratio
//     (1 to 21) of their relative luminances; at least `minContrast` (4.5) everywhere on the text. Behind
//     means the graphics drawn before it that cover the point (colour and alpha, canvas-group alpha,
//     a textured sprite's average colour, a selectable's normal or disabled tint), over the 3D scene,
//     which may be any colour: where the scene shows through, the worst of black and white counts. An
//     Outline or Shadow of at least half opacity on the text counts as its backdrop when that is better
//     (a rim makes text readable over anything). Text dimmed on purpose is exempt: text at half opacity
//     or less, and text on a control that cannot be used now (a selectable that is not interactable, and
//     everything below it).
//   - fit: the laid-out lines (wrapped as drawn) lie inside the text's rectangle and on the screen.
//   - covering: no graphic drawn later overlaps the text's glyphs, unless it covers them whole at half
//     opacity or more (a panel over the HUD hides it on purpose; the text is then not checked).
//   - an open drop-down list: each option fits its item, with enough contrast against it.
//   - the last immediate-mode GUI pass: each item's text fits its rectangle and reads against its box.
// States: the scene as it stands, then each inactive object of a canvas that holds text shown in turn
// (with its inactive ancestors; and its active siblings of the same rectangle hidden, since those are
// the alternatives it replaces: tab pages, end panels). In each state only the texts that the shown
// object reveals are checked. Nothing is changed: the states are worked out on the side.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct UIFinding {
    std::string state;   // "as loaded", or "with <path> shown"
    std::string object;  // path of the text's object from its root
    std::string problem;
    float figure = 0.0f;  // the measured contrast ratio, or the pixels by which the text overflows or is covered
    std::string text;     // the text itself
    std::string Describe() const;
};

struct UICheckOptions {
    float minContrast = 4.5f;
    float tolerance = 1.0f;    // pixels a text may overrun its box (rounding of glyph advances)
    bool hiddenStates = true;  // false: the scene as it stands only (a screen being looked at)
};

std::vector<UIFinding> CheckCanvases(const UICheckOptions& options = {});

// WCAG relative luminance of an sRGB colour and the contrast ratio of two of them (order free).
float RelativeLuminance(float r, float g, float b);
float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

}  // namespace engine::ui
