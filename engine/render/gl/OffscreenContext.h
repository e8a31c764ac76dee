#pragma once
// OffscreenContext: an OpenGL 3.3 core context on a hidden SDL window, drawing into a framebuffer object
// of width × height pixels (RGBA8 colour, 24-bit depth) that is bound and made the viewport on Open.
// For tools, tests and benchmarks that draw without showing anything; a hidden window's own buffers
// may hold nothing defined, the framebuffer object always does. Open returns false (with an error
// logged) when there is no display or no such context; everything else is then a no-op. The window and
// its context come from GlContext, as the window driver's do.
#include "engine/render/gl/GlContext.h"

namespace engine::render {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Open(int width, int height);
    bool isOpen() const { return _gl.isOpen() && _fbo != 0; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Binds the framebuffer object and its viewport again (after code that bound others).
    void Bind() const;

private:
    GlContext _gl;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace engine::render
