#include "platform/desktop/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

Window::~Window() { Close(); }

bool Window::Open(const Settings& settings) {
    Close();
    if (settings.offscreen) {
        // Overrides SDL_VIDEODRIVER too: a screenshot must not depend on a display being there.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        _driverForced = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error("the window cannot open: SDL video does not start: {}", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!settings.offscreen && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // SDL fell back to a driver that shows nothing: a window nobody can see or close.
        engine::Log::Error("the window cannot open: no display was found (SDL chose its '{}' video driver)", driver);
        Close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!_window) {
        engine::Log::Error("the window cannot open: {}", SDL_GetError());
        Close();
        return false;
    }
    _glContext = SDL_GL_CreateContext(_window);
    if (!_glContext) {
        engine::Log::Error("the window has no OpenGL 3.3 core context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _glContext);
    // The loop paces frames itself; waiting for the display as well would halve the rate on a
    // 60 Hz screen whenever a frame runs late.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void Window::Close() {
    if (_glContext) SDL_GL_DeleteContext(_glContext);
    _glContext = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
    // A later window in the same process picks its driver afresh.
    if (_driverForced) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    _driverForced = false;
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

float Window::Dpi() const {
    if (!_window) return 0.0f;
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace platform
