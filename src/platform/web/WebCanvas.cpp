/*
 * Brings up SDL video, a window and its GL context as one unit and answers size and density
 * queries about it. Open takes the steps in order, and a failure after video has started goes
 * through Close, which undoes whatever was reached. Each step leaves its own mark (a pointer or
 * the video flag), so Close works on a half-open canvas and can be called twice.
 */
#include "platform/web/WebCanvas.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace platform {

WebCanvas::~WebCanvas() { Close(); }

bool WebCanvas::Open() {
    // Pointers handed out by handle() and glContext() before this call are stale afterwards.
    Close();
    // Keys go to the canvas only, so the page's other elements keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error("the canvas cannot be used: SDL video does not start: {}", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // The size is the style sheet's; these numbers only stand in until SDL has read it.
    _window = SDL_CreateWindow("Volley Run", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The error is read before Close, whose own SDL calls could replace it.
        engine::Log::Error("the canvas cannot be used: {}", SDL_GetError());
        Close();
        return false;
    }
    _glContext = SDL_GL_CreateContext(_window);
    if (!_glContext) {
        engine::Log::Error("the browser gives no WebGL2 context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _glContext);
    return true;
}

// Goes in reverse order of creation, since the context depends on the window and the window on the
// video subsystem.
void WebCanvas::Close() {
    if (_glContext) SDL_GL_DeleteContext(_glContext);
    _glContext = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    // SDL counts subsystem starts, so only a start of our own may be matched by a quit.
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

glm::ivec2 WebCanvas::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 WebCanvas::WindowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

float WebCanvas::Dpi() const {
    float dpi = 0.0f;
    // Zero stands for an unknown density, either without a window or when SDL cannot tell.
    if (!_window || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

}  // namespace platform
