#pragma once
// ImGuiRenderer: draws Dear ImGui's draw data (ImGui::GetDrawData() after ImGui::Render()) over the
// bound framebuffer with OpenGL 3.3 core: alpha blended, no depth test or culling, each command clipped
// to its scissor rectangle (pixels from the top-left of DisplayPos, times FramebufferScale) and drawn
// with its texture. The font atlas of the current ImGui context is uploaded on first use (and again when
// the atlas changes) and its texture id set on the atlas; commands without a texture id (lists built
// before the atlas had one) draw with the atlas too. A texture id that is an engine Texture's handle
// (Texture::handle) draws that texture (GlTextures). Commands with a user callback call it, or
// restore this renderer's state for ImDrawCallback_ResetRenderState. Null or empty data draws nothing.
// Needs a current GL context for its whole life. Leaves blending and scissoring off.
#include <memory>

struct ImDrawData;

namespace engine::render {

class GlProgram;
class GlTextures;

class ImGuiRenderer {
public:
    ImGuiRenderer();
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    void Render(const ImDrawData* data);

    // Draw commands issued by the last Render (tests).
    int drawCalls() const { return _drawCalls; }

private:
    void SetUpState(const ImDrawData& data, int fbWidth, int fbHeight);
    void EnsureFontTexture();

    std::unique_ptr<GlProgram> _program;
    std::shared_ptr<GlTextures> _textures;
    unsigned _vao = 0, _vbo = 0, _ebo = 0, _fontTexture = 0;
    const void* _fontPixels = nullptr;  // the atlas data the texture was made from
    int _fontWidth = 0, _fontHeight = 0;
    int _drawCalls = 0;
};

}  // namespace engine::render
