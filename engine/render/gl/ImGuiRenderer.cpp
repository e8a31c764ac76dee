/*
 * Turns ImGui's draw lists into GL draw calls. Render checks the data, brings the font atlas
 * texture up to date, sets the GL state, then uploads each list into the same two buffers and
 * walks its commands. The buffers and vertex layout are made once in the constructor and bound
 * again by SetUpState, which also runs when a command asks for a state reset. Texture ids come in
 * two kinds, plain GL names and engine handles, and the handles are resolved through the shared
 * GlTextures at draw time.
 */
#include "engine/render/gl/ImGuiRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::render {

namespace {

// The attribute locations 0, 1 and 2 have to match the pointers set in the constructor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

GLuint TextureOf(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }
// The top bit of the 64-bit id marks an engine handle. A GL name has 32 bits and can't reach it,
// so an id of 5 is a GL name.
bool IsHandle(ImTextureID id) { return reinterpret_cast<std::uintptr_t>(id) >> 63; }

}  // namespace

ImGuiRenderer::ImGuiRenderer() {
    _program = std::make_unique<GlProgram>("imgui", kVertex, kFragment);
    _textures = GlTextures::Shared();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, so the constructor unbinds the vertex array first and
    // never clears the element buffer while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way in: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ImGuiRenderer::~ImGuiRenderer() {
    // The atlas belongs to the ImGui context and can outlive this object. Its id is cleared only
    // if it still names this texture, so one set by another renderer stays.
    if (ImGui::GetCurrentContext() && _fontTexture && TextureOf(ImGui::GetIO().Fonts->TexID) == _fontTexture)
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    glDeleteTextures(1, &_fontTexture);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ebo);
    glDeleteVertexArrays(1, &_vao);
}

void ImGuiRenderer::EnsureFontTexture() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    // The pixel pointer is only compared, never read later. A rebuilt atlas shows up as a new
    // pointer or size, and an id replaced elsewhere also forces an upload.
    if (_fontTexture && pixels == _fontPixels && w == _fontWidth && h == _fontHeight &&
        TextureOf(atlas->TexID) == _fontTexture)
        return;
    // The GL name is kept across uploads, so draw lists that already carry it remain valid.
    if (!_fontTexture) glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_fontTexture)));
    _fontPixels = pixels;
    _fontWidth = w;
    _fontHeight = h;
}

void ImGuiRenderer::SetUpState(const ImDrawData& data, int fbWidth, int fbHeight) {
    glViewport(0, 0, fbWidth, fbHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of one so that coverage builds up: 0.5 drawn over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    _program->Use();
    // Draw-list pixels (y down from DisplayPos) to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Bottom is the larger y, which flips the axis: for a height of 600 from 0, y 0 maps to +1 and
    // y 600 to -1.
    _program->Set("uProjection", glm::ortho(l, r, b, t, -1.0f, 1.0f));
    _program->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
}

void ImGuiRenderer::Render(const ImDrawData* data) {
    // Reset before the early return, so a Render that draws nothing reports 0.
    _drawCalls = 0;
    if (!data || !data->Valid || data->CmdListsCount == 0 || !_program->valid() || !ImGui::GetCurrentContext()) return;
    // Display units become framebuffer pixels here: 800 x 600 at a scale of 2 gives 1600 x 1200.
    const int fbWidth = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbHeight = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (fbWidth <= 0 || fbHeight <= 0) return;
    // Large lists may go past 64k vertices with 16-bit indices: commands carry their vertex offset.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    EnsureFontTexture();
    SetUpState(*data, fbWidth, fbHeight);

    const ImVec2 origin = data->DisplayPos, scale = data->FramebufferScale;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // These uploads go to whatever buffers are bound, so a user callback that changes bindings
        // needs a reset command after it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
                    SetUpState(*data, fbWidth, fbHeight);
                else
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds left, top, right and bottom in display units. In a framebuffer 600
            // high, a clip from y 100 to 150 becomes a scissor box starting at 450 with height 50.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // A negative scissor size is a GL error, so empty or inverted rectangles are skipped
            // before the call.
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // GL's scissor box counts from the bottom-left.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbHeight) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            // Lists built before the atlas had its id (the first frame) name no texture: the atlas is meant.
            // Engine textures travel as their handle (Texture::handle), GL names as themselves.
            GLuint texture = TextureOf(cmd.GetTexID());
            if (IsHandle(cmd.GetTexID())) {
                const Texture* t = Texture::FromHandle(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
                // Get may bind and upload, so it has to run before the bind below. A handle with
                // no Texture, or a Texture without pixels, gives 0 and falls back to the atlas.
                texture = t ? _textures->Get(*t) : 0;
            }
            glBindTexture(GL_TEXTURE_2D, texture ? texture : _fontTexture);
            // IdxOffset counts indices but GL wants bytes, so 300 becomes 600 with 16-bit indices.
            // VtxOffset is added to each index.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                                     reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(cmd.VtxOffset));
            ++_drawCalls;
        }
    }
    // The viewport stays as set above, and depth testing and culling stay off, so later drawing
    // sets its own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

}  // namespace engine::render
