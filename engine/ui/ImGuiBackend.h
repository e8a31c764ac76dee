#pragma once
// Inside the UI module: the one place the UI reaches Dear ImGui. Everything else in engine/ui draws and
// measures through this small interface, in our own types, so the rest of the module never sees an ImGui
// header (tools/check_includes.py holds this file as the UI's only ImGui back end).
//
// Faces: the module's ImGui atlas holds DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core, read
// from KESTRUNE_FONT_DIR when set, else /usr/share/fonts/truetype/dejavu) rasterised at kFontSizes; a text is
// drawn with the smallest size at least as large as it asks for, scaled down, so glyphs are never blown up
// from a smaller bitmap (the largest size serves anything bigger). The atlas is built on the CPU, so
// measuring needs no GPU and gives the same figures as drawing. Without the font files it falls back to
// ImGui's built-in bitmap font and logs one error naming the folder.
//
// Drawing: BeginFrame starts an ImGui frame on the module's context; the background and foreground
// Painters add to ImGui's two full-screen draw lists; EndFrame ends the frame, after which the render back
// end draws ImGui::GetDrawData(). Draw space is drawable pixels from the top-left, y down.
#include <array>
#include <cstdint>

namespace engine::ui::detail {

inline constexpr std::array<float, 10> kFontSizes{12, 14, 16, 19, 23, 28, 34, 42, 54, 72};

// A point or size in draw space.
struct Px {
    float x = 0.0f, y = 0.0f;
};

// Colour packed as the draw lists keep it (8 bits a channel).
using PackedColor = std::uint32_t;

// Channels in [0, 1] packed with ImGui's rounding.
PackedColor PackColor(float r, float g, float b, float a);
// `c` with its red, green and blue multiplied by `factor`, alpha kept.
PackedColor ScaleRgb(PackedColor c, float factor);

// One face at one baked size; only this module's back end sees inside.
struct Face;

// Makes the module's ImGui context current (creating it and its atlas on first use).
void UseContext();
// The face and baked size a text of `pixels` is drawn with.
const Face& FontFor(float pixels, bool bold);
// Whether the TrueType faces were found (false: the bitmap fallback).
bool HaveTrueTypeFonts();

// The pixel size `face` was baked at.
float BakedSize(const Face& face);
// Where a line of [begin, end) drawn at `scale` × the baked size breaks to fit `width` (ImGui's word wrap).
const char* WrapPosition(const Face& face, float scale, const char* begin, const char* end, float width);
// Extent of [begin, end) at `size` pixels, one line, no wrapping.
Px TextSize(const Face& face, float size, const char* begin, const char* end);

// Adds shapes to one of ImGui's draw lists for the frame in progress.
class Painter {
public:
    void RectFilled(Px min, Px max, PackedColor c, float rounding = 0.0f);
    // A one-pixel outline.
    void Rect(Px min, Px max, PackedColor c);
    void CircleFilled(Px centre, float radius, PackedColor c);
    void TriangleFilled(Px a, Px b, Px c, PackedColor color);
    // A texture by its GL name over [min, max], texture coordinates uv0 at min and uv1 at max.
    void Image(std::uintptr_t texture, Px min, Px max, Px uv0, Px uv1, PackedColor c);
    void Text(const Face& face, float size, Px at, PackedColor c, const char* begin, const char* end);
    // A filled wedge from `centre` along the arc of `radius` from angle a0 to a1 (radians, a0 <= a1), in 12
    // segments.
    void Wedge(Px centre, float radius, float a0, float a1, PackedColor c);
    // Clips what follows to [min, max] within the current clip, until PopClip.
    void PushClip(Px min, Px max);
    void PopClip();

private:
    friend Painter BackgroundPainter();
    friend Painter ForegroundPainter();
    explicit Painter(void* list) : _list(list) {}
    void* _list;
};

// Starts a frame of `width` × `height` drawable pixels, `deltaTime` seconds after the last.
void BeginFrame(float width, float height, float deltaTime);
// Behind and in front of everything else of the frame.
Painter BackgroundPainter();
Painter ForegroundPainter();
void EndFrame();

}  // namespace engine::ui::detail
