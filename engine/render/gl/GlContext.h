#pragma once
// GlContext: an SDL window with an OpenGL 3.3 core context on it (double-buffered, 24-bit depth), made
// current on Open, for as long as the object lives. SDL's video subsystem is started for it and stopped
// with it. The window driver (engine/app) shows its window; OffscreenContext keeps its window hidden and
// draws into a framebuffer object. Built into engine_app on its own when engine_render_gl is not built.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine::render {

struct GlWindowOptions {
    std::string title;
    int x = 0, y = 0;           // SDL window position (SDL_WINDOWPOS_CENTERED and the like)
    int width = 0, height = 0;  // pixels
    std::uint32_t flags = 0;    // SDL window flags besides SDL_WINDOW_OPENGL
    std::string logPrefix;      // what the error lines start with, e.g. "window"
    std::string windowName;     // the window in those lines, e.g. "the window"
};

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Returns false, with "<logPrefix>: SDL could not ...: <SDL's error>" logged, when SDL's video, the
    // window or the context cannot be had; what was made is released with the object.
    bool Open(const GlWindowOptions& options);
    bool isOpen() const { return _context != nullptr; }
    SDL_Window* window() const { return _window; }
    void* context() const { return _context; }  // SDL_GLContext

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoUp = false;
};

}  // namespace engine::render
