/*
 * Owns the UI's one ImGui context and the regular and bold faces baked into its atlas. UseContext
 * creates the context, loads the faces and builds the atlas on its first call; FontFor and
 * HaveTrueTypeFonts call it first, so they can be used in any order.
 */
#include "engine/ui/Fonts.h"

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"

namespace engine::ui::detail {
namespace {

// Latin-1 (the game's texts and numbers) plus the dashes, quotes, bullet and ellipsis of General
// Punctuation.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};

struct Faces {
    std::array<ImFont*, kFontSizes.size()> regular{}, bold{};
    bool trueType = false;
};

Faces& Loaded() {
    static Faces faces;
    return faces;
}

std::string FontDir() {
    if (const char* dir = std::getenv("KESTRUNE_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

void LoadFaces(ImFontAtlas& atlas) {
    Faces& faces = Loaded();
    const std::string dir = FontDir();
    const std::string regular = dir + "/DejaVuSans.ttf", bold = dir + "/DejaVuSans-Bold.ttf";
    std::error_code ec;
    // Both files must exist, or regular and bold alike use the fallback. Passing the error code
    // keeps exists from throwing on an unreadable path.
    if (!std::filesystem::exists(regular, ec) || !std::filesystem::exists(bold, ec)) {
        Debug::LogError("UI: no DejaVuSans.ttf and DejaVuSans-Bold.ttf in " + dir +
                        " (Debian package fonts-dejavu-core); text is drawn with ImGui's built-in bitmap font");
        ImFont* fallback = atlas.AddFontDefault();
        // Filling every slot lets FontFor index the arrays without caring which case applied.
        faces.regular.fill(fallback);
        faces.bold.fill(fallback);
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        faces.regular[i] = atlas.AddFontFromFileTTF(regular.c_str(), kFontSizes[i], &config, kRanges);
        faces.bold[i] = atlas.AddFontFromFileTTF(bold.c_str(), kFontSizes[i], &config, kRanges);
    }
    faces.trueType = true;
}

}  // namespace

void UseContext() {
    static ImGuiContext* context = nullptr;
    if (!context) {
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        // Stops ImGui from writing its settings file into the working directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
        LoadFaces(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas
    }
    // Runs on every call, in case another context was made current since.
    ImGui::SetCurrentContext(context);
}

ImFont* FontFor(float pixels, bool bold) {
    UseContext();
    const Faces& faces = Loaded();
    // Stops at the first size not below the request: 15 picks 16, 16 picks 16, and 100 stops at
    // the last entry, 72.
    std::size_t i = 0;
    while (i + 1 < kFontSizes.size() && kFontSizes[i] < pixels) ++i;
    return bold ? faces.bold[i] : faces.regular[i];
}

bool HaveTrueTypeFonts() {
    UseContext();
    return Loaded().trueType;
}

}  // namespace engine::ui::detail
