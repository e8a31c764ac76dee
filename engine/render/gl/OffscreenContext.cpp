/*
 * Opens a hidden window for its GL context and builds a framebuffer object to draw into. Open
 * makes the context first, since every GL call after it depends on that, then creates and attaches
 * the colour and depth storage. A nonzero _fbo marks success, and Bind relies on it.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine::render {

OffscreenContext::~OffscreenContext() {
    // The framebuffer object goes while its context is still there; the context goes with _gl.
    if (_gl.isOpen()) {
        // GL ignores the name 0, so this also works after an Open that failed partway.
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
}

bool OffscreenContext::Open(int width, int height) {
    // A second call keeps the first size and ignores the new one.
    if (_gl.isOpen()) return isOpen();
    if (width <= 0 || height <= 0) {
        Debug::LogError("offscreen context: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels cannot be drawn into");
        return false;
    }
    GlWindowOptions window;
    window.title = Application::description().name + " (offscreen)";
    window.x = window.y = SDL_WINDOWPOS_UNDEFINED;
    // Drawing goes to the framebuffer object, so the window's size does not limit the image.
    window.width = window.height = 64;
    window.flags = SDL_WINDOW_HIDDEN;
    window.logPrefix = "offscreen context";
    window.windowName = "a window";
    if (!_gl.Open(window)) return false;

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
        // The context stays open, so the zero is what makes isOpen false. The two renderbuffers
        // remain until the destructor.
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
