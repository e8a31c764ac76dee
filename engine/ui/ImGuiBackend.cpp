/*
 * Turns the UI module's drawing and measuring calls into Dear ImGui calls. The first call that
 * needs the context creates it, loads the fonts and builds the atlas on the CPU; later calls only
 * make that context current again. Text goes through FontFor, whose face is then handed to the
 * measuring functions and to Painter::Text, so both work from the same glyphs. Painters hold a
 * bare draw list pointer and are used between BeginFrame and EndFrame.
 */
#include "engine/ui/ImGuiBackend.h"

#include <imgui.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"

namespace engine::ui::detail {

// Callers hold this only by reference, since the header leaves it incomplete. The font itself
// belongs to the atlas.
struct Face {
    ImFont* font = nullptr;
};

namespace {

// Latin-1 (the game's texts and numbers) plus the dashes, quotes, bullet and ellipsis of General
// Punctuation.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};

// Both arrays run parallel to kFontSizes: slot i holds the face baked at kFontSizes[i].
struct Faces {
    std::array<Face, kFontSizes.size()> regular{}, bold{};
    bool trueType = false;
};

Faces& Loaded() {
    static Faces faces;
    return faces;
}

// A variable that is set but empty counts as unset.
std::string FontDir() {
    if (const char* dir = std::getenv("KESTRUNE_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

// Both files must exist: if either is missing, regular and bold alike use the fallback, so the two
// never mix font families.
void LoadFaces(ImFontAtlas& atlas) {
    Faces& faces = Loaded();
    const std::string dir = FontDir();
    const std::string regular = dir + "/DejaVuSans.ttf", bold = dir + "/DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(regular, ec) || !std::filesystem::exists(bold, ec)) {
        Debug::LogError("UI: no DejaVuSans.ttf and DejaVuSans-Bold.ttf in " + dir +
                        " (Debian package fonts-dejavu-core); text is drawn with ImGui's built-in bitmap font");
        ImFont* fallback = atlas.AddFontDefault();
        // Filling every slot with the one font lets FontFor work unchanged; bold text then looks
        // like regular, and BakedSize gives the fallback's own size, not the one in kFontSizes.
        faces.regular.fill({fallback});
        faces.bold.fill({fallback});
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        faces.regular[i].font = atlas.AddFontFromFileTTF(regular.c_str(), kFontSizes[i], &config, kRanges);
        faces.bold[i].font = atlas.AddFontFromFileTTF(bold.c_str(), kFontSizes[i], &config, kRanges);
    }
    faces.trueType = true;
}

ImVec2 Im(Px p) { return {p.x, p.y}; }

ImDrawList* List(void* list) { return static_cast<ImDrawList*>(list); }

}  // namespace

PackedColor PackColor(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// Packing clamps each channel, so a factor above 1 saturates instead of wrapping: 200 × 1.5 = 300
// is stored as 255.
PackedColor ScaleRgb(PackedColor c, float factor) {
    const ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(v.x * factor, v.y * factor, v.z * factor, v.w));
}

void UseContext() {
    static ImGuiContext* context = nullptr;
    if (!context) {
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
        LoadFaces(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Glyph sizes exist only once the atlas is built, so this must come after LoadFaces and
        // before any measuring.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas
    }
    ImGui::SetCurrentContext(context);
}

// Stops at the first baked size not below the request, or at the last slot: 20 pixels skips 12,
// 14, 16 and 19 and gets 23, while 80 gets 72. The reference stays valid because the arrays never
// change size.
const Face& FontFor(float pixels, bool bold) {
    UseContext();
    const Faces& faces = Loaded();
    std::size_t i = 0;
    while (i + 1 < kFontSizes.size() && kFontSizes[i] < pixels) ++i;
    return bold ? faces.bold[i] : faces.regular[i];
}

bool HaveTrueTypeFonts() {
    UseContext();
    return Loaded().trueType;
}

float BakedSize(const Face& face) { return face.font->FontSize; }

// Takes a scale where TextSize takes pixels: text of 20 pixels on the face baked at 23 needs 20 /
// 23, about 0.87.
const char* WrapPosition(const Face& face, float scale, const char* begin, const char* end, float width) {
    return face.font->CalcWordWrapPositionA(scale, begin, end, width);
}

Px TextSize(const Face& face, float size, const char* begin, const char* end) {
    const ImVec2 s = face.font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    return {s.x, s.y};
}

void Painter::RectFilled(Px min, Px max, PackedColor c, float rounding) {
    List(_list)->AddRectFilled(Im(min), Im(max), c, rounding);
}

void Painter::Rect(Px min, Px max, PackedColor c) { List(_list)->AddRect(Im(min), Im(max), c); }

void Painter::CircleFilled(Px centre, float radius, PackedColor c) {
    List(_list)->AddCircleFilled(Im(centre), radius, c);
}

void Painter::TriangleFilled(Px a, Px b, Px c, PackedColor color) {
    List(_list)->AddTriangleFilled(Im(a), Im(b), Im(c), color);
}

void Painter::Image(std::uintptr_t texture, Px min, Px max, Px uv0, Px uv1, PackedColor c) {
    List(_list)->AddImage(reinterpret_cast<ImTextureID>(texture), Im(min), Im(max), Im(uv0), Im(uv1), c);
}

void Painter::Text(const Face& face, float size, Px at, PackedColor c, const char* begin, const char* end) {
    List(_list)->AddText(face.font, size, Im(at), c, begin, end);
}

// The centre goes in first so that the arc's two ends join through it; the fill also clears the
// path, leaving the list ready for the next shape.
void Painter::Wedge(Px centre, float radius, float a0, float a1, PackedColor c) {
    ImDrawList* dl = List(_list);
    dl->PathLineTo(Im(centre));
    dl->PathArcTo(Im(centre), radius, a0, a1, 12);
    dl->PathFillConvex(c);
}

void Painter::PushClip(Px min, Px max) { List(_list)->PushClipRect(Im(min), Im(max), true); }

void Painter::PopClip() { List(_list)->PopClipRect(); }

// Size and time step have to be in place before NewFrame, which reads them.
void BeginFrame(float width, float height, float deltaTime) {
    UseContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(width, height);
    io.DeltaTime = deltaTime;
    ImGui::NewFrame();
}

Painter BackgroundPainter() { return Painter(ImGui::GetBackgroundDrawList()); }

Painter ForegroundPainter() { return Painter(ImGui::GetForegroundDrawList()); }

void EndFrame() { ImGui::Render(); }

}  // namespace engine::ui::detail
