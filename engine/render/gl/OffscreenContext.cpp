#include "engine/render/gl/OffscreenContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine::render {

namespace {
bool Fail(const std::string& what) {
    Debug::LogError("offscreen context: " + what + ": " + SDL_GetError());
    return false;
}
}  // namespace

OffscreenContext::~OffscreenContext() {
    if (_context) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenContext::Open(int width, int height) {
    if (_context) return isOpen();
    if (width <= 0 || height <= 0) {
        Debug::LogError("offscreen context: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels cannot be drawn into");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL could not start its video subsystem");
    _videoUp = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow((Application::description().name + " (offscreen)").c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) return Fail("SDL could not create a window");
    _context = SDL_GL_CreateContext(static_cast<SDL_Window*>(_window));
    if (!_context) return Fail("SDL could not create an OpenGL 3.3 core context");

    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("offscreen context: the framebuffer object is not complete");
        glDeleteFramebuffers(1, &_fbo);
        _fbo = 0;
        return false;
    }
    _width = width;
    _height = height;
    Bind();
    return true;
}

void OffscreenContext::Bind() const {
    if (!isOpen()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _width, _height);
}

}  // namespace engine::render
