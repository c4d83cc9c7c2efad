#pragma once
// The desktop window the game plays in: SDL2 with an OpenGL 3.3 core context, phone-shaped
// (540×960 by default) and resizable. Offscreen, the same context is made through SDL's
// offscreen driver (an EGL pbuffer): no display server is needed, which is how screenshots and
// the rendering tests run on build machines.

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace platform {

class Window {
public:
    struct Settings {
        std::string title = "Volley Run";
        int width = 540;
        int height = 960;
        bool offscreen = false;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (logged, nothing left open) when SDL's video or the GL context cannot start.
    bool Open(const Settings& settings);
    void Close();
    bool isOpen() const { return _window != nullptr; }

    SDL_Window* handle() const { return _window; }
    void* glContext() const { return _glContext; }
    // The size in pixels that GL draws into (larger than the window's size on a high-density
    // screen).
    glm::ivec2 DrawableSize() const;
    // The window's size in the units its mouse events use.
    glm::ivec2 WindowSize() const;
    // Dots per inch of the window's display; 0 when the display does not say (offscreen).
    float Dpi() const;
    void SwapBuffers();

private:
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _videoStarted = false;
    bool _driverForced = false;
};

}  // namespace platform
