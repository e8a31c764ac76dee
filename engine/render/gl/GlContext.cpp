/*
 * Brings up SDL video, a window and an OpenGL context in that order, and takes them down in
 * reverse. Each step of Open records what it made in a member, so the destructor can release a
 * half-finished result as well as a complete one.
 */
#include "engine/render/gl/GlContext.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine::render {

GlContext::~GlContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlContext::Open(const GlWindowOptions& o) {
    auto fail = [&o](const std::string& what) {
        Debug::LogError(o.logPrefix + ": SDL could not " + what + ": " + SDL_GetError());
        return false;
    };
    // After video has started, another call changes nothing and ignores its options, even if the
    // window or context failed.
    if (_videoUp) return isOpen();  // opened once per object
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("start its video subsystem");
    _videoUp = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(o.title.c_str(), o.x, o.y, o.width, o.height, o.flags | SDL_WINDOW_OPENGL);
    if (!_window) return fail("create " + o.windowName);
    _context = SDL_GL_CreateContext(_window);
    if (!_context) return fail("create an OpenGL 3.3 core context");
    return true;
}

}  // namespace engine::render
